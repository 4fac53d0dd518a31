// Eight application threads sending through the exports while the camera streams keep-alives and
// heartbeats: the simulated camera receives every frame whole, in one sequence, none interleaved.
#include "SimCameraFixture.h"
#include "SimMsgIds.h"
#include "Waiting.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

namespace
{
constexpr int kSenderThreads = 8;
constexpr int kRoundsPerThread = 40;
constexpr uint32_t kKeepAliveCount = 100000;
constexpr uint32_t kKeepAlivePeriodMs = 2;
constexpr uint32_t kHeartbeatPeriodMs = 5;
constexpr size_t kNoOpsPayloadBytes = 8;
constexpr int kSequenceNumbers = 256;

// An exposure value that names its thread and round, so each frame's payload can be traced back.
int ExposureOf(int anThread, int anRound)
{
    return anThread * 10000 + anRound;
}

// What one sender sent, so the frames can be counted.
struct tsSenderLog
{
    int FramesSent = 0;
    std::map<int, int> Results;
};

void Send(int anHandle, int anThread, tsSenderLog& arLog)
{
    for (int lnRound = 0; lnRound < kRoundsPerThread; ++lnRound)
    {
        const int lnSet = VXSetExposure(anHandle, ExposureOf(anThread, lnRound));
        ++arLog.Results[lnSet];
        ++arLog.FramesSent; // always sent; the result does not say otherwise
        const int lnGain = VXSetGain(anHandle, anThread % VX_GAIN_COUNT);
        ++arLog.Results[lnGain];
        if (lnGain == VXRC_OK) ++arLog.FramesSent;
        int lnValue = 0;
        const int lnGet = VXGetExposureTime(anHandle, &lnValue);
        ++arLog.Results[lnGet];
        // Busy (another thread waits for its exposure reply) sends nothing.
        if (lnGet != VXRC_FAILED) ++arLog.FramesSent;
    }
}

class ConcurrentSenders : public tcSimCameraFixture
{
protected:
    // Asks the camera for keep-alive messages through a caller-built frame.
    int StartKeepAlives()
    {
        uint8_t lcFrame[kCamHeaderBytes + kNoOpsPayloadBytes] = {};
        SetCamMsgLength(lcFrame, kNoOpsPayloadBytes);
        SetCamMsgId(lcFrame, kSimEnableNoOps);
        PutU32LE(lcFrame + kCamHeaderBytes, 0, kKeepAliveCount);
        PutU32LE(lcFrame + kCamHeaderBytes, 4, kKeepAlivePeriodMs);
        return VXSendUserDefined(mHandle, lcFrame);
    }
};
} // namespace

TEST_F(ConcurrentSenders, FramesNeverInterleave)
{
    Sim().ClearReceived();
    ASSERT_EQ(StartKeepAlives(), VXRC_OK);
    Sim().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = kHeartbeatPeriodMs; });
    ASSERT_TRUE(
        WaitUntil([&] { return Sim().KeepAlivesLeft() > 0 && Sim().KeepAlivesLeft() < kKeepAliveCount; }))
        << "the camera is sending keep-alives";

    std::vector<tsSenderLog> lcLogs(kSenderThreads);
    std::vector<std::thread> lcThreads;
    for (int lnThread = 0; lnThread < kSenderThreads; ++lnThread)
        lcThreads.emplace_back(Send, mHandle, lnThread, std::ref(lcLogs[lnThread]));
    for (std::thread& lrThread : lcThreads)
        lrThread.join();

    size_t lnExpected = 1; // the keep-alive request
    for (const tsSenderLog& lrLog : lcLogs)
    {
        lnExpected += static_cast<size_t>(lrLog.FramesSent);
        for (const auto& lrResult : lrLog.Results)
            EXPECT_TRUE(lrResult.first == VXRC_OK || lrResult.first == VXRC_FAILED)
                << "result " << lrResult.first << " (" << lrResult.second << " times)";
    }
    ASSERT_TRUE(WaitUntil([&] { return Sim().ReceivedFrames().size() >= lnExpected; }))
        << Sim().ReceivedFrames().size() << " of " << lnExpected << " frames arrived";

    const std::vector<tsSimReceivedFrame> lcFrames = Sim().ReceivedFrames();
    EXPECT_EQ(lcFrames.size(), lnExpected);
    std::map<int, int> lcLastRound; // by thread: rounds arrive in the order each thread sent them
    for (size_t lnFrame = 0; lnFrame < lcFrames.size(); ++lnFrame)
    {
        const tsSimReceivedFrame& lrFrame = lcFrames[lnFrame];
        ASSERT_TRUE(lrFrame.WellFormed) << "frame " << lnFrame << " id 0x" << std::hex << lrFrame.MsgId;
        ASSERT_TRUE(lrFrame.MsgId == kSimEnableNoOps || lrFrame.MsgId == kSimSetExposure ||
                    lrFrame.MsgId == kSimSetGain || lrFrame.MsgId == kSimGetExposure)
            << "frame " << lnFrame << " id 0x" << std::hex << lrFrame.MsgId;
        // Numbered one after the other: no number repeats within a window of 256 frames.
        if (lnFrame > 0)
        {
            ASSERT_EQ(lrFrame.SeqNo, (lcFrames[lnFrame - 1].SeqNo + 1) % kSequenceNumbers)
                << "frame " << lnFrame;
        }
        if (lrFrame.MsgId == kSimSetExposure)
        {
            const int lnValue = static_cast<int>(GetU32LE(lrFrame.Payload.data(), 0));
            const int lnThread = lnValue / 10000;
            const int lnRound = lnValue % 10000;
            ASSERT_TRUE(lnThread < kSenderThreads && lnRound < kRoundsPerThread) << "payload " << lnValue;
            auto lcIt = lcLastRound.find(lnThread);
            if (lcIt != lcLastRound.end())
            {
                EXPECT_EQ(lnRound, lcIt->second + 1) << "thread " << lnThread;
            }
            lcLastRound[lnThread] = lnRound;
        }
    }
    for (int lnThread = 0; lnThread < kSenderThreads; ++lnThread)
        EXPECT_EQ(lcLastRound[lnThread], kRoundsPerThread - 1) << "thread " << lnThread;
}
