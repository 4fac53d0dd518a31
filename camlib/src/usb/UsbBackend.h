// UsbBackend.h - the USB access the high-speed USB camera and its discovery need: a stable list of
// the camera devices, opening one by index, bulk transfers on interface 0 and vendor requests.
// The library uses libusb-1.0 (LibUsbBackend.h); tests install a backend of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum teUsbResult : int
{
    kUsbOk = 0,
    kUsbTimeout,  // the time-out passed; bytes may still have moved
    kUsbNoDevice, // the device is gone
    kUsbFailed    // any other failure
};

// The outcome of one transfer: bytes moved count also when the result is a time-out or failure.
struct tsUsbTransfer
{
    teUsbResult Result = kUsbFailed;
    int Bytes = 0;
};

// One endpoint as its descriptor states it.
struct tsUsbEndpoint
{
    uint8_t Address = 0;    // bit 7 set: IN
    uint8_t Attributes = 0; // low two bits: transfer type
};

constexpr uint8_t kUsbEndpointDirIn = 0x80;
constexpr uint8_t kUsbTransferTypeMask = 0x03;
constexpr uint8_t kUsbTransferTypeBulk = 0x02;

// An open device. Safe to use from two threads at once (one reading, one writing).
class tcUsbDevice
{
public:
    virtual ~tcUsbDevice() = default;

    virtual uint16_t VendorId() const = 0;
    virtual uint16_t ProductId() const = 0;
    // The device's own name for itself (product text), for display.
    virtual std::string FriendlyName() const = 0;
    // Endpoints of interface 0 in descriptor order; the control endpoint is not among them.
    virtual std::vector<tsUsbEndpoint> Endpoints() const = 0;
    // Takes interface 0 for this handle; bulk transfers need it, vendor requests do not.
    virtual bool ClaimInterface() = 0;

    virtual tsUsbTransfer BulkIn(uint8_t anEndpoint, uint8_t* apData, int anLength, int anTimeoutMs) = 0;
    virtual tsUsbTransfer BulkOut(uint8_t anEndpoint, const uint8_t* apData, int anLength,
                                  int anTimeoutMs) = 0;
    // Vendor requests to the device with value 0 and index 0.
    virtual tsUsbTransfer VendorRead(uint8_t anRequest, uint8_t* apData, int anLength, int anTimeoutMs) = 0;
    virtual tsUsbTransfer VendorWrite(uint8_t anRequest, const uint8_t* apData, int anLength,
                                      int anTimeoutMs) = 0;
};

// The camera devices present when the backend was made. A device it opened must be destroyed
// before the backend.
class tcUsbBackend
{
public:
    virtual ~tcUsbBackend() = default;

    virtual int DeviceCount() const = 0;
    // The device at an index of the list; none when the index is outside it or the open fails.
    virtual std::unique_ptr<tcUsbDevice> Open(int anIndex) = 0;
};

typedef std::function<std::unique_ptr<tcUsbBackend>()> tfUsbBackendFactory;

// A new backend: from the installed factory, else libusb with the ids of the configuration.
std::unique_ptr<tcUsbBackend> MakeUsbBackend();
// Installs the factory MakeUsbBackend uses (none: libusb again); answers the previous one.
// For the library's own tests; not exported.
tfUsbBackendFactory SetUsbBackendFactory(tfUsbBackendFactory afFactory);

// A short text for a result, for log lines.
const char* UsbResultText(teUsbResult anResult);
