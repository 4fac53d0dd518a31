// VXCamera.h - the library's object for one open camera: receive buffer and parser, the table
// of requests waiting for replies, the monitor thread, the camera lock and the callbacks.
// Transports derive from it and supply Initialize and the writing of whole frames.
#pragma once

#include "camera/PendingEntry.h"
#include "vxtypes.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class tcCamParser;
class tcConfiguration;
class tcLog;

class tcVXCamera
{
public:
    static constexpr int kReceiveBufferBytes = 16416;
    static constexpr int kHardwareRecordBytes = static_cast<int>(sizeof(TVXCameraHardware));
    static constexpr int kMonitorTickMs = 100;
    static constexpr int kSendWaitPollMs = 50;
    static constexpr int kWaitCompletionPollMs = 20;
    static constexpr int kKeepAliveRenewMs = 500;
    static constexpr int kUnknownPackets = -1;
    // Sensors that report this many rows or columns get no default buffer.
    static constexpr uint16_t kNoSensorSize = 0xFFFF;

    tcVXCamera();
    virtual ~tcVXCamera();
    tcVXCamera(const tcVXCamera&) = delete;
    tcVXCamera& operator=(const tcVXCamera&) = delete;

    // ---- request tracking ----
    virtual int WaitCompletion(int anLimitMs);
    // Arms an entry for n more replies, with its destinations, under the camera lock.
    // -1 when the entry is busy.
    int ArmRequest(int anEntry, int anCount, void* apDest1 = nullptr, void* apDest2 = nullptr,
                   intptr_t anDest3 = 0);
    // Arms, sends and waits: 0, -1 busy (nothing sent), -2 timed out.
    int SendAndWait(uint8_t* apFrame, int anEntry, void* apDest1, void* apDest2, int anCount = 1);
    // Waits until the entry has all its replies: 0 answered, -2 timed out.
    int WaitForEntry(int anEntry);
    // Sum of outstanding replies over every entry (logs each busy entry at level 21).
    int PendingRequests();
    virtual int GetReadProgress(int* apFrame);
    virtual int OverrideImageTimout(int anMs);
    int EnableNoOps(int anPeriodMs, int anCount);

    // ---- commands the core itself needs ----
    virtual int AbortRead();
    virtual int GetCameraHardwareInfo(void* apBuffer, int* apSize);

    // ---- life cycle ----
    // The core part of opening: reads the hardware record and makes the default buffer.
    virtual int Initialize();
    // Fills the header (sequence number, sync, interface version) and writes the whole frame.
    // Frames of one camera are written one at a time. 0, or -1 when the transport fails.
    virtual int SendMessage(uint8_t* apFrame);

    // ---- received frames ----
    // Feeds received bytes to the parser; called by the transport's receive thread.
    int ReceiveBytes(const void* apData, int anLength);
    // One frame cut by the parser; runs on the receive thread inside the parser lock.
    void CallBackParser(uint8_t* apFrame, bool abChecksumGood);

    // ---- accessors ----
    int Handle() const { return mHandle; }
    tcLog& Log() const { return *mpLog; }
    tcCamParser& Parser() { return *mpParser; }
    const TVXCameraHardware& HardwareRecord() const { return mHardware; }
    tsPendingEntry& Entry(int anEntry) { return mEntries[anEntry]; }
    int ExposureMs() const { return mExposureMs; }
    int KeepAliveRemainingMs() const { return mKeepAliveRemainingMs; }
    bool MonitorRunning() const { return mMonitorRunning; }
    // True on the thread that is dispatching this camera's frames (inside a callback).
    bool InOwnCallback() const;

    void SetHeartBeatCallback(tfHeartBeatCallback apFn);
    void SetErrorCallback(tfErrorCallback apFn);
    void SetUserDefinedCallback(tfUserDefinedCallback apFn);
    void SetImageDataCallback(tfImageDataCallback apFn);

protected:
    // Writes one whole frame to the transport: 0, or -1 on failure.
    virtual int WriteFrame(const uint8_t* apFrame, int anLength) = 0;
    // Stops the monitor thread; transports call it from their destructor after their own
    // threads have stopped, so no tick runs against a half-destroyed object.
    void StopMonitor();
    // Wakes every caller waiting for a reply.
    void NotifyWaiters();
    // Time-out of an image read at arming.
    int ImageArmTimeoutMs() const;

    static void ParserCallback(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser);
    void MonitorStack();
    void TimeOutEntry(int anEntry);

    // Order of the members follows the original object; comments say what guards what.
    std::unique_ptr<uint8_t[]> mpReceiveBuffer;
    std::unique_ptr<tcCamParser> mpParser;
    std::vector<uint8_t> mDefaultBuffer; // NumRows x NumCols x 4 bytes, or empty
    tsPendingEntry mEntries[kPendingEntryCount];

    // Callbacks: set from any thread, read on the receive thread.
    std::atomic<tfHeartBeatCallback> mpHeartBeatCallback{nullptr};
    std::atomic<tfErrorCallback> mpErrorCallback{nullptr};
    std::atomic<tfUserDefinedCallback> mpUserDefinedCallback{nullptr};
    std::atomic<tfImageDataCallback> mpImageCallback{nullptr};

    TVXCameraHardware mLastHardware{}; // copied from every hardware reply (camera lock)
    int mHandle = -1;
    tcLog* mpLog = nullptr;
    bool mOwnsLog = false;

    std::thread mMonitorThread;
    std::atomic<bool> mStopMonitor{false};
    std::atomic<bool> mMonitorRunning{false};
    std::mutex mMonitorLock; // guards the monitor's sleep, so a stop wakes it at once
    std::condition_variable mMonitorWake;

    std::atomic<int> mPacketsPerImage16{kUnknownPackets}; // 16-bit and 8-bit images
    std::atomic<int> mPacketsPerImage32{kUnknownPackets};
    std::atomic<int> mPacketsReceived{0};

    tcConfiguration* mpConfiguration = nullptr;
    // The camera lock: re-entrant, taken after the parser lock when both are held.
    mutable std::recursive_mutex mCameraLock;

    std::atomic<int> mExposureMs{1};
    std::atomic<int> mFrameSeqNo{0};
    std::atomic<int> mImagesReceived{0};
    int mAreaStartRow = 0; // stored readout area (camera lock)
    int mAreaStartCol = 0;
    int mAreaRows = 2;
    int mAreaCols = 1024;
    std::atomic<int> mImageTimeoutOverride{0};
    std::atomic<int16_t> mLastSensorTemp{0};
    std::atomic<int16_t> mLastBoardTemp{0};
    std::atomic<int> mKeepAliveCount{0};
    std::atomic<int> mKeepAlivePeriodMs{0};
    std::atomic<int> mKeepAliveRemainingMs{0};
    TVXCameraHardware mHardware{}; // read by Initialize

    // Frames are built and written one at a time: the sequence number and the write share this lock.
    std::mutex mSendLock;
    // Waiters sleep here between polls; a completed or timed-out entry wakes them.
    std::mutex mWaitLock;
    std::condition_variable mWaitCv;
};
