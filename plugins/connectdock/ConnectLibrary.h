// ConnectLibrary.h - the camera library calls of the connection dock and its threads. They go
// through one replaceable object so that tests can stand in for transports the machine lacks
// (high-speed USB, serial ports) and see which call was made, with what, and on which thread. The
// default object calls the camera library.
#pragma once

#include "vxtypes.h"

class tcConnectLibrary
{
public:
    virtual ~tcConnectLibrary();

    virtual int OpenHSUSBCamera(int anDeviceIndex);
    virtual int OpenENetCamera(const char* acAddress, int anPort);
    virtual int OpenSerialCamera(int anComPort);
    virtual int OpenCameraBySerialNumber(int anSerialNumber);
    virtual int CameraReset(int anHandle);
    // Called on the close thread.
    virtual int CloseCamera(int anHandle);
    // Called on the discovery thread.
    virtual int LocateEnetCameras(tsEnetData* apList, int anMax);
    virtual int LocateHSUSBCameras(tsUSBData* apList, int anMax);

    // The object in use: the installed one, else the default. Safe from any thread.
    static tcConnectLibrary& Current();
    // Installs an object (not owned; it must outlive every thread that may call it) or, with null,
    // restores the default.
    static void Install(tcConnectLibrary* apLibrary);
};
