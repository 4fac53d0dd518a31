// LoopCamera.h - a camera over an in-process transport: records every frame the camera writes,
// and feeds replies to the parser from its own receive thread, as a real transport does.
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

    tcLoopCamera();
    ~tcLoopCamera() override;

    void SetResponder(tfResponder afResponder);
    // Makes every write fail, as a broken connection would.
    void SetWriteFails(bool abFails);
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
    tfResponder mfResponder;
    std::thread mReceiveThread;
};

// A hardware record with the given sensor size and model text.
TVXCameraHardware MakeHardware(uint16_t anRows, uint16_t anCols, const char* acModel = "SIM-1024");
// A responder that answers the hardware request (0x34) with the record.
tcLoopCamera::tfResponder HardwareResponder(const TVXCameraHardware& arHardware);
