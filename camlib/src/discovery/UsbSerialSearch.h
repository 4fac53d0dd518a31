// UsbSerialSearch.h - finding the camera with a serial number behind the USB-serial bridges:
// each bridge's tty is opened as a camera in turn, and the first whose hardware record carries the
// number is kept.
#pragma once

#include "discovery/UsbSerialDevices.h"

#include <functional>
#include <string>

// Opens a camera on a serial device at a line rate into the handle map: its handle, or -1.
using tfSerialDeviceOpener = std::function<int(const std::string& acDevicePath, int anBaudRate)>;

// The COM port whose device is this one (same file, or the same path text), 0 when none is.
int ComPortOfDevice(const std::string& acDevicePath);

// The library's opener: a serial camera on the COM port whose device the path names.
int OpenSerialDevice(const std::string& acDevicePath, int anBaudRate);

// The handle of the first camera that opens and reports the serial number (16-bit) in its
// hardware record, or -1. Every other camera opened on the way is closed again.
int FindUsbSerialCamera(int anSerialNumber, const tsUsbSerialSettings& arSettings,
                        const tfSerialDeviceOpener& afOpen);
