// UsbSerialDevices.h - the tty devices of the USB-serial bridges that cameras sit behind, found
// by the bridge's USB ids in sysfs.
#pragma once

#include <string>
#include <vector>

constexpr int kNoUsbId = -1;

struct tsUsbSerialSettings
{
    std::string SysfsRoot;    // the USB device folder of sysfs, or a test's copy of it
    std::string DeviceFolder; // where the tty device nodes are
    int VendorId = kNoUsbId;  // the bridge's USB ids; kNoUsbId: not configured, nothing is found
    int ProductId = kNoUsbId;
    int BaudRate = 0; // the line rate cameras behind the bridge are opened at
};

class tcConfigFile;

// Roots, ids and the USB-serial line rate from the configuration.
tsUsbSerialSettings UsbSerialSettings(const tcConfigFile& arConfig);

// A USB id in hexadecimal, as sysfs writes it (an optional 0x allowed); kNoUsbId for anything else.
int ParseUsbId(const std::string& acText);

// The device paths of every tty of every bridge, in the order of the USB devices' sysfs names,
// then of their interfaces and ttys. Both layouts of tty drivers count: "<interface>/ttyUSB0/"
// (usb-serial drivers) and "<interface>/tty/ttyACM0/" (modem-class drivers).
std::vector<std::string> FindUsbSerialDevices(const tsUsbSerialSettings& arSettings);
