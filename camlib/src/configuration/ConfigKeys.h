// ConfigKeys.h - sections, keys and defaults of the settings the library reads from its configuration.
#pragma once

constexpr const char* kSerialSection = "SERIAL";
constexpr const char* kRs232BaudRateKey = "RS232_BAUDRATE";
constexpr int kDefaultRs232Baud = 115200;
constexpr const char* kUsbBaudRateKey = "USB_BAUDRATE";
constexpr int kDefaultUsbBaud = 921600;

// Serial ports: COM port n opens the device named by key PORT<n> of section SERIAL (for example
// "PORT3 = /dev/ttyUSB0"); without that key, /dev/ttyS<n-1>.
constexpr const char* kSerialPortKeyPrefix = "PORT";
constexpr const char* kDefaultSerialDevicePrefix = "/dev/ttyS";

constexpr const char* kHsUsbSection = "HSUSB";
// Device used when a high-speed USB camera is opened with index -1.
constexpr const char* kDeviceIndexKey = "DEVICEINDEX";
constexpr int kDefaultHsUsbDeviceIndex = 0;

// High-speed USB cameras: only devices with these USB ids are listed (section HSUSB). The ids
// belong to the camera's USB controller and are not built in: until they are configured no device
// is listed, so no vendor request ever reaches an unrelated device.
constexpr const char* kHsUsbVendorIdKey = "VENDOR_ID";
constexpr const char* kHsUsbProductIdKey = "PRODUCT_ID";
constexpr int kNoHsUsbId = 0;
constexpr int kDefaultHsUsbVendorId = kNoHsUsbId;
constexpr int kDefaultHsUsbProductId = kNoHsUsbId;

// Camera discovery (section DISCOVERY). Address lists are dotted IPv4 addresses separated by
// commas or blanks. Without ADAPTERS probes go out from every up, non-loopback IPv4 interface;
// without TARGETS each adapter probes its own directed broadcast address. Tests point both at
// loopback addresses, so they never probe a real network.
constexpr const char* kDiscoverySection = "DISCOVERY";
constexpr const char* kDiscoveryAdaptersKey = "ADAPTERS";
constexpr const char* kDiscoveryTargetsKey = "TARGETS";
// The port cameras listen on for probes, where the library's sockets also bind (tests that run
// side by side each take their own).
constexpr const char* kDiscoveryPortKey = "PORT";
// USB-serial bridges: found below the sysfs root by their USB ids (hexadecimal, as sysfs shows
// them; no default, since the ids belong to the bridge hardware: unset, no bridge is searched),
// their tty devices opened in the device folder.
constexpr const char* kUsbSerialSysfsRootKey = "USBSERIAL_SYSFS_ROOT";
constexpr const char* kDefaultUsbSerialSysfsRoot = "/sys/bus/usb/devices";
constexpr const char* kUsbSerialDeviceFolderKey = "USBSERIAL_DEVICE_FOLDER";
constexpr const char* kDefaultUsbSerialDeviceFolder = "/dev";
constexpr const char* kUsbSerialVendorIdKey = "USBSERIAL_VENDOR_ID";
constexpr const char* kUsbSerialProductIdKey = "USBSERIAL_PRODUCT_ID";
