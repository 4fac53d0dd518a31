// The TCP camera under concurrent use: senders on several threads never interleave frames on the
// connection, sends racing with lost connections never leave a frame split across or inside a
// stream, and closing while frames arrive stops the receive thread cleanly.
#include "ConcurrentSenders.h"
#include "LoopCamera.h"
#include "ProcessStats.h"
#include "WaitUntil.h"
#include "TcpPeer.h"
#include "camera/RequestFrame.h"
#include "frame/CamMsgHeader.h"
#include "transports/EthernetCamera.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono;

bool PayloadMatchesId(const uint8_t* apFrame)
{
    const uint8_t lnByte = static_cast<uint8_t>(GetCamMsgId(apFrame));
    for (int lnIndex = 0; lnIndex < GetCamMsgLength(apFrame); ++lnIndex)
        if (apFrame[kCamHeaderBytes + lnIndex] != lnByte) return false;
    return true;
}

// Walks one connection's bytes: whole frames from the first byte, each intact, and at most the
// start of one frame at the very end. Answers the number of whole frames, or -1.
int CheckStream(const tmBytes& arStream)
{
    size_t lnAt = 0;
    int lnFrames = 0;
    while (arStream.size() - lnAt >= static_cast<size_t>(kCamHeaderBytes))
    {
        const uint8_t* lpFrame = arStream.data() + lnAt;
        if (GetCamMsgSync(lpFrame) != kCamSyncWord) return -1;
        const size_t lnBytes = kCamHeaderBytes + GetCamMsgLength(lpFrame);
        if (arStream.size() - lnAt < lnBytes) return lnFrames; // the tail: part of one frame
        if (GetCamMsgId(lpFrame) >= kMsgFirstSender && !PayloadMatchesId(lpFrame)) return -1;
        lnAt += lnBytes;
        ++lnFrames;
    }
    // A tail shorter than a header still has to begin like one.
    const size_t lnTail = arStream.size() - lnAt;
    if (lnTail >= 2 && GetCamMsgSync(arStream.data() + lnAt) != kCamSyncWord) return -1;
    if (lnTail == 1 && arStream[lnAt] != static_cast<uint8_t>(kCamSyncWord)) return -1;
    return lnFrames;
}

class EthernetConcurrency : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mPeer.Listening());
        mPeer.SetResponder(HardwareResponder(MakeHardware(16, 16)));
        mThreadsBefore = ThreadCount();
        mpCamera = std::make_unique<tcVXCamera_Ethernet>("127.0.0.1", mPeer.Port());
        ASSERT_EQ(mpCamera->Initialize(), VXRC_OK);
    }

    tcTcpPeer mPeer;
    std::unique_ptr<tcVXCamera_Ethernet> mpCamera;
    int mThreadsBefore = 0;
};
} // namespace

TEST_F(EthernetConcurrency, FramesOfManySendersArriveWholeInSequenceOrder)
{
    constexpr int kThreads = 6;
    constexpr int kFramesPerThread = 40;
    const size_t lnStreamBefore = mPeer.Streams()[0].size();
    const size_t lnFramesBefore = mPeer.Frames().size();

    EXPECT_EQ(SendFromThreads(*mpCamera, kThreads, kFramesPerThread, kMsgFirstSender), 0);

    const size_t lnTotal = lnFramesBefore + kThreads * kFramesPerThread;
    ASSERT_TRUE(mPeer.WaitUntil([&] { return mPeer.Frames().size() >= lnTotal; }, kSettleLimit));
    const std::vector<tmBytes> lcFrames = mPeer.Frames();
    ASSERT_EQ(lcFrames.size(), lnTotal);
    size_t lnExpectedBytes = 0;
    for (size_t lnIndex = lnFramesBefore; lnIndex < lcFrames.size(); ++lnIndex)
    {
        const tmBytes& lrFrame = lcFrames[lnIndex];
        EXPECT_TRUE(PayloadMatchesId(lrFrame.data()));
        EXPECT_EQ(GetCamMsgLength(lrFrame.data()), SenderPayloadBytes(FrameId(lrFrame) - kMsgFirstSender));
        // Header and write happen together: wire order is sequence order.
        EXPECT_EQ(FrameSeqNo(lrFrame), static_cast<uint8_t>(FrameSeqNo(lcFrames[lnIndex - 1]) + 1));
        lnExpectedBytes += lrFrame.size();
    }
    for (int lnThread = 0; lnThread < kThreads; ++lnThread)
        EXPECT_EQ(mPeer.FrameCount(kMsgFirstSender + lnThread), static_cast<size_t>(kFramesPerThread));
    EXPECT_EQ(mPeer.Streams()[0].size() - lnStreamBefore, lnExpectedBytes);
}

TEST_F(EthernetConcurrency, SendsRacingLostConnectionsNeverSplitFrames)
{
    constexpr int kThreads = 4;
    constexpr int kFramesPerThread = 300;
    constexpr int kDrops = 5;
    std::atomic<bool> lbSending{true};
    std::vector<std::thread> lcThreads;
    for (int lnThread = 0; lnThread < kThreads; ++lnThread)
        lcThreads.emplace_back(
            [&, lnThread]
            {
                for (int lnFrame = 0; lnFrame < kFramesPerThread && lbSending; ++lnFrame)
                {
                    tcRequestFrame lcFrame =
                        PatternFrame(kMsgFirstSender + lnThread, (lnFrame * 997 + lnThread) % 8192);
                    if (mpCamera->SendMessage(lcFrame.Data()) != VXRC_OK)
                        std::this_thread::sleep_for(milliseconds(1));
                }
            });
    for (int lnDrop = 0; lnDrop < kDrops; ++lnDrop)
    {
        std::this_thread::sleep_for(milliseconds(20));
        mPeer.DropConnection();
        ASSERT_TRUE(mPeer.WaitForConnections(2 + lnDrop, kSettleLimit));
    }
    lbSending = false;
    for (std::thread& lrThread : lcThreads)
        lrThread.join();

    // One more frame once the last connection is in use, then every stream is complete.
    ASSERT_TRUE(mPeer.WaitUntil(
        [&] { return mpCamera->SendMessage(PatternFrame(kMsgFirstSender + 9, 5).Data()) == VXRC_OK; },
        kSettleLimit));
    ASSERT_TRUE(mPeer.WaitForFrames(kMsgFirstSender + 9, 1, kSettleLimit));
    const std::vector<tmBytes> lcStreams = mPeer.Streams();
    ASSERT_GE(lcStreams.size(), static_cast<size_t>(1 + kDrops));
    for (size_t lnIndex = 0; lnIndex < lcStreams.size(); ++lnIndex)
    {
        SCOPED_TRACE(lnIndex);
        EXPECT_GE(CheckStream(lcStreams[lnIndex]), 0);
    }
    for (const tmBytes& lrFrame : mPeer.Frames())
        EXPECT_TRUE(FrameId(lrFrame) < kMsgFirstSender || PayloadMatchesId(lrFrame.data()));
}

TEST_F(EthernetConcurrency, ClosingWhileFramesArriveStopsTheReceiveThread)
{
    const tmBytes lcReply = MakeFrame(0x64, tmBytes(sizeof(TVXCameraHardware), 0));
    std::atomic<bool> lbFeeding{true};
    std::thread lcFeeder(
        [&]
        {
            for (int lnRound = 0; lnRound < 2000 && lbFeeding; ++lnRound)
            {
                mPeer.Send(lcReply);
                std::this_thread::sleep_for(microseconds(200));
            }
        });
    std::this_thread::sleep_for(milliseconds(50));
    mpCamera.reset();
    lbFeeding = false;
    lcFeeder.join();
    EXPECT_TRUE(mPeer.WaitUntil([&] { return ThreadCount() == mThreadsBefore; }, kSettleLimit));
}
