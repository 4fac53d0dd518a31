// UsbSerialSearch.cpp - trying the bridges' ttys one by one.
#include "discovery/UsbSerialSearch.h"

#include "api/ExportSupport.h"
#include "discovery/DiscoveryLog.h"
#include "logging/Log.h"
#include "transports/SerialCamera.h"
#include "transports/SerialPort.h"
#include "vxcamlib3.h"

#include <filesystem>
#include <memory>

namespace
{
// COM port numbers a device can be known by.
constexpr int kFirstComPort = 1;
constexpr int kLastComPort = 256;

// Links followed at most when a device path is resolved: a loop of links ends there.
constexpr int kMaxLinkHops = 8;

// The path with its links followed, as text; device nodes need not be there to be named.
std::filesystem::path Resolved(const std::string& acPath)
{
    std::filesystem::path lcPath(acPath);
    for (int lnHop = 0; lnHop < kMaxLinkHops; ++lnHop)
    {
        std::error_code lcError;
        if (!std::filesystem::is_symlink(lcPath, lcError)) break;
        const std::filesystem::path lcTarget = std::filesystem::read_symlink(lcPath, lcError);
        if (lcError) break;
        lcPath = lcTarget.is_absolute() ? lcTarget : lcPath.parent_path() / lcTarget;
    }
    return lcPath.lexically_normal();
}

// The same file, or the same path once links are followed (some device nodes cannot be looked at
// before they are opened).
bool SameDevice(const std::string& acFirst, const std::string& acSecond)
{
    if (acFirst == acSecond) return true;
    std::error_code lcError;
    if (std::filesystem::equivalent(acFirst, acSecond, lcError) && !lcError) return true;
    return Resolved(acFirst) == Resolved(acSecond);
}

// True when the camera answers the hardware request with the serial number.
bool CarriesSerial(int anHandle, int anSerialNumber)
{
    TVXCameraHardware lsHardware{};
    int lnSize = static_cast<int>(sizeof lsHardware);
    if (VXGetCameraHardwareInfo(anHandle, &lsHardware, &lnSize) != VXRC_OK) return false;
    return static_cast<int>(lsHardware.SerialNumber) == anSerialNumber;
}
} // namespace

int ComPortOfDevice(const std::string& acDevicePath)
{
    for (int lnPort = kFirstComPort; lnPort <= kLastComPort; ++lnPort)
        if (SameDevice(tcSerialPort::DevicePath(lnPort), acDevicePath)) return lnPort;
    return 0;
}

int OpenSerialDevice(const std::string& acDevicePath, int anBaudRate)
{
    const int lnPort = ComPortOfDevice(acDevicePath);
    if (lnPort == 0)
    {
        DiscoveryLog().LogError("USB-serial bridge %s: no COM port names it", acDevicePath.c_str());
        return VXRC_FAILED;
    }
    return OpenCamera(std::make_unique<tcVXCamera_Serial>(lnPort, anBaudRate));
}

int FindUsbSerialCamera(int anSerialNumber, const tsUsbSerialSettings& arSettings,
                        const tfSerialDeviceOpener& afOpen)
{
    for (const std::string& lrDevice : FindUsbSerialDevices(arSettings))
    {
        const int lnHandle = afOpen(lrDevice, arSettings.BaudRate);
        if (lnHandle < 0)
        {
            DiscoveryLog().logDebug(1, "USB-serial bridge %s: no camera opened", lrDevice.c_str());
            continue;
        }
        if (CarriesSerial(lnHandle, anSerialNumber)) return lnHandle;
        DiscoveryLog().logDebug(1, "USB-serial bridge %s: another camera", lrDevice.c_str());
        VXCloseCamera(lnHandle);
    }
    return VXRC_FAILED;
}
