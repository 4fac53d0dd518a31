// FakeUsbBackend.h - the simulator's high-speed USB transport: a USB bus of simulated camera
// devices behind the library's USB backend interface, for the library's tests. Each device carries
// the simulator's camera engine: bulk-out bytes go to the engine, the engine's output comes back
// through bulk-in transfers, and vendor requests answer the status and device-data blocks. Fault
// knobs make transfers fail, move nothing, report a time-out with data, or the device vanish.
// While a tcFakeUsbBus exists, the library makes its USB backends on it.
#pragma once

#include "SimDriver.h"
#include "usb/UsbBackend.h"
#include "usb/UsbDeviceData.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using tmFakeUsbBytes = std::vector<uint8_t>;

constexpr uint8_t kFakeUsbBulk = kUsbTransferTypeBulk;
constexpr uint8_t kFakeUsbInterrupt = 0x03;

struct tsFakeUsbSetup
{
    uint16_t VendorId = 0x04B4;
    uint16_t ProductId = 0x1003;
    std::string FriendlyName = "Fake USB Camera";
    std::vector<tsUsbEndpoint> Endpoints{{0x81, kFakeUsbBulk}, {0x02, kFakeUsbBulk}};
    // The endpoints the camera talks on; transfers on any other endpoint fail.
    uint8_t DataIn = 0x81;
    uint8_t DataOut = 0x02;
    bool Ready = true;
    tmFakeUsbBytes DeviceData = tmFakeUsbBytes(kUsbDeviceDataBytes, 0);
    tsSimCameraConfig Camera;
};

// One device, shared by every handle opened on it. Thread-safe.
class tcFakeUsbDevice
{
public:
    explicit tcFakeUsbDevice(const tsFakeUsbSetup& arSetup);
    ~tcFakeUsbDevice();
    tcFakeUsbDevice(const tcFakeUsbDevice&) = delete;
    tcFakeUsbDevice& operator=(const tcFakeUsbDevice&) = delete;

    tcSimCamera& Sim() { return mpDriver->Camera(); }
    const tsFakeUsbSetup& Setup() const { return mSetup; }

    // ---- faults ----
    void SetOpenFails(bool abFails);
    // The next anCount bulk-out transfers fail, each after moving anBytesEach bytes (at most
    // what was offered).
    void FailBulkOut(int anCount, int anBytesEach = 0);
    // The next anCount bulk-out transfers "succeed" having moved nothing.
    void ZeroByteBulkOut(int anCount);
    // Every bulk-in transfer "succeeds" at once with 0 bytes; the camera's output waits.
    void SetZeroByteBulkIn(bool abOn);
    // After each bulk-in transfer that brought data, one that "succeeds" with 0 bytes, as when
    // the device ends its transfers with an empty packet.
    void SetEmptyPacketAfterData(bool abOn);
    // Bulk-in transfers that bring data report a time-out all the same.
    void SetDataWithTimeout(bool abOn);
    // Until the first bulk-out transfer, every bulk-in transfer brings a full buffer of bytes that
    // never form a frame: a camera still streaming for an earlier connection.
    void SetStaleStream(bool abOn);
    // Every open and transfer fails from now on, at once, as for a removed device.
    void Unplug();
    // The device-data read moves at most this many bytes.
    void SetDeviceDataReadBytes(int anBytes);
    // Vendor requests with this code fail.
    void FailVendorRequest(uint8_t anRequest);

    // ---- what happened ----
    int Opens() const;
    int OpenHandles() const;
    int BulkInCalls() const;
    int StaleReads() const;
    std::vector<uint8_t> InEndpointsUsed() const;
    std::vector<uint8_t> OutEndpointsUsed() const;
    // Every byte bulk-out transfers moved, in order.
    tmFakeUsbBytes BulkOutBytes() const;
    // The blocks written with the device-data write request, each as sent.
    std::vector<tmFakeUsbBytes> DeviceDataWrites() const;
    tmFakeUsbBytes DeviceData() const;

    // ---- the handle's side ----
    bool TryOpen();
    void CloseHandle(const void* apHandle);
    bool Claim(const void* apHandle);
    tsUsbTransfer BulkIn(const void* apHandle, uint8_t anEndpoint, uint8_t* apData, int anLength,
                         int anTimeoutMs);
    tsUsbTransfer BulkOut(const void* apHandle, uint8_t anEndpoint, const uint8_t* apData, int anLength);
    tsUsbTransfer VendorRead(uint8_t anRequest, uint8_t* apData, int anLength);
    tsUsbTransfer VendorWrite(uint8_t anRequest, const uint8_t* apData, int anLength);

private:
    void FromCamera(const uint8_t* apData, size_t anBytes);

    const tsFakeUsbSetup mSetup;
    mutable std::mutex mLock;
    std::condition_variable mWake;
    std::deque<uint8_t> mcInbound; // the camera's output waiting for bulk-in transfers
    tmFakeUsbBytes mcOutbound;
    tmFakeUsbBytes mcDeviceData;
    std::vector<tmFakeUsbBytes> mcDeviceDataWrites;
    std::vector<uint8_t> mcInUsed;
    std::vector<uint8_t> mcOutUsed;
    std::vector<uint8_t> mcFailingRequests;
    const void* mpClaimedBy = nullptr;
    bool mOpenFails = false;
    bool mUnplugged = false;
    bool mZeroByteIn = false;
    bool mDataWithTimeout = false;
    bool mEmptyPacketAfterData = false;
    bool mEmptyPacketDue = false;
    bool mStaleStream = false;
    int mBulkOutFailures = 0;
    int mBulkOutFailureBytes = 0;
    int mBulkOutZeroBytes = 0;
    int mDeviceDataReadBytes = kUsbDeviceDataBytes;
    int mOpens = 0;
    int mOpenHandles = 0;
    int mBulkInCalls = 0;
    int mStaleReads = 0;
    std::unique_ptr<tcSimDriver> mpDriver; // last: its thread delivers into the members above
};

// The bus: devices in index order. Installs itself as the library's USB backend while it lives.
class tcFakeUsbBus
{
public:
    tcFakeUsbBus();
    ~tcFakeUsbBus();
    tcFakeUsbBus(const tcFakeUsbBus&) = delete;
    tcFakeUsbBus& operator=(const tcFakeUsbBus&) = delete;

    tcFakeUsbDevice& Add(const tsFakeUsbSetup& arSetup = tsFakeUsbSetup());
    // Backends made so far (one per camera object and per listing).
    int BackendsMade() const { return mBackendsMade; }

private:
    std::mutex mLock;
    std::vector<std::shared_ptr<tcFakeUsbDevice>> mcDevices; // guarded by mLock
    tfUsbBackendFactory mfPrevious;
    std::atomic<int> mBackendsMade{0};
};
