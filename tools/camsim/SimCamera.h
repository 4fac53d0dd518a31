// SimCamera.h - the simulated camera: the camera's side of the wire, bytes in and bytes out.
// Request frames fed to Receive are recorded and answered as a camera would; Advance moves the
// camera's clock, which paces heartbeats, keep-alives, image streams and delayed replies. Output
// goes to the output callback, or collects for TakeOutput when none is set. What differs between
// kinds of sensor (image content, registers, cooling) it asks its sensor for (SimSensor.h; the CCD
// sensor unless the config names another). Transport-agnostic: a transport feeds Receive and
// writes out what the callback hands it. Thread-safe; the output
// callback runs without the camera's lock held, one delivery at a time, in sending order, and may
// call back into the camera (what that sends follows the current delivery). While one thread is
// delivering, output made on another thread is delivered by the first, so such a call may return
// before its output has gone out.
#pragma once

#include "SimCameraConfig.h"
#include "SimFaults.h"
#include "SimImageStream.h"
#include "SimOutput.h"
#include "SimPacketHold.h"
#include "SimReceivedFrame.h"
#include "SimSensor.h"
#include "SimState.h"

#include "frame/CamParser.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

// Received frames kept for assertions; older ones are dropped beyond this.
constexpr size_t kSimMaxRecordedFrames = 65536;

class tcSimCamera
{
  public:
    using tfOutput = std::function<void(const uint8_t* apData, size_t anBytes)>;

    explicit tcSimCamera(const tsSimCameraConfig& arConfig = tsSimCameraConfig());
    ~tcSimCamera();
    tcSimCamera(const tcSimCamera&) = delete;
    tcSimCamera& operator=(const tcSimCamera&) = delete;

    // Output: with a callback, every byte goes to it; without one, bytes collect for TakeOutput.
    void SetOutput(tfOutput afOutput);
    std::vector<uint8_t> TakeOutput();

    // Feeds bytes from the library, in chunks of any size.
    void Receive(const void* apData, size_t anBytes);
    // Moves the camera's clock on. Events fall due in time order; images come at the pace the
    // exposure, the frame interval and the frame period set (SimPacing.h), and a read without a
    // capture cycle sends one whole image per call.
    void Advance(uint32_t anElapsedMs);
    uint64_t NowMs() const;

    std::vector<tsSimReceivedFrame> ReceivedFrames() const;
    size_t ReceivedCount(uint32_t anMsgId) const;
    void ClearReceived();

    tsSimState State() const;
    // Changes the state under the camera's lock; the function must not call back into the camera.
    // A changed heartbeat period restarts the heartbeat clock from now.
    void UpdateState(const std::function<void(tsSimState&)>& afChange);

    tsSimFaults Faults() const;
    // Also restarts the chunk sizes from the seed.
    void SetFaults(const tsSimFaults& arFaults);
    void AddReplyFault(const tsSimReplyFault& arFault);
    void ClearReplyFaults();

    bool StreamActive() const;
    uint32_t KeepAlivesLeft() const;

    // Messages the camera sends on its own.
    // Error message 0x75: code, sub-code, text; abTerminated false leaves the NUL out.
    void SendErrorMessage(uint8_t anCode, uint8_t anSubCode, const std::string& acText,
                          bool abTerminated = true);
    // A user-defined message: ids from 0xC0 (24-bit), payloads a frame can hold; false otherwise.
    bool SendUserDefined(uint32_t anMsgId, const std::vector<uint8_t>& arPayload);
    // Any frame at all (unknown ids, replies nobody asked for); false for ids above 24 bits or
    // payloads the length field cannot state.
    bool SendFrame(uint32_t anMsgId, const std::vector<uint8_t>& arPayload);
    // One 8-bit image (packets 0x88) of the stored area, at once, last-image flag set; false when
    // the area is empty.
    bool Stream8BitImage();
    // Bytes outside any frame, which never form a sync word among themselves.
    void SendStrayBytes(size_t anCount);

    // The packet hold (SimPacketHold.h): anPackets > 0 stops every later image of a read after its
    // anPackets-th packet and keeps the rest; 0 sends images whole again. While packets are kept,
    // the read sends no further image; heartbeats and replies go on. An abort or a new read
    // forgets them.
    void HoldImagePackets(uint16_t anPackets);
    // Sends the kept packets, then the read goes on; the hold stays set for the next image.
    // Returns how many were sent.
    size_t ReleaseHeldPackets();
    size_t HeldPacketCount() const;

  private:
    static void OnParsedFrame(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser);
    void OnFrame(int anCode, const uint8_t* apFrame, int anFrameLength);
    void Record(const tsSimReceivedFrame& arFrame);
    void HandleRequest(uint32_t anMsgId, const uint8_t* apPayload, size_t anPayloadBytes);
    void StartAreaRead(const uint8_t* apPayload);
    void StartBinnedRead(uint16_t anFrames);
    void AbortRead();
    void EnableKeepAlives(uint32_t anCount, uint32_t anPeriodMs);
    void AnswerLoopback(const uint8_t* apPayload, size_t anPayloadBytes);
    void ReadRegister(uint32_t anAddress);
    // An error message (0x75), with the lock held.
    void QueueErrorMessage(uint8_t anCode, uint8_t anSubCode, const std::string& acText, bool abTerminated);

    // Clock, with the lock held.
    uint64_t NextEventMs() const;
    void RunDueEvents();
    void SendNextImage();
    void SendHeartbeat();

    void SendImagePackets(const std::vector<tsSimFrame>& arPackets, size_t anLimit);
    // A read runs and no kept packets wait: its next image goes out when due.
    bool ReadSendsImages() const;
    // Hands the ready bytes to the callback or the output queue. Call without the lock held.
    void Flush();
    // Output chunk sizes for anBytes, with the lock held.
    std::vector<size_t> ChunkSizes(size_t anBytes);

    mutable std::mutex mLock;
    tcCamParser mParser;
    const std::shared_ptr<const tcSimSensor> mpSensor;
    tsSimState mState;
    tsSimFaults mFaults;
    tcSimOutput mOutput;
    tcSimImageStream mStream;
    tcSimPacketHold mHold;
    std::deque<tsSimReceivedFrame> mcReceived;
    uint64_t mnNowMs = 0;
    uint64_t mnNextHeartbeatMs = 0;
    uint32_t mnKeepAlivesLeft = 0;
    uint32_t mnKeepAlivePeriodMs = 0;
    uint64_t mnNextKeepAliveMs = 0;
    uint32_t mn8BitImages = 0;
    std::mt19937 mChunkRandom;
    tfOutput mfOutput;
    std::vector<uint8_t> mcOutputQueue;
    bool mbDelivering = false; // one delivery at a time keeps the bytes in order
};
