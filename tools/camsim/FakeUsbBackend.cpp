// FakeUsbBackend.cpp - simulated USB camera devices behind the library's USB backend interface.
#include "FakeUsbBackend.h"

#include "usb/UsbDeviceData.h"

#include <algorithm>
#include <chrono>

namespace
{
// Bytes of a stale stream: zeros never make a sync word.
constexpr uint8_t kStaleByte = 0x00;

// One open handle: forwards to the shared device, which tells handles apart by address.
class tcFakeUsbHandle : public tcUsbDevice
{
public:
    // The handle shares ownership of the device, so the device stays alive while any handle
    // exists, even after the listing that opened it is gone.
    explicit tcFakeUsbHandle(std::shared_ptr<tcFakeUsbDevice> apDevice) : mpDevice(std::move(apDevice)) {}
    // Destroying the handle is how the library closes it. The device drops one open handle and
    // releases the claim if this handle held it.
    ~tcFakeUsbHandle() override { mpDevice->CloseHandle(this); }

    uint16_t VendorId() const override { return mpDevice->Setup().VendorId; }
    uint16_t ProductId() const override { return mpDevice->Setup().ProductId; }
    std::string FriendlyName() const override { return mpDevice->Setup().FriendlyName; }
    std::vector<tsUsbEndpoint> Endpoints() const override { return mpDevice->Setup().Endpoints; }
    // The handle's address is its identity for claiming and for bulk transfers.
    bool ClaimInterface() override { return mpDevice->Claim(this); }

    tsUsbTransfer BulkIn(uint8_t anEndpoint, uint8_t* apData, int anLength, int anTimeoutMs) override
    {
        return mpDevice->BulkIn(this, anEndpoint, apData, anLength, anTimeoutMs);
    }
    // The time-out is ignored because the simulated bulk-out never waits.
    tsUsbTransfer BulkOut(uint8_t anEndpoint, const uint8_t* apData, int anLength, int) override
    {
        return mpDevice->BulkOut(this, anEndpoint, apData, anLength);
    }
    // Vendor requests carry no handle, so they work without claiming the interface.
    tsUsbTransfer VendorRead(uint8_t anRequest, uint8_t* apData, int anLength, int) override
    {
        return mpDevice->VendorRead(anRequest, apData, anLength);
    }
    tsUsbTransfer VendorWrite(uint8_t anRequest, const uint8_t* apData, int anLength, int) override
    {
        return mpDevice->VendorWrite(anRequest, apData, anLength);
    }

private:
    std::shared_ptr<tcFakeUsbDevice> mpDevice;
};

// A listing: the devices on the bus when it was made.
class tcFakeUsbBackend : public tcUsbBackend
{
public:
    // The backend holds a copy of the bus's device list as it was when made. Devices added to the
    // bus later stay invisible to it.
    explicit tcFakeUsbBackend(std::vector<std::shared_ptr<tcFakeUsbDevice>> acDevices)
        : mcDevices(std::move(acDevices))
    {
    }

    int DeviceCount() const override { return static_cast<int>(mcDevices.size()); }

    std::unique_ptr<tcUsbDevice> Open(int anIndex) override
    {
        // An index out of range gives null, as does a device that is unplugged or set to fail
        // opening.
        if (anIndex < 0 || anIndex >= DeviceCount()) return nullptr;
        const std::shared_ptr<tcFakeUsbDevice>& lpDevice = mcDevices[static_cast<size_t>(anIndex)];
        if (!lpDevice->TryOpen()) return nullptr;
        return std::make_unique<tcFakeUsbHandle>(lpDevice);
    }

private:
    std::vector<std::shared_ptr<tcFakeUsbDevice>> mcDevices;
};

// Records each endpoint once, in order of first use.
void NoteEndpoint(std::vector<uint8_t>& arUsed, uint8_t anEndpoint)
{
    if (std::find(arUsed.begin(), arUsed.end(), anEndpoint) == arUsed.end()) arUsed.push_back(anEndpoint);
}
} // namespace

// ---- tcFakeUsbDevice ----

tcFakeUsbDevice::tcFakeUsbDevice(const tsFakeUsbSetup& arSetup)
    : mSetup(arSetup), mcDeviceData(arSetup.DeviceData)
{
    // The driver's output callback appends into mcInbound through FromCamera. It captures this, so
    // the driver must stop before the device's members go away.
    mpDriver = std::make_unique<tcSimDriver>(mSetup.Camera, [this](const uint8_t* apData, size_t anBytes)
                                             { FromCamera(apData, anBytes); });
}

tcFakeUsbDevice::~tcFakeUsbDevice()
{
    // Stopping the driver first ensures its thread no longer calls FromCamera while the members it
    // writes are destroyed.
    mpDriver->Stop();
}

// Bytes are appended under the lock. Waiters are woken only after it is released, so a waiting
// BulkIn can take the lock at once.
void tcFakeUsbDevice::FromCamera(const uint8_t* apData, size_t anBytes)
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        mcInbound.insert(mcInbound.end(), apData, apData + anBytes);
    }
    mWake.notify_all();
}

void tcFakeUsbDevice::SetOpenFails(bool abFails)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mOpenFails = abFails;
}

void tcFakeUsbDevice::FailBulkOut(int anCount, int anBytesEach)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mBulkOutFailures = anCount;
    mBulkOutFailureBytes = anBytesEach;
}

void tcFakeUsbDevice::ZeroByteBulkOut(int anCount)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mBulkOutZeroBytes = anCount;
}

// Waking waiters lets a BulkIn already blocked in wait_for return 0 bytes at once instead of
// waiting out its time-out.
void tcFakeUsbDevice::SetZeroByteBulkIn(bool abOn)
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        mZeroByteIn = abOn;
    }
    mWake.notify_all();
}

// No wake is needed here: this setting only takes effect after the next transfer that brings data.
void tcFakeUsbDevice::SetEmptyPacketAfterData(bool abOn)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mEmptyPacketAfterData = abOn;
}

void tcFakeUsbDevice::SetDataWithTimeout(bool abOn)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mDataWithTimeout = abOn;
}

void tcFakeUsbDevice::SetStaleStream(bool abOn)
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        mStaleStream = abOn;
    }
    mWake.notify_all();
}

void tcFakeUsbDevice::Unplug()
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        mUnplugged = true;
    }
    mWake.notify_all();
}

void tcFakeUsbDevice::SetDeviceDataReadBytes(int anBytes)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mDeviceDataReadBytes = anBytes;
}

void tcFakeUsbDevice::FailVendorRequest(uint8_t anRequest)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mcFailingRequests.push_back(anRequest);
}

int tcFakeUsbDevice::Opens() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mOpens;
}

int tcFakeUsbDevice::OpenHandles() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mOpenHandles;
}

int tcFakeUsbDevice::BulkInCalls() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mBulkInCalls;
}

int tcFakeUsbDevice::StaleReads() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mStaleReads;
}

std::vector<uint8_t> tcFakeUsbDevice::InEndpointsUsed() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mcInUsed;
}

std::vector<uint8_t> tcFakeUsbDevice::OutEndpointsUsed() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mcOutUsed;
}

tmFakeUsbBytes tcFakeUsbDevice::BulkOutBytes() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mcOutbound;
}

std::vector<tmFakeUsbBytes> tcFakeUsbDevice::DeviceDataWrites() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mcDeviceDataWrites;
}

tmFakeUsbBytes tcFakeUsbDevice::DeviceData() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mcDeviceData;
}

// Counts every successful open in mOpens and the live ones in mOpenHandles. A refused open changes
// neither count.
bool tcFakeUsbDevice::TryOpen()
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    if (mUnplugged || mOpenFails) return false;
    ++mOpens;
    ++mOpenHandles;
    return true;
}

// Only the handle that holds the claim releases it, so closing another handle leaves the claim in
// place.
void tcFakeUsbDevice::CloseHandle(const void* apHandle)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    --mOpenHandles;
    if (mpClaimedBy == apHandle) mpClaimedBy = nullptr;
}

bool tcFakeUsbDevice::Claim(const void* apHandle)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    // One handle at a time holds the interface, as the kernel allows.
    if (mUnplugged || (mpClaimedBy != nullptr && mpClaimedBy != apHandle)) return false;
    mpClaimedBy = apHandle;
    return true;
}

tsUsbTransfer tcFakeUsbDevice::BulkIn(const void* apHandle, uint8_t anEndpoint, uint8_t* apData, int anLength,
                                      int anTimeoutMs)
{
    std::unique_lock<std::mutex> lcLock(mLock);
    // Every call is counted, and its endpoint noted, before any check. Failed transfers still show
    // in BulkInCalls and InEndpointsUsed.
    ++mBulkInCalls;
    NoteEndpoint(mcInUsed, anEndpoint);
    if (mUnplugged) return tsUsbTransfer{kUsbNoDevice, 0};
    if (mpClaimedBy != apHandle || anEndpoint != mSetup.DataIn || anLength <= 0)
        return tsUsbTransfer{kUsbFailed, 0};
    // A stale read fills the whole buffer and returns at once. It leaves mcInbound untouched, so
    // the camera's real output waits behind it.
    if (mStaleStream)
    {
        ++mStaleReads;
        std::fill(apData, apData + anLength, kStaleByte);
        return tsUsbTransfer{kUsbOk, anLength};
    }

    if (mZeroByteIn) return tsUsbTransfer{kUsbOk, 0};
    // The owed empty packet is given once, then cleared. It is armed again only by the next
    // transfer that brings data.
    if (mEmptyPacketDue)
    {
        mEmptyPacketDue = false;
        return tsUsbTransfer{kUsbOk, 0};
    }

    // The wait ends early on data, unplugging, zero-byte mode or stale mode. The predicate also
    // guards against spurious wake-ups.
    mWake.wait_for(lcLock, std::chrono::milliseconds(anTimeoutMs),
                   [this] { return !mcInbound.empty() || mUnplugged || mZeroByteIn || mStaleStream; });
    if (mUnplugged) return tsUsbTransfer{kUsbNoDevice, 0};
    // With nothing queued, a wake caused by zero-byte mode reports success with 0 bytes. Otherwise
    // the time-out ran out.
    if (mcInbound.empty()) return tsUsbTransfer{mZeroByteIn ? kUsbOk : kUsbTimeout, 0};
    // Each transfer moves at most the buffer's length. For example, a 512-byte buffer with 700
    // bytes queued takes 512 and leaves 188 for the next call.
    const int lnBytes = std::min(anLength, static_cast<int>(mcInbound.size()));
    std::copy(mcInbound.begin(), mcInbound.begin() + lnBytes, apData);
    mcInbound.erase(mcInbound.begin(), mcInbound.begin() + lnBytes);
    mEmptyPacketDue = mEmptyPacketAfterData;
    return tsUsbTransfer{mDataWithTimeout ? kUsbTimeout : kUsbOk, lnBytes};
}

// Injected failures are used up before zero-byte transfers, one per transfer that passes the claim
// and endpoint checks.
tsUsbTransfer tcFakeUsbDevice::BulkOut(const void* apHandle, uint8_t anEndpoint, const uint8_t* apData,
                                       int anLength)
{
    int lnMoved = 0;
    tsUsbTransfer lsResult{kUsbOk, 0};
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        NoteEndpoint(mcOutUsed, anEndpoint);
        if (mUnplugged) return tsUsbTransfer{kUsbNoDevice, 0};
        if (mpClaimedBy != apHandle || anEndpoint != mSetup.DataOut || anLength <= 0)
            return tsUsbTransfer{kUsbFailed, 0};
        mStaleStream = false; // the library has started talking: the old stream ends
        if (mBulkOutFailures > 0)
        {
            --mBulkOutFailures;
            // Bytes moved by a failing transfer still count. FailBulkOut(1, 100) on a 64-byte
            // transfer moves 64 bytes, records them and reaches the camera, yet reports failure
            // with 64 bytes.
            lnMoved = std::min(mBulkOutFailureBytes, anLength);
            lsResult.Result = kUsbFailed;
        }
        else if (mBulkOutZeroBytes > 0)
        {
            --mBulkOutZeroBytes;
            lnMoved = 0;
        }
        else
        {
            lnMoved = anLength;
        }
        lsResult.Bytes = lnMoved;
        mcOutbound.insert(mcOutbound.end(), apData, apData + lnMoved);
    }
    // Outside the lock: the camera may answer at once, into FromCamera.
    if (lnMoved > 0) Sim().Receive(apData, static_cast<size_t>(lnMoved));
    return lsResult;
}

// Requests in the failing list fail before their code is looked at. Any code other than the two
// known reads fails.
tsUsbTransfer tcFakeUsbDevice::VendorRead(uint8_t anRequest, uint8_t* apData, int anLength)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    if (mUnplugged) return tsUsbTransfer{kUsbNoDevice, 0};
    if (std::count(mcFailingRequests.begin(), mcFailingRequests.end(), anRequest) != 0 || anLength < 0)
        return tsUsbTransfer{kUsbFailed, 0};
    if (anRequest == kUsbRequestStatus)
    {
        tmFakeUsbBytes lcStatus(kUsbStatusBytes, 0);
        // The status block is all zeros, except the ready bit when the setup says the camera is
        // ready.
        if (mSetup.Ready) lcStatus[kUsbStatusReadyByte] = kUsbStatusReadyBit;
        const int lnBytes = std::min(anLength, kUsbStatusBytes);
        std::copy(lcStatus.begin(), lcStatus.begin() + lnBytes, apData);
        return tsUsbTransfer{kUsbOk, lnBytes};
    }
    if (anRequest == kUsbRequestReadDeviceData)
    {
        // The read is capped by the caller's length, the configured limit and the block size. For
        // example, with a limit of 10, a 64-byte read returns 10 bytes.
        const int lnBytes = std::min({anLength, mDeviceDataReadBytes, static_cast<int>(mcDeviceData.size())});
        std::copy(mcDeviceData.begin(), mcDeviceData.begin() + lnBytes, apData);
        return tsUsbTransfer{kUsbOk, lnBytes};
    }
    return tsUsbTransfer{kUsbFailed, 0};
}

// Only the device-data write request is accepted. Each write is recorded whole, as sent.
tsUsbTransfer tcFakeUsbDevice::VendorWrite(uint8_t anRequest, const uint8_t* apData, int anLength)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    if (mUnplugged) return tsUsbTransfer{kUsbNoDevice, 0};
    if (std::count(mcFailingRequests.begin(), mcFailingRequests.end(), anRequest) != 0 ||
        anRequest != kUsbRequestWriteDeviceData || anLength < 0)
        return tsUsbTransfer{kUsbFailed, 0};
    mcDeviceDataWrites.emplace_back(apData, apData + anLength);
    // The controller keeps what came, over the start of its block.
    std::copy(apData, apData + std::min(anLength, static_cast<int>(mcDeviceData.size())),
              mcDeviceData.begin());
    return tsUsbTransfer{kUsbOk, anLength};
}

// ---- tcFakeUsbBus ----

tcFakeUsbBus::tcFakeUsbBus()
{
    // The previous factory is kept so the destructor can restore it. Each backend made takes a
    // snapshot of mcDevices under the lock.
    mfPrevious = SetUsbBackendFactory(
        [this]() -> std::unique_ptr<tcUsbBackend>
        {
            ++mBackendsMade;
            std::lock_guard<std::mutex> lcGuard(mLock);
            return std::make_unique<tcFakeUsbBackend>(mcDevices);
        });
}

tcFakeUsbBus::~tcFakeUsbBus()
{
    SetUsbBackendFactory(std::move(mfPrevious));
}

// The device is held by shared_ptr and never removed, so the returned reference stays valid for
// the bus's lifetime, even as the vector grows.
tcFakeUsbDevice& tcFakeUsbBus::Add(const tsFakeUsbSetup& arSetup)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mcDevices.push_back(std::make_shared<tcFakeUsbDevice>(arSetup));
    return *mcDevices.back();
}
