// AboutInfo.h - the texts the about box shows about the installation: where the camera library
// that the viewer loaded lies, its version from that file's name, and a camera's hardware record.
#pragma once

#include "vxtypes.h"

#include <QString>

struct tsLibraryLocation
{
    bool Found = false;
    QString Path;  // the real file, links resolved
    QString Error; // why it was not found
};

// The file of the loaded library that holds apSymbol (dladdr), resolved to the real file.
tsLibraryLocation LocateLibrary(const void* apSymbol);
// The camera library's file, found through one of its exports.
tsLibraryLocation LocateCameraLibrary();

// "DLL Version: a.b.c.d" from the numbers after ".so." in the file name (libvxcamlib3.so.3.0.0
// gives 3.0.0.0; missing numbers are 0), or "Unknown" when the name carries none.
QString LibraryVersionText(const QString& acPath);

// Seven lines, each ended by a line feed: model, serial number, maker, rows, columns, FPGA and
// DSP versions. The model and maker texts end at their fields' ends whether or not a NUL does.
QString CameraInfoText(const TVXCameraHardware& arHardware);
