// ConnectLibrary.cpp - the default calls go straight to the camera library.
#include "ConnectLibrary.h"

#include "vxcamlib3.h"

#include <atomic>

namespace
{
// Atomic because Current() runs on the discovery and close threads while Install may run
// elsewhere; null selects the default.
std::atomic<tcConnectLibrary*> gpInstalled{nullptr};
} // namespace

tcConnectLibrary::~tcConnectLibrary() = default;

int tcConnectLibrary::OpenHSUSBCamera(int anDeviceIndex)
{
    // Each default method passes its arguments straight to the library and returns its result
    // unchanged.
    return VXOpenHSUSBCamera(anDeviceIndex);
}

int tcConnectLibrary::OpenENetCamera(const char* acAddress, int anPort)
{
    return VXOpenENetCamera(acAddress, anPort);
}

int tcConnectLibrary::OpenSerialCamera(int anComPort)
{
    return VXOpenSerialCamera(anComPort);
}

int tcConnectLibrary::OpenCameraBySerialNumber(int anSerialNumber)
{
    return VXOpenCameraBySerialNumber(anSerialNumber);
}

int tcConnectLibrary::CameraReset(int anHandle)
{
    return VXCameraReset(anHandle);
}

int tcConnectLibrary::CloseCamera(int anHandle)
{
    return VXCloseCamera(anHandle);
}

int tcConnectLibrary::LocateEnetCameras(tsEnetData* apList, int anMax)
{
    return VXLocateEnetCameras(apList, anMax);
}

int tcConnectLibrary::LocateHSUSBCameras(tsUSBData* apList, int anMax)
{
    return VXLocateHSUSBCameras(apList, anMax);
}

tcConnectLibrary& tcConnectLibrary::Current()
{
    // Built on the first call and kept to program end, so the default exists whenever nothing is
    // installed.
    static tcConnectLibrary sDefault;
    tcConnectLibrary* lpInstalled = gpInstalled.load();
    // One load decides the object, so a concurrent Install cannot mix two objects in a single
    // choice.
    return lpInstalled ? *lpInstalled : sDefault;
}

void tcConnectLibrary::Install(tcConnectLibrary* apLibrary)
{
    // Storing null restores the default; the object replaced is not deleted.
    gpInstalled.store(apLibrary);
}
