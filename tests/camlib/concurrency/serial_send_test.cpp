// The serial camera under concurrent use: senders on several threads queue whole frames that reach
// the camera in sequence order, and senders racing an image stream arrive whole; closing while the
// stream still arrives stops the receive, communication and monitor threads cleanly.
#include "ConcurrentSenders.h"
#include "ProcessStats.h"
#include "ScopedConfiguration.h"
#include "SimPtyServer.h"
#include "WaitUntil.h"
#include "camera/RequestFrame.h"
#include "configuration/ConfigKeys.h"
#include "transports/SerialCamera.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

namespace
{
using namespace std::chrono;
// Frames and images over the pseudo-terminal under ThreadSanitizer: slower than the usual limit.
constexpr auto kPseudoTerminalSettle = seconds(20);
constexpr int kComPort = 3;

std::atomic<int> gnImages{0};

void CountImage(int, tsImageData*)
{
    ++gnImages;
}

// Sender n's frames (id kMsgFirstSender + n) carry its payload size, every byte the id's low byte.
bool IsSenderFrame(const tsSimReceivedFrame& arFrame, int anSenders)
{
    const int lnThread = static_cast<int>(arFrame.MsgId) - static_cast<int>(kMsgFirstSender);
    return lnThread >= 0 && lnThread < anSenders;
}
bool IsWholeSenderFrame(const tsSimReceivedFrame& arFrame)
{
    const int lnThread = static_cast<int>(arFrame.MsgId) - static_cast<int>(kMsgFirstSender);
    return arFrame.Payload == std::vector<uint8_t>(static_cast<size_t>(SenderPayloadBytes(lnThread)),
                                                   static_cast<uint8_t>(arFrame.MsgId));
}

class SerialConcurrency : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tsSimCameraConfig lcConfig;
        lcConfig.Rows = 64;
        lcConfig.Cols = 256;
        mpServer = std::make_unique<tcSimPtyServer>(lcConfig);
        mpServer->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
        mConfig.Load("[SERIAL]\nPORT" + std::to_string(kComPort) + " = " + mpServer->SlavePath() + "\n");
        mThreadsBefore = ThreadCount();
        mpCamera = std::make_unique<tcVXCamera_Serial>(kComPort, kDefaultUsbBaud);
        ASSERT_EQ(mpCamera->Initialize(), VXRC_OK);
    }

    void TearDown() override
    {
        mpCamera.reset();
        mpServer.reset();
    }

    tcScopedConfiguration mConfig;
    std::unique_ptr<tcSimPtyServer> mpServer;
    std::unique_ptr<tcVXCamera_Serial> mpCamera;
    int mThreadsBefore = 0;
};
} // namespace

TEST_F(SerialConcurrency, FramesOfManySendersArriveWholeInSequenceOrder)
{
    constexpr int kThreads = 6;
    constexpr int kFramesPerThread = 40;
    const size_t lnBefore = mpServer->Camera().ReceivedFrames().size();

    EXPECT_EQ(SendFromThreads(*mpCamera, kThreads, kFramesPerThread, kMsgFirstSender), 0);

    const size_t lnTotal = lnBefore + kThreads * kFramesPerThread;
    ASSERT_TRUE(WaitUntil([&] { return mpServer->Camera().ReceivedFrames().size() >= lnTotal; }, kPseudoTerminalSettle));
    const std::vector<tsSimReceivedFrame> lcFrames = mpServer->Camera().ReceivedFrames();
    ASSERT_EQ(lcFrames.size(), lnTotal);
    for (size_t lnIndex = lnBefore; lnIndex < lcFrames.size(); ++lnIndex)
    {
        const tsSimReceivedFrame& lrFrame = lcFrames[lnIndex];
        ASSERT_TRUE(IsSenderFrame(lrFrame, kThreads)) << "frame " << lnIndex;
        EXPECT_TRUE(IsWholeSenderFrame(lrFrame)) << "frame " << lnIndex;
        // The header and the queueing happen together: line order is sequence order.
        EXPECT_EQ(lrFrame.SeqNo, static_cast<uint8_t>(lcFrames[lnIndex - 1].SeqNo + 1));
    }
    for (int lnThread = 0; lnThread < kThreads; ++lnThread)
        EXPECT_EQ(mpServer->Camera().ReceivedCount(kMsgFirstSender + lnThread),
                  static_cast<size_t>(kFramesPerThread));
}

TEST_F(SerialConcurrency, SendersDuringAnImageStreamThenClosingStopsEveryThread)
{
    gnImages = 0;
    mpCamera->SetImageDataCallback(&CountImage);
    ASSERT_EQ(mpCamera->ReadCCDArea(nullptr, 0, 0), VXRC_OK); // continuous
    ASSERT_TRUE(WaitUntil([] { return gnImages >= 3; }, kPseudoTerminalSettle));

    constexpr int kSenders = 3;
    constexpr int kFramesPerSender = 20;
    EXPECT_EQ(SendFromThreads(*mpCamera, kSenders, kFramesPerSender, kMsgFirstSender), 0);
    // Every sender's frames arrive whole beside the image stream.
    auto AllArrived = [&]
    {
        for (int lnThread = 0; lnThread < kSenders; ++lnThread)
            if (mpServer->Camera().ReceivedCount(kMsgFirstSender + lnThread) < size_t(kFramesPerSender))
                return false;
        return true;
    };
    ASSERT_TRUE(WaitUntil(AllArrived, kPseudoTerminalSettle));
    for (const tsSimReceivedFrame& lrFrame : mpServer->Camera().ReceivedFrames())
        if (IsSenderFrame(lrFrame, kSenders)) { EXPECT_TRUE(IsWholeSenderFrame(lrFrame)); }
    for (int lnThread = 0; lnThread < kSenders; ++lnThread)
        EXPECT_EQ(mpServer->Camera().ReceivedCount(kMsgFirstSender + lnThread),
                  static_cast<size_t>(kFramesPerSender));

    mpCamera.reset();
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == mThreadsBefore; }, kPseudoTerminalSettle));
}
