// LoopCamera.cpp - in-process transport for camera tests.
#include "LoopCamera.h"

#include <cstring>

namespace
{
// The request HardwareResponder answers, and the id it gives the reply frame.
constexpr uint32_t kMsgGetHardwareInfo = 0x34;
constexpr uint32_t kMsgHardwareReply = 0x64;
} // namespace

tcLoopCamera::tcLoopCamera()
{
    // The receive thread starts right away and sleeps on mWake until bytes are injected or the
    // destructor sets mStop.
    mReceiveThread = std::thread([this] { ReceiveLoop(); });
}

tcLoopCamera::~tcLoopCamera()
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        // mStop is set under the lock so the loop's wait predicate cannot miss it. The thread is
        // joined before StopMonitor is called, so no bytes are fed during the rest of teardown.
        mStop = true;
    }
    mWake.notify_all();
    mReceiveThread.join();
    StopMonitor();
}

void tcLoopCamera::SetResponder(tfResponder afResponder)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mfResponder = std::move(afResponder);
}

void tcLoopCamera::SetWriteFails(bool abFails)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mWriteFails = abFails;
}

void tcLoopCamera::SetInlineReplies(bool abInline)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mInlineReplies = abInline;
}

void tcLoopCamera::SetAfterWrite(tfAfterWrite afAfterWrite)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mfAfterWrite = std::move(afAfterWrite);
}

void tcLoopCamera::SetAfterFeed(tfAfterFeed afAfterFeed)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mfAfterFeed = std::move(afAfterFeed);
}

void tcLoopCamera::Inject(const tmBytes& arBytes)
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        // Each injected vector is fed in one ReceiveBytes call, so a test can split a frame across
        // chunks to exercise the parser.
        mIncoming.push_back(arBytes);
    }
    mWake.notify_all();
}

void tcLoopCamera::Drain()
{
    std::unique_lock<std::mutex> lcLock(mLock);
    // Needs both an empty queue and no chunk in flight. The loop pops a chunk before feeding it,
    // and mFeeding covers that gap.
    mWake.wait(lcLock, [this] { return mIncoming.empty() && !mFeeding; });
}

std::vector<tmBytes> tcLoopCamera::Written() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mWritten;
}

size_t tcLoopCamera::WrittenCount(uint32_t anMsgId) const
{
    size_t lnCount = 0;
    for (const tmBytes& lrFrame : Written())
        if (FrameId(lrFrame) == anMsgId) ++lnCount;
    return lnCount;
}

void tcLoopCamera::ClearWritten()
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mWritten.clear();
}

int tcLoopCamera::WriteFrame(const uint8_t* apFrame, int anLength)
{
    tmBytes lcFrame(apFrame, apFrame + anLength);
    tfResponder lfResponder;
    tfAfterWrite lfAfterWrite;
    bool lbInline = false;
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        // A failing write returns -1 before recording anything, so Written() holds only writes
        // that succeeded.
        if (mWriteFails) return -1;
        mWritten.push_back(lcFrame);
        // The hooks and the flag are copied under the lock and called outside it, so a responder
        // or hook may call Inject or the setters without deadlock.
        lfResponder = mfResponder;
        lfAfterWrite = mfAfterWrite;
        lbInline = mInlineReplies;
    }
    if (lfResponder)
        for (const tmBytes& lrReply : lfResponder(lcFrame))
        {
            // Inline replies are parsed on this thread before WriteFrame returns. Otherwise they
            // are queued for the receive thread, in order.
            if (lbInline)
                ReceiveBytes(lrReply.data(), static_cast<int>(lrReply.size()));
            else
                Inject(lrReply);
        }
    if (lfAfterWrite) lfAfterWrite(lcFrame);
    return 0;
}

void tcLoopCamera::ReceiveLoop()
{
    std::unique_lock<std::mutex> lcLock(mLock);
    for (;;)
    {
        mWake.wait(lcLock, [this] { return mStop || !mIncoming.empty(); });
        // Stopping wins over queued bytes, so anything still queued at destruction is dropped
        // unfed.
        if (mStop) return;
        tmBytes lcChunk = std::move(mIncoming.front());
        mIncoming.pop_front();
        mFeeding = true;
        const tfAfterFeed lfAfterFeed = mfAfterFeed;
        // The lock is released while feeding, so parser callbacks and the after-feed hook may call
        // back into this object.
        lcLock.unlock();
        ReceiveBytes(lcChunk.data(), static_cast<int>(lcChunk.size()));
        if (lfAfterFeed) lfAfterFeed(lcChunk);
        lcLock.lock();
        mFeeding = false;
        // Wakes Drain now that mFeeding is false again.
        mWake.notify_all();
    }
}

TVXCameraHardware MakeHardware(uint16_t anRows, uint16_t anCols, const char* acModel)
{
    TVXCameraHardware lsHardware{};
    // The record is value-initialised and strncpy copies at most size−1 bytes, so a long model
    // text is cut but stays terminated.
    strncpy(lsHardware.ModelNumber, acModel, sizeof lsHardware.ModelNumber - 1);
    lsHardware.SerialNumber = 1234;
    strncpy(lsHardware.Manufacturer, "Varnholt", sizeof lsHardware.Manufacturer - 1);
    lsHardware.NumRows = anRows;
    lsHardware.NumCols = anCols;
    return lsHardware;
}

tcLoopCamera::tfResponder HardwareResponder(const TVXCameraHardware& arHardware)
{
    return [arHardware](const tmBytes& arFrame) -> std::vector<tmBytes> {
        if (FrameId(arFrame) != kMsgGetHardwareInfo) return {};
        // The payload is the record's raw in-memory bytes, so its layout and byte order are those
        // of this build. Every other request gets no reply.
        const uint8_t* lpBytes = reinterpret_cast<const uint8_t*>(&arHardware);
        return {MakeFrame(kMsgHardwareReply, tmBytes(lpBytes, lpBytes + sizeof arHardware))};
    };
}
