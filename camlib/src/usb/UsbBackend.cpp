// UsbBackend.cpp - which backend MakeUsbBackend makes: the installed factory, or libusb.
#include "usb/UsbBackend.h"

#include "configuration/ConfigKeys.h"
#include "configuration/Configuration.h"
#include "usb/LibUsbBackend.h"

#include <mutex>

namespace
{
// MakeUsbBackend copies the installed factory under the lock and calls it after the lock is
// released, so a factory may itself call SetUsbBackendFactory without deadlocking. With no factory
// it builds the libusb backend from the configured ids.
std::mutex gFactoryLock;
tfUsbBackendFactory gfFactory; // guarded by gFactoryLock
} // namespace

std::unique_ptr<tcUsbBackend> MakeUsbBackend()
{
    tfUsbBackendFactory lfFactory;
    {
        std::lock_guard<std::mutex> lcGuard(gFactoryLock);
        lfFactory = gfFactory;
    }
    if (lfFactory) return lfFactory();

    const tcConfiguration* lpConfiguration = ConfigurationPointer();
    const int lnVendorId = lpConfiguration->GetInt(kHsUsbSection, kHsUsbVendorIdKey, kDefaultHsUsbVendorId);
    const int lnProductId =
        lpConfiguration->GetInt(kHsUsbSection, kHsUsbProductIdKey, kDefaultHsUsbProductId);
    // The casts keep the low 16 bits: a configured 0x10001 becomes 1.
    return std::make_unique<tcLibUsbBackend>(static_cast<uint16_t>(lnVendorId),
                                             static_cast<uint16_t>(lnProductId));
}

tfUsbBackendFactory SetUsbBackendFactory(tfUsbBackendFactory afFactory)
{
    std::lock_guard<std::mutex> lcGuard(gFactoryLock);
    // Swapping under the lock hands the caller exactly the factory it replaced, even with
    // concurrent setters.
    tfUsbBackendFactory lfPrevious = std::move(gfFactory);
    gfFactory = std::move(afFactory);
    return lfPrevious;
}

const char* UsbResultText(teUsbResult anResult)
{
    switch (anResult)
    {
    case kUsbOk:
        return "ok";
    case kUsbTimeout:
        return "timed out";
    case kUsbNoDevice:
        return "no device";
    case kUsbFailed:
        break;
    }
    return "failed";
}
