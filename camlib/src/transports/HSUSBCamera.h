// HSUSBCamera.h - a camera on high-speed USB: requests as bulk-out transfers, replies and image
// packets from bulk-in transfers that a receive thread feeds to the parser.
#pragma once

#include "camera/VXCamera.h"
#include "usb/UsbBackend.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class tcVXCamera_HSUSB : public tcVXCamera
{
public:
    // Bulk-in transfers of the receive thread: a stop is noticed within one time-out.
    static constexpr int kReceiveChunkBytes = 4096;
    static constexpr int kReceiveTimeoutMs = 100;
    // After a failed transfer (an unplugged device fails at once) the receive thread waits this
    // long before the next one, so a gone device does not spin it.
    static constexpr int kReceiveErrorPauseMs = 250;
    // The start-up drain of stale input: reads go on while each brings more than the threshold,
    // but never more reads nor longer than the limits, so a camera still streaming cannot hold
    // the open.
    static constexpr int kDrainReadBytes = 1024;
    static constexpr int kDrainTimeoutMs = 200;
    static constexpr int kDrainMoreThanBytes = 100;
    static constexpr int kDrainMaxReads = 64;
    static constexpr int kDrainLimitMs = 1000;
    // Sending: a frame gets at most this many failed transfers; more than the tolerated number
    // fails the send even when the frame was completed.
    static constexpr int kSendMaxFailures = 5;
    static constexpr int kSendToleratedFailures = 3;
    static constexpr int kBulkOutTimeoutMs = 1000;
    // Keep-alive messages the camera is asked for: one per period, this many per request.
    static constexpr int kNoOpPeriodMs = 100;
    static constexpr int kNoOpCount = 100;

    // Opens the device at the index (none other); Initialize reports when that failed.
    explicit tcVXCamera_HSUSB(int anDeviceIndex);
    ~tcVXCamera_HSUSB() override;

    // Device open with a bulk IN and a bulk OUT endpoint, receive thread running, hardware record
    // read: VXRC_OK; otherwise VXRC_FAILED (the caller then destroys the object).
    int Initialize() override;

protected:
    int WriteFrame(const uint8_t* apFrame, int anLength) override;

private:
    // Finds the first bulk IN and the first bulk OUT endpoint and takes the interface.
    bool PrepareEndpoints();
    // Reads and drops what the camera still had queued from an earlier connection.
    void DrainStaleInput();
    void MonitorThread();
    // Waits up to anMs; false when a stop arrived.
    bool PauseUnlessStopped(int anMs);
    void StopReceiveThread();

    // The device goes before the backend that opened it.
    std::unique_ptr<tcUsbBackend> mpBackend;
    std::unique_ptr<tcUsbDevice> mpDevice;
    int mDeviceIndex;
    uint8_t mInEndpoint = 0;
    uint8_t mOutEndpoint = 0;
    // Set by Initialize before any thread sends; frames are written only once it is.
    std::atomic<bool> mEndpointsReady{false};

    std::thread mReceiveThread;
    std::atomic<bool> mStop{false};
    std::mutex mStopLock; // guards the receive thread's pause, so a stop ends it at once
    std::condition_variable mStopWake;
};
