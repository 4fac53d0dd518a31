// LoopCamera.h - a camera over an in-process transport: records every frame the camera writes,
// and feeds replies to the parser from its own receive thread, as a real transport does. For tests
// of interleavings it can also answer on the writing thread and run a step of the test there,
// before the writer goes on to wait.
#pragma once

#include "FrameBytes.h"
#include "camera/VXCamera.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class tcLoopCamera : public tcVXCamera
{
public:
    // Answers one written frame with the byte chunks to feed back (possibly none).
    using tfResponder = std::function<std::vector<tmBytes>(const tmBytes& arFrame)>;
    // Runs on the writing thread once a frame is written (and answered, with inline replies).
    using tfAfterWrite = std::function<void(const tmBytes& arFrame)>;
    // Runs on the receive thread once a chunk of received bytes has been dispatched.
    using tfAfterFeed = std::function<void(const tmBytes& arChunk)>;

    tcLoopCamera();
    ~tcLoopCamera() override;

    void SetResponder(tfResponder afResponder);
    // Makes every write fail, as a broken connection would.
    void SetWriteFails(bool abFails);
    // Replies are dispatched on the writing thread before the write returns, as from a camera that
    // answers before the sender starts to wait; otherwise they go to the receive thread.
    void SetInlineReplies(bool abInline);
    void SetAfterWrite(tfAfterWrite afAfterWrite);
    void SetAfterFeed(tfAfterFeed afAfterFeed);
    // Queues bytes for the receive thread.
    void Inject(const tmBytes& arBytes);
    // Waits until the receive thread has fed everything queued so far.
    void Drain();

    std::vector<tmBytes> Written() const;
    size_t WrittenCount(uint32_t anMsgId) const;
    void ClearWritten();

protected:
    int WriteFrame(const uint8_t* apFrame, int anLength) override;

private:
    void ReceiveLoop();

    mutable std::mutex mLock;
    std::condition_variable mWake;
    std::vector<tmBytes> mWritten;
    std::deque<tmBytes> mIncoming;
    bool mFeeding = false;
    bool mStop = false;
    bool mWriteFails = false;
    bool mInlineReplies = false;
    tfResponder mfResponder;
    tfAfterWrite mfAfterWrite;
    tfAfterFeed mfAfterFeed;
    std::thread mReceiveThread;
};

// A hardware record with the given sensor size and model text.
TVXCameraHardware MakeHardware(uint16_t anRows, uint16_t anCols, const char* acModel = "SIM-1024");
// A responder that answers the hardware request (0x34) with the record.
tcLoopCamera::tfResponder HardwareResponder(const TVXCameraHardware& arHardware);
