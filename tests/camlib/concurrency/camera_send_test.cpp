// Frames of one camera are written whole and one at a time, with distinct sequence numbers,
// while callers on several threads and the monitor's keep-alive send together.
#include "LoopCamera.h"
#include "camera/RequestFrame.h"
#include "frame/CamMsgHeader.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

TEST(CameraSendConcurrency, FramesNeverShareSequenceNumbersOrInterleave)
{
    constexpr int kThreads = 8;
    constexpr int kFramesPerThread = 30; // 240 frames plus keep-alives stay below 256
    tcLoopCamera lcCamera;
    ASSERT_EQ(lcCamera.EnableNoOps(10, 60), 0); // renews every tick while the others send

    std::vector<std::thread> lcThreads;
    for (int lnThread = 0; lnThread < kThreads; ++lnThread)
        lcThreads.emplace_back([&lcCamera, lnThread] {
            for (int lnFrame = 0; lnFrame < kFramesPerThread; ++lnFrame)
            {
                tcRequestFrame lcFrame(0xC0 + lnThread, 4 + lnThread);
                for (int lnByte = 0; lnByte < 4 + lnThread; ++lnByte) lcFrame.PutU8(lnByte, 0xA0 + lnThread);
                lcCamera.SendMessage(lcFrame.Data());
            }
        });
    for (std::thread& lrThread : lcThreads) lrThread.join();

    const std::vector<tmBytes> lcWritten = lcCamera.Written();
    ASSERT_LT(lcWritten.size(), 256u);
    std::set<uint8_t> lcSeqNos;
    for (size_t lnIndex = 0; lnIndex < lcWritten.size(); ++lnIndex)
    {
        const tmBytes& lrFrame = lcWritten[lnIndex];
        // Written order is sequence order: the number is taken together with the write.
        EXPECT_EQ(FrameSeqNo(lrFrame), static_cast<uint8_t>(lnIndex));
        EXPECT_TRUE(lcSeqNos.insert(FrameSeqNo(lrFrame)).second);
        EXPECT_EQ(GetCamMsgSync(lrFrame.data()), kCamSyncWord);
        EXPECT_EQ(lrFrame.size(), kCamHeaderBytes + GetCamMsgLength(lrFrame.data()));
        const uint32_t lnId = FrameId(lrFrame);
        if (lnId >= 0xC0)
        {
            const int lnThread = static_cast<int>(lnId - 0xC0);
            EXPECT_EQ(GetCamMsgLength(lrFrame.data()), 4 + lnThread);
            for (size_t lnByte = kCamHeaderBytes; lnByte < lrFrame.size(); ++lnByte)
                EXPECT_EQ(lrFrame[lnByte], 0xA0 + lnThread);
        }
    }
    EXPECT_EQ(lcCamera.WrittenCount(0xC0), static_cast<size_t>(kFramesPerThread));
}

TEST(CameraSendConcurrency, RepliesAndTimeoutsRaceWithoutLosingWaiters)
{
    // Waiters on different kinds, replies dispatched on the receive thread, the monitor ticking:
    // every waiter returns, each with either its reply or a time-out.
    tcLoopCamera lcCamera;
    lcCamera.SetResponder([](const tmBytes& arFrame) -> std::vector<tmBytes> {
        if (FrameId(arFrame) != 0x30) return {};
        tmBytes lcPayload(4, 0);
        lcPayload[0] = 9;
        return {MakeFrame(0x60, lcPayload)};
    });
    std::vector<std::thread> lcThreads;
    std::atomic<int> lnOk{0};
    for (int lnThread = 0; lnThread < 4; ++lnThread)
        lcThreads.emplace_back([&] {
            for (int lnRound = 0; lnRound < 20; ++lnRound)
            {
                uint32_t lnValue = 0;
                tcRequestFrame lcFrame(0x30, 0);
                const int lnResult = lcCamera.SendAndWait(lcFrame.Data(), kPendExposure, &lnValue, nullptr);
                if (lnResult == VXRC_OK)
                {
                    EXPECT_EQ(lnValue, 9u);
                    ++lnOk;
                }
                else
                {
                    EXPECT_EQ(lnResult, VXRC_FAILED); // another thread's read was pending
                }
            }
        });
    for (std::thread& lrThread : lcThreads) lrThread.join();
    EXPECT_GT(lnOk.load(), 0);
    EXPECT_EQ(lcCamera.PendingRequests(), 0);
}
