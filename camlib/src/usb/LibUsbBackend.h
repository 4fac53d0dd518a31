// LibUsbBackend.h - the USB backend on libusb-1.0: the devices with the configured vendor and
// product ids, sorted by bus and port so that an index names the same device from one listing to
// the next while nothing is plugged in or out.
#pragma once

#include "usb/UsbBackend.h"

#include <vector>

struct libusb_context;
struct libusb_device;

class tcLibUsbBackend : public tcUsbBackend
{
public:
    tcLibUsbBackend(uint16_t anVendorId, uint16_t anProductId);
    ~tcLibUsbBackend() override;
    tcLibUsbBackend(const tcLibUsbBackend&) = delete;
    tcLibUsbBackend& operator=(const tcLibUsbBackend&) = delete;

    int DeviceCount() const override;
    std::unique_ptr<tcUsbDevice> Open(int anIndex) override;

    // False when libusb could not start (a machine or container without a USB file system):
    // the list is then empty and nothing opens.
    bool Started() const { return mpContext != nullptr; }

private:
    libusb_context* mpContext = nullptr;
    std::vector<libusb_device*> mcDevices; // each holds a reference until the backend goes
};
