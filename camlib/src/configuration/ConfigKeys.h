// ConfigKeys.h - sections, keys and defaults of the settings the library reads from its configuration.
#pragma once

constexpr const char* kSerialSection = "SERIAL";
constexpr const char* kRs232BaudRateKey = "RS232_BAUDRATE";
constexpr int kDefaultRs232Baud = 115200;
constexpr const char* kUsbBaudRateKey = "USB_BAUDRATE";
constexpr int kDefaultUsbBaud = 921600;

constexpr const char* kHsUsbSection = "HSUSB";
// Device used when a high-speed USB camera is opened with index -1.
constexpr const char* kDeviceIndexKey = "DEVICEINDEX";
constexpr int kDefaultHsUsbDeviceIndex = 0;
