// VXCamera.h - the library's object for one open camera: receive buffer and parser, the table
// of requests waiting for replies, the monitor thread, the camera lock and the callbacks.
// Transports derive from it and supply Initialize and the writing of whole frames.
#pragma once

#include "camera/PendingEntry.h"
#include "dispatch/StrayPackets.h"
#include "frame/CamMsgHeader.h"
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
    static constexpr int kReceiveBufferBytes = kCamReceiveBufferBytes; // one whole frame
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

    // ---- the camera's operations, in the order of the original interface ----
    // Results are teVXResult codes unless noted. Getters write their outputs only on success.
    virtual int WaitCompletion(int anLimitMs);
    // Image reads return at once; images arrive through the image callback. A null buffer
    // selects the default buffer. Caller buffers hold a full sensor (NumRows x NumCols elements).
    virtual int ReadCCDArea(void* apBuffer, unsigned short anFrames, unsigned short anClearCycles);
    virtual int ClearCCD(int anClearCycles, int anSecond);
    virtual int ReadCCDBinned(void* apBuffer, unsigned short* apAuxMax, unsigned short anFrames,
                              int anClearCycles);
    virtual int SetBinParam(const unsigned char* apCodes, int anBinSet);
    virtual int SetHorbinParam(const unsigned char* apCodes, int anBinSet);
    virtual int ReadCCDMaskBinned(void* apBuffer, unsigned short* apAuxMax, unsigned short anFrames,
                                  int anClearCycles);
    // The mask holds NumRows x NumCols bytes.
    virtual int SetBinMaskParam(const unsigned char* apMask, int anValue);
    virtual int GetCameraHardwareInfo(void* apBuffer, int* apSize);
    virtual int SetCameraHardwareInfo(const TVXCameraHardware* apRecord, int* apSize);
    virtual int GetNetworkConffig(tsNetworkConfig* apConfig);
    virtual int SetNetworkConfig(const tsNetworkConfig* apConfig);
    virtual int WriteDAC(int anChannel, int anValue, int anFlag);
    virtual int SetExposure(int anExposureMs);
    virtual int SetExposureEx(int anValue);
    virtual int GetExposure(int* apValue);
    virtual int GetExposureEx(long* apValue);
    virtual int SetShutterCloseDelay(int anOpenMs, int anCloseMs, int anActiveHigh);
    virtual int GetShutterParams(int* apOpenMs, int* apCloseMs, int* apActiveHigh);
    virtual int GetShutterDelay(int* apCloseMs);
    virtual int SetCCDArea(int anStartRow, int anStartCol, int anRows, int anCols);
    virtual int GetAreaEx(int* apMode, int* apCount, int* apStartRows, int* apStartCols, int* apRows,
                          int* apCols);
    virtual int SetAreaEx(int anCount, const int* apStartRows, const int* apStartCols, const int* apRows,
                          const int* apCols);
    virtual int SetCCDOffset(unsigned short anOffset, unsigned char anZeroMean);
    // The stored readout area; no camera traffic.
    virtual int GetCCDArea(int* apStartRow, int* apStartCol, int* apRows, int* apCols);
    virtual int GetBinParam(int anBinSet, void* apBuffer, int* apLength);
    virtual int GetHorBinParam(int anBinSet, void* apBuffer, int* apLength);
    virtual int GetBinMaskParam(unsigned char* apMask, int anUnused, int* apValue);
    virtual int SetCooling(int anOn);
    virtual int GetCoolParam(int* apOn);
    // Tenths of a degree from the last heartbeat; no camera traffic.
    virtual int GetCCDTemp(short* apTenths);
    virtual int GetBoardTemp(short* apTenths);
    virtual int CameraReset();
    virtual int Read32Data(int anAddress, int* apValue);
    virtual int Write32Data(int anAddress, int anValue);
    virtual int EngineeringCommand(int anCommand, void* apRecord);
    virtual void SetHeartBeatCallback(tfHeartBeatCallback apFn);
    virtual void SetErrorCallback(tfErrorCallback apFn);
    virtual void SetUserDefinedCallback(tfUserDefinedCallback apFn);
    virtual void SetImageDataCallback(tfImageDataCallback apFn);
    // The caller's whole frame: it sets length and message id, the header is filled here.
    virtual int SendUserDefined(void* apFrame);
    virtual int EnableFan(int anOn);
    virtual int SetShearingParams(int anEnable, int anRowWindow, int anColWindow, int anThreshold);
    virtual int SetImageInterval(int anIntervalMs);
    virtual int GetImageIntervals(int* apA, int* apB, int* apC, int* apD);
    virtual int SetCCDTargetTemp(float afDegrees);
    virtual int GetCCDTargetTemp(float* apDegrees);
    virtual int SetBinningSequence(const unsigned char* apVertical, const unsigned char* apHorizontal,
                                   unsigned char anCount);
    virtual int SetCCDImageMirroring(int anHorizontal, int anVertical);
    virtual int GetCCDImageMirroring(int* apHorizontal, int* apVertical);
    virtual int SetTestPattern(int anPattern, const unsigned short* apParams, int anCount);
    virtual int GetReadoutNoise(int* apFirst, int* apSecond);
    virtual int SendLoopbackData(tsLoopbackTest* apTest);
    virtual int AbortRead();
    virtual int SetShutterOverride(int anFirst, int anSecond);
    virtual int OverrideImageTimout(int anMs);
    virtual int SetTimingData(const void* apData, int anLength);
    virtual int GetTimingData(void* apBuffer, int* apSize);
    virtual int SetGPIO(int anPin, int anMode);
    virtual int SetTrigger(int anPin);
    virtual int GetTrigger(int* apPin);
    virtual int SetTriggerMode(int anMode, int anDelayMs, int anPolarity);
    virtual int GetTriggerMode(int* apMode, int* apDelayMs, int* apPolarity);
    // The pin-state mask, or -2 when busy or without a usable reply.
    virtual int GetGPIO();
    virtual int GetBinningSequence(unsigned char* apVertical, unsigned char* apHorizontal,
                                   unsigned char* apCount);
    virtual int GetGainConfig(int* apCount, float* apGains, int* apCurrentIndex);
    virtual int SetGain(int anGainIndex);
    virtual int SetPID(float afP, float afI, float afD);
    virtual int GetPID(float* apP, float* apI, float* apD);
    virtual int SetControlFlags(const unsigned char* apFlags);
    virtual int GetControlFlags(unsigned char* apFlags);
    virtual int CISSetShutterMode(int anMode);
    virtual int CISCalibration(int anOperation);
    virtual int CISSelectChannel(int anChannel);
    virtual int SetRecording(const tsRecordingParams* apParams, int anUnused);
    virtual int CISCalibrationState(int* apState);
    virtual int SetAutoTriggerReArm(int anEnable);
    virtual int GetAutoTriggerReArm(int* apEnable);
    virtual int SetSimpleBinning(int anA, int anB, float afC, float afD);
    virtual int GetSimpleBinning(int* apA, int* apB, float* apC, float* apD);
    virtual int GetParameter(int anId, void* apBuffer, int anLength);
    virtual int SetParameter(int anId, const void* apData, int anLength);
    // The core part of opening: reads the hardware record and makes the default buffer.
    virtual int Initialize();
    virtual int GetReadProgress(int* apFrame);
    // Fills the header (sequence number, sync, interface version) and writes the whole frame.
    // Frames of one camera are written one at a time. 0, or -1 when the transport fails.
    virtual int SendMessage(uint8_t* apFrame);

    // Arms the 8-bit image read (entry 29) into the buffer (null: the default buffer) for a
    // number of frames (0: continuous). No request goes out: the camera streams 8-bit images on
    // its own, and this only gives its packets somewhere to go.
    int ArmImageRead8(void* apBuffer, unsigned short anFrames);

    // ---- request tracking ----
    // Arms an entry for n more replies, with its destinations, under the camera lock, as the
    // entry's next generation. With an outcome record, the request's outcome goes there when it
    // ends (see WaitForOutcome). -1 when the entry is busy.
    int ArmRequest(int anEntry, int anCount, void* apDest1 = nullptr, void* apDest2 = nullptr,
                   intptr_t anDest3 = 0, tsRequestOutcome* apOutcome = nullptr);
    // Arms, sends and waits: 0, -1 busy (nothing sent) or unusable reply, -2 timed out. The
    // outcome is always this call's own, whatever requests of the kind follow it.
    int SendAndWait(uint8_t* apFrame, int anEntry, void* apDest1, void* apDest2, int anCount = 1,
                    intptr_t anDest3 = 0);
    // Waits until the request armed with this record has ended: 0 answered, -1 unusable reply,
    // -2 timed out.
    int WaitForOutcome(const tsRequestOutcome& arOutcome);
    // Waits until the entry has all its replies and reads its state. Only for a request armed
    // without an outcome record by a caller that is the only user of its kind: another thread
    // arming the kind in between would make this read that request's state.
    int WaitForEntry(int anEntry);
    // Ends a request whose frame never left, unless it has ended (and its kind been armed again)
    // already.
    void CancelRequest(int anEntry, uint32_t anGeneration);
    // Sum of outstanding replies over every entry (logs each busy entry at level 21).
    int PendingRequests();
    int EnableNoOps(int anPeriodMs, int anCount);

    // ---- received frames ----
    // Feeds received bytes to the parser; called by the transport's receive thread.
    int ReceiveBytes(const void* apData, int anLength);
    // Drops a half-received frame and searches for the next sync word: a transport calls it when
    // it starts reading a new connection.
    void RestartFraming();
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
    int ImagesReceived() const { return mImagesReceived; }
    // Frames and image packets refused as malformed (bad header, too short, out of range,
    // no buffer to take them).
    int DroppedFrames() const { return mDroppedFrames; }
    // True on the thread that is dispatching this camera's frames (inside a callback).
    bool InOwnCallback() const;

protected:
    // Sends the first anBytes of a hardware record; the send result (0, or -1 when not written).
    int SendHardwareRecord(const TVXCameraHardware* apRecord, int anBytes);
    // Image packet kinds, each with its own read entry and buffer.
    enum teImageKind : int
    {
        kImage16 = 0, // 0x66, area reads
        kImage32 = 1, // 0x67, binned and mask-binned reads
        kImage8 = 2,  // 0x88
        kImageKindCount = 3
    };
    // Elements per column and row of a read's buffer, fixed when the read starts.
    struct tsImageShape
    {
        int Rows = 0;
        int Cols = 0;
    };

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

    // Rows and columns of the hardware record that Initialize read.
    tsImageShape SensorShape() const;
    // "tcVXCamera::<name> Entered" at level 4.
    void LogEntered(const char* acName) const;
    // Takes a hardware record as the camera's own: stored area, default buffer and its shape.
    int AdoptHardware(const TVXCameraHardware& arHardware);
    // Arms an image read of a kind into the buffer (null: default) for a frame count. -1 busy.
    // The read's generation goes to apGeneration.
    int StartImageRead(int anKind, void* apBuffer, unsigned short anFrames, unsigned short* apAuxMax,
                       bool abResetAuxMax, uint32_t* apGeneration = nullptr);
    // Undoes the arming of a read whose request could not be sent.
    void CancelImageRead(int anKind, uint32_t anGeneration);
    // Sends a binned or mask-binned read request (frames, clear cycles); un-arms the read (of that
    // generation) when the request cannot be sent.
    int SendBinnedRead(uint32_t anMsgId, int anPayloadBytes, unsigned short anFrames, int anClearCycles,
                       uint32_t anGeneration);
    // The image entries of a kind: entry index, its frame and detaches on abort.
    static int ImageEntry(int anKind);

    // ---- dispatch (camera lock held); each returns true when it completed a pending entry ----
    bool DispatchFrame(uint32_t anId, const uint8_t* apFrame);
    bool HandleFixedReply(uint32_t anId, const uint8_t* apPayload, int anPayloadBytes);
    bool HandleExposureReply(const uint8_t* apPayload, int anPayloadBytes);
    bool HandleBinSetReply(int anEntry, const uint8_t* apPayload, int anPayloadBytes);
    bool HandleHardwareReply(const uint8_t* apPayload, int anPayloadBytes);
    bool HandleLoopbackReply(const uint8_t* apPayload, int anPayloadBytes);
    bool HandleBinMaskReply(const uint8_t* apPayload, int anPayloadBytes);
    bool HandleParameterReply(const uint8_t* apPayload, int anPayloadBytes);
    void HandleHeartBeat(const uint8_t* apPayload, int anPayloadBytes);
    void HandleCameraError(const uint8_t* apPayload, int anPayloadBytes);
    void HandleUserDefined(const uint8_t* apFrame, int anPayloadBytes);
    bool HandleImagePacket(int anKind, const uint8_t* apFrame);
    // Place one image packet (16-bit, 32-bit, 8-bit) into the read's buffer.
    // True when the packet completed its read's pending entry.
    bool CompileMessage16(const uint8_t* apFrame, uint8_t* apBuffer);
    bool CompileMessage(const uint8_t* apFrame, uint8_t* apBuffer);
    bool CompileMessage8(const uint8_t* apFrame, uint8_t* apBuffer);
    bool PlaceImagePacket(int anKind, const uint8_t* apFrame, uint8_t* apBuffer);
    // The last packet of an image: running maximum, completion, the image callback, next frame.
    bool FinishImage(int anKind, const uint8_t* apPayload, uint8_t* apBuffer);
    // Counts one reply for the entry: true when it was pending.
    bool CompleteEntry(int anEntry);
    // A reply that cannot be used ends the whole request as a failure.
    bool FailEntry(int anEntry);
    // Logs and counts a frame or packet that is refused.
    void DropFrame(uint32_t anId, const char* acWhy);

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

    // The shape of the default buffer, and of each read's buffer (camera lock).
    tsImageShape mDefaultShape;
    tsImageShape mImageShape[kImageKindCount];
    std::atomic<int> mDroppedFrames{0};
    // Packets that find no image under way, by kind (camera lock).
    tcStrayPackets mStrayPackets[kImageKindCount];

    // Frames are built and written one at a time: the sequence number and the write share this lock.
    std::mutex mSendLock;
    // Waiters sleep here between polls; a completed or timed-out entry wakes them.
    std::mutex mWaitLock;
    std::condition_variable mWaitCv;
};
