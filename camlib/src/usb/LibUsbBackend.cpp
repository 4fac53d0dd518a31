// LibUsbBackend.cpp - listing, opening and talking to USB devices through libusb-1.0.
#include "usb/LibUsbBackend.h"

#include "configuration/ConfigKeys.h"

#include <libusb.h>

#include <algorithm>
#include <cstdio>

namespace
{
// Lists the devices whose descriptor carries the configured vendor and product ids, keeps a libusb
// reference to each, and sorts them by bus, port path and address so an index picks the same
// device from one listing to the next. Open turns an index into a handle wrapped in
// tcLibUsbDevice, which reads the ids, product text and interface 0 endpoints once, then maps bulk
// and vendor control transfers onto libusb and turns its codes into teUsbResult through ResultOf.
// The device releases its claim and closes its handle when destroyed; the backend then drops its
// references and ends the context.
constexpr int kMaxPortDepth = 7; // the deepest port path USB allows
constexpr int kInterfaceNumber = 0;
constexpr int kAltSetting = 0;
constexpr int kNameBytes = 128;
constexpr uint16_t kRequestValue = 0;
constexpr uint16_t kRequestIndex = 0;
constexpr uint8_t kVendorReadType = LIBUSB_ENDPOINT_IN | LIBUSB_REQUEST_TYPE_VENDOR | LIBUSB_RECIPIENT_DEVICE;
constexpr uint8_t kVendorWriteType =
    LIBUSB_ENDPOINT_OUT | LIBUSB_REQUEST_TYPE_VENDOR | LIBUSB_RECIPIENT_DEVICE;

// Zero and the negative libusb codes map to four results; any code not named, such as
// LIBUSB_ERROR_PIPE for a stalled endpoint, becomes kUsbFailed.
teUsbResult ResultOf(int anCode)
{
    switch (anCode)
    {
    case LIBUSB_SUCCESS:
        return kUsbOk;
    case LIBUSB_ERROR_TIMEOUT:
        return kUsbTimeout;
    case LIBUSB_ERROR_NO_DEVICE:
        return kUsbNoDevice;
    default:
        return kUsbFailed;
    }
}

// Where a device sits: bus, then the port path from the root hub.
struct tsUsbPlace
{
    uint8_t Bus = 0;
    std::vector<uint8_t> Ports;
    uint8_t Address = 0; // only to order devices whose path could not be read

    // Bus first, then the port path compared element by element, so bus 1 path [2] sorts before
    // [2,1], which sorts before [3]; the address only breaks ties, such as two devices on one bus
    // whose paths both stayed empty.
    bool operator<(const tsUsbPlace& arOther) const
    {
        if (Bus != arOther.Bus) return Bus < arOther.Bus;
        if (Ports != arOther.Ports) return Ports < arOther.Ports;
        return Address < arOther.Address;
    }
};

tsUsbPlace PlaceOf(libusb_device* apDevice)
{
    tsUsbPlace lsPlace;
    lsPlace.Bus = libusb_get_bus_number(apDevice);
    lsPlace.Address = libusb_get_device_address(apDevice);
    uint8_t lcPorts[kMaxPortDepth] = {};
    // The depth, or a negative error such as an overflow of the array; on error Ports stays empty
    // and the device sorts by its address.
    const int lnDepth = libusb_get_port_numbers(apDevice, lcPorts, kMaxPortDepth);
    if (lnDepth > 0) lsPlace.Ports.assign(lcPorts, lcPorts + lnDepth);
    return lsPlace;
}

class tcLibUsbDevice : public tcUsbDevice
{
public:
    // The device takes over the handle; apDevice is only read here. When the descriptor cannot be
    // read the ids stay 0 and the name becomes "USB device 0000:0000".
    tcLibUsbDevice(libusb_device* apDevice, libusb_device_handle* apHandle) : mpHandle(apHandle)
    {
        libusb_device_descriptor lsDescriptor{};
        if (libusb_get_device_descriptor(apDevice, &lsDescriptor) == LIBUSB_SUCCESS)
        {
            mVendorId = lsDescriptor.idVendor;
            mProductId = lsDescriptor.idProduct;
            ReadName(lsDescriptor.iProduct);
        }
        if (mName.empty())
        {
            char lcName[kNameBytes];
            // Ids 0x1234 and 0x0001 give "USB device 1234:0001".
            snprintf(lcName, sizeof lcName, "USB device %04x:%04x", mVendorId, mProductId);
            mName = lcName;
        }
        ReadEndpoints(apDevice);
    }

    ~tcLibUsbDevice() override
    {
        // The claim belongs to the handle, so it is released before the handle closes.
        if (mClaimed) libusb_release_interface(mpHandle, kInterfaceNumber);
        libusb_close(mpHandle);
    }

    uint16_t VendorId() const override { return mVendorId; }
    uint16_t ProductId() const override { return mProductId; }
    std::string FriendlyName() const override { return mName; }
    std::vector<tsUsbEndpoint> Endpoints() const override { return mcEndpoints; }

    bool ClaimInterface() override
    {
        // A failed claim leaves mClaimed false, so the next call tries again; a success is not
        // repeated.
        if (!mClaimed) mClaimed = libusb_claim_interface(mpHandle, kInterfaceNumber) == LIBUSB_SUCCESS;
        return mClaimed;
    }

    tsUsbTransfer BulkIn(uint8_t anEndpoint, uint8_t* apData, int anLength, int anTimeoutMs) override
    {
        return Bulk(anEndpoint, apData, anLength, anTimeoutMs);
    }

    tsUsbTransfer BulkOut(uint8_t anEndpoint, const uint8_t* apData, int anLength, int anTimeoutMs) override
    {
        // libusb does not write to the buffer of an OUT transfer.
        return Bulk(anEndpoint, const_cast<uint8_t*>(apData), anLength, anTimeoutMs);
    }

    tsUsbTransfer VendorRead(uint8_t anRequest, uint8_t* apData, int anLength, int anTimeoutMs) override
    {
        return Control(kVendorReadType, anRequest, apData, anLength, anTimeoutMs);
    }

    tsUsbTransfer VendorWrite(uint8_t anRequest, const uint8_t* apData, int anLength,
                              int anTimeoutMs) override
    {
        return Control(kVendorWriteType, anRequest, const_cast<uint8_t*>(apData), anLength, anTimeoutMs);
    }

private:
    void ReadName(uint8_t anStringIndex)
    {
        // Index 0 means the device has no product text, and the fallback name is used.
        if (anStringIndex == 0) return;
        unsigned char lcText[kNameBytes] = {};
        // One byte is held back so the zero-filled array stays terminated; a negative result
        // leaves mName empty.
        const int lnLength =
            libusb_get_string_descriptor_ascii(mpHandle, anStringIndex, lcText, sizeof lcText - 1);
        if (lnLength > 0) mName.assign(reinterpret_cast<const char*>(lcText), static_cast<size_t>(lnLength));
    }

    void ReadEndpoints(libusb_device* apDevice)
    {
        libusb_config_descriptor* lpConfig = nullptr;
        // Without an active configuration the endpoint list stays empty; only alt setting 0 of
        // interface 0 is listed.
        if (libusb_get_active_config_descriptor(apDevice, &lpConfig) != LIBUSB_SUCCESS || lpConfig == nullptr)
            return;
        if (lpConfig->bNumInterfaces > kInterfaceNumber &&
            lpConfig->interface[kInterfaceNumber].num_altsetting > kAltSetting)
        {
            const libusb_interface_descriptor& lrSetting =
                lpConfig->interface[kInterfaceNumber].altsetting[kAltSetting];
            for (int lnIndex = 0; lnIndex < lrSetting.bNumEndpoints; ++lnIndex)
            {
                const libusb_endpoint_descriptor& lrEndpoint = lrSetting.endpoint[lnIndex];
                mcEndpoints.push_back(tsUsbEndpoint{lrEndpoint.bEndpointAddress, lrEndpoint.bmAttributes});
            }
        }
        libusb_free_config_descriptor(lpConfig);
    }

    tsUsbTransfer Bulk(uint8_t anEndpoint, uint8_t* apData, int anLength, int anTimeoutMs)
    {
        int lnMoved = 0;
        const int lnCode = libusb_bulk_transfer(mpHandle, anEndpoint, apData, anLength, &lnMoved,
                                                static_cast<unsigned int>(anTimeoutMs));
        // libusb sets the count even on a time-out, so bytes moved before it are reported with
        // kUsbTimeout.
        return tsUsbTransfer{ResultOf(lnCode), lnMoved < 0 ? 0 : lnMoved};
    }

    tsUsbTransfer Control(uint8_t anRequestType, uint8_t anRequest, uint8_t* apData, int anLength,
                          int anTimeoutMs)
    {
        // The length field of a control request is 16 bits, so a length outside 0 to 65535 fails
        // without calling libusb rather than being cut short.
        if (anLength < 0 || anLength > UINT16_MAX) return tsUsbTransfer{kUsbFailed, 0};
        const int lnCode =
            libusb_control_transfer(mpHandle, anRequestType, anRequest, kRequestValue, kRequestIndex, apData,
                                    static_cast<uint16_t>(anLength), static_cast<unsigned int>(anTimeoutMs));
        // A non-negative code is the number of bytes moved; an error reports none.
        if (lnCode < 0) return tsUsbTransfer{ResultOf(lnCode), 0};
        return tsUsbTransfer{kUsbOk, lnCode};
    }

    libusb_device_handle* mpHandle;
    uint16_t mVendorId = 0;
    uint16_t mProductId = 0;
    std::string mName;
    std::vector<tsUsbEndpoint> mcEndpoints;
    bool mClaimed = false;
};
} // namespace

tcLibUsbBackend::tcLibUsbBackend(uint16_t anVendorId, uint16_t anProductId)
{
    // Without configured ids nothing is a camera: listing would otherwise send vendor requests (and
    // write device data) to whatever unrelated device matched a guess.
    if (anVendorId == kNoHsUsbId) return;
    if (libusb_init(&mpContext) != LIBUSB_SUCCESS)
    {
        // A null context makes Started false, keeps the list empty and keeps the destructor from
        // calling libusb_exit.
        mpContext = nullptr;
        return;
    }
    libusb_device** lpList = nullptr;
    // A negative count is an error: the loop then runs no times, and lpList may stay null, hence
    // the check below.
    const ssize_t lnCount = libusb_get_device_list(mpContext, &lpList);
    std::vector<std::pair<tsUsbPlace, libusb_device*>> lcFound;
    for (ssize_t lnIndex = 0; lnIndex < lnCount; ++lnIndex)
    {
        libusb_device_descriptor lsDescriptor{};
        if (libusb_get_device_descriptor(lpList[lnIndex], &lsDescriptor) != LIBUSB_SUCCESS) continue;
        if (lsDescriptor.idVendor != anVendorId || lsDescriptor.idProduct != anProductId) continue;
        // The extra reference keeps the device alive after libusb_free_device_list with unref set
        // drops the list's own; the destructor gives it back.
        lcFound.emplace_back(PlaceOf(lpList[lnIndex]), libusb_ref_device(lpList[lnIndex]));
    }
    if (lpList != nullptr) libusb_free_device_list(lpList, 1);

    std::sort(lcFound.begin(), lcFound.end(),
              [](const auto& arLeft, const auto& arRight) { return arLeft.first < arRight.first; });
    for (const auto& lrFound : lcFound)
        mcDevices.push_back(lrFound.second);
}

tcLibUsbBackend::~tcLibUsbBackend()
{
    for (libusb_device* lpDevice : mcDevices)
        libusb_unref_device(lpDevice);
    if (mpContext != nullptr) libusb_exit(mpContext);
}

int tcLibUsbBackend::DeviceCount() const
{
    return static_cast<int>(mcDevices.size());
}

std::unique_ptr<tcUsbDevice> tcLibUsbBackend::Open(int anIndex)
{
    // An index outside the list gives null instead of reaching the vector.
    if (anIndex < 0 || anIndex >= DeviceCount()) return nullptr;
    libusb_device* lpDevice = mcDevices[static_cast<size_t>(anIndex)];
    libusb_device_handle* lpHandle = nullptr;
    if (libusb_open(lpDevice, &lpHandle) != LIBUSB_SUCCESS || lpHandle == nullptr) return nullptr;
    // A kernel driver bound to interface 0 gives way while this handle holds the interface.
    libusb_set_auto_detach_kernel_driver(lpHandle, 1);
    // The new handle is needed here: the constructor reads the product text through it.
    return std::make_unique<tcLibUsbDevice>(lpDevice, lpHandle);
}
