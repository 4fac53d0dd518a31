// The TCP camera against a peer on loopback: opening, whole frames on the wire, failures at open,
// a write that cannot complete, and prompt, complete teardown.
#include "CaptureConsumer.h"
#include "ClosedPort.h"
#include "ConcurrentSenders.h"
#include "LoopCamera.h"
#include "ProcessStats.h"
#include "RequestIds.h"
#include "TcpPeer.h"
#include "WaitUntil.h"
#include "camera/RequestFrame.h"
#include "frame/CamMsgHeader.h"
#include "logging/Log.h"
#include "transports/EthernetCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <future>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
using namespace std::chrono;

class EthernetCamera : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(mPeer.Listening());
        mPeer.SetResponder(HardwareResponder(mHardware));
        mThreadsBefore = ThreadCount();
    }

    std::unique_ptr<tcVXCamera_Ethernet> MakeCamera(uint16_t anPort)
    {
        auto lpCamera = std::make_unique<tcVXCamera_Ethernet>("127.0.0.1", anPort);
        lpCamera->Log().SetLevel(1);
        lpCamera->Log().SetConsumer(mCapture);
        return lpCamera;
    }

    size_t LinesEqualTo(const std::string& acText) const
    {
        const std::vector<std::string> lcTexts = mCapture->Texts();
        return static_cast<size_t>(std::count(lcTexts.begin(), lcTexts.end(), acText));
    }

    TVXCameraHardware mHardware = MakeHardware(64, 128, "ENET-1");
    tcTcpPeer mPeer;
    std::shared_ptr<tcCaptureConsumer> mCapture = std::make_shared<tcCaptureConsumer>();
    int mThreadsBefore = 0;
};
} // namespace

TEST_F(EthernetCamera, InitializeConnectsAndReadsTheHardwareRecord)
{
    auto lpCamera = MakeCamera(mPeer.Port());
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    EXPECT_EQ(lpCamera->HardwareRecord().NumRows, 64);
    EXPECT_EQ(lpCamera->HardwareRecord().NumCols, 128);
    EXPECT_STREQ(lpCamera->HardwareRecord().ModelNumber, "ENET-1");

    // Keep-alives off first, then the core's abort and hardware read.
    std::vector<uint32_t> lcIds;
    for (const tmBytes& lrFrame : mPeer.Frames())
        lcIds.push_back(FrameId(lrFrame));
    EXPECT_EQ(lcIds, (std::vector<uint32_t>{kMsgEnableNoOps, kMsgAbortRead, kMsgGetHardwareInfo}));
    EXPECT_EQ(FramePayload(mPeer.Frames()[0]), tmBytes(8, 0));

    EXPECT_EQ(LinesEqualTo("tcVXCamera_Ethernet::Initialize Entered"), 1u);
    EXPECT_EQ(mPeer.Connections(), 1);
    EXPECT_TRUE(SettlesAt(mThreadsBefore + 2)); // the monitor and the receive thread
}

TEST_F(EthernetCamera, FramesArriveWholeAndNothingElse)
{
    auto lpCamera = MakeCamera(mPeer.Port());
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    const size_t lnBefore = mPeer.Frames().size();
    const size_t lnStreamBefore = mPeer.Streams()[0].size();

    const int kPayloads[] = {0, 1, 255, 4096, kCamMaxPayloadBytes};
    size_t lnExpectedBytes = 0;
    for (size_t lnIndex = 0; lnIndex < std::size(kPayloads); ++lnIndex)
    {
        tcRequestFrame lcFrame = PatternFrame(kMsgTest + static_cast<uint32_t>(lnIndex), kPayloads[lnIndex]);
        ASSERT_EQ(lpCamera->SendMessage(lcFrame.Data()), VXRC_OK);
        lnExpectedBytes += kCamHeaderBytes + static_cast<size_t>(kPayloads[lnIndex]);
    }
    ASSERT_TRUE(
        mPeer.WaitUntil([&] { return mPeer.Frames().size() == lnBefore + std::size(kPayloads); }, kSettleLimit));

    const std::vector<tmBytes> lcFrames = mPeer.Frames();
    for (size_t lnIndex = 0; lnIndex < std::size(kPayloads); ++lnIndex)
    {
        SCOPED_TRACE(kPayloads[lnIndex]);
        const tmBytes& lrFrame = lcFrames[lnBefore + lnIndex];
        EXPECT_EQ(FrameId(lrFrame), kMsgTest + lnIndex);
        EXPECT_EQ(FramePayload(lrFrame),
                  tmBytes(kPayloads[lnIndex], static_cast<uint8_t>(kMsgTest + lnIndex)));
        EXPECT_EQ(FrameSeqNo(lrFrame), static_cast<uint8_t>(FrameSeqNo(lcFrames[lnBefore]) + lnIndex));
    }
    // Exactly the frames' bytes: a frame with an empty payload is 12 bytes, nothing is padded.
    EXPECT_EQ(mPeer.Streams()[0].size() - lnStreamBefore, lnExpectedBytes);
}

TEST_F(EthernetCamera, RefusedConnectionFailsOpenAndLeavesNoReceiveThread)
{
    const uint16_t lnPort = ClosedPort();
    {
        auto lpCamera = MakeCamera(lnPort);
        EXPECT_EQ(lpCamera->Initialize(), VXRC_FAILED);
        EXPECT_EQ(LinesEqualTo("tcVXCamera_Ethernet::Initialize could not connect"), 1u);
        EXPECT_TRUE(SettlesAt(mThreadsBefore + 1)); // the monitor only
        EXPECT_EQ(lpCamera->SendMessage(PatternFrame(kMsgTest, 0).Data()), VXRC_FAILED);
    }
    EXPECT_TRUE(SettlesAt(mThreadsBefore));
}

TEST_F(EthernetCamera, UnansweredHardwareReadFailsOpenAndStopsTheReceiveThread)
{
    mPeer.SetResponder(nullptr);
    auto lpCamera = MakeCamera(mPeer.Port());
    auto lcOpen = std::async(std::launch::async, [&] { return lpCamera->Initialize(); });
    ASSERT_TRUE(mPeer.WaitForFrames(kMsgGetHardwareInfo, 1, kSettleLimit));
    // Times the hardware read out at once instead of after its 10 s.
    lpCamera->WaitCompletion(0);
    EXPECT_EQ(lcOpen.get(), VXRC_FAILED);
    EXPECT_TRUE(mPeer.WaitForDisconnect(kSettleLimit)); // the receive thread closed the connection
    EXPECT_TRUE(SettlesAt(mThreadsBefore + 1));
    EXPECT_EQ(LinesEqualTo("tcVXCamera_Ethernet::MonitorThread Exit"), 1u);
}

TEST_F(EthernetCamera, WriteThatCannotCompleteEndsTheConnectionAfterItsPart)
{
    auto lpCamera = MakeCamera(mPeer.Port());
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    const size_t lnFramesBefore = mPeer.Frames().size();
    const size_t lnStreamBefore = mPeer.Streams()[0].size();
    mPeer.SetReading(false);

    // Full frames until the socket buffers of both ends are full and one write runs out of time.
    constexpr int kFrameBytes = kCamHeaderBytes + kCamMaxPayloadBytes;
    constexpr int kMaxFrames = 100000;
    int lnWhole = 0;
    while (lnWhole < kMaxFrames &&
           lpCamera->SendMessage(PatternFrame(kMsgTest, kCamMaxPayloadBytes).Data()) == 0)
        ++lnWhole;
    ASSERT_LT(lnWhole, kMaxFrames);
    EXPECT_TRUE(mCapture->Contains("tcVXCamera_Ethernet::WriteFrame"));

    mPeer.SetReading(true);
    ASSERT_TRUE(mPeer.WaitForConnections(2, kSettleLimit)); // the receive thread reconnected
    ASSERT_TRUE(
        mPeer.WaitUntil([&] { return mPeer.OpenConnections() == 1; }, kSettleLimit)); // first one read to its end
    EXPECT_EQ(mPeer.Frames().size(), lnFramesBefore + static_cast<size_t>(lnWhole));
    EXPECT_EQ(LinesEqualTo("tcVXCamera_Ethernet::MonitorThread socket has been closed on remote end"), 0u);

    // The first stream ends with at most the start of the frame that failed: whole frames, then a
    // part shorter than a frame that begins with a sync word.
    const tmBytes lcFirst = mPeer.Streams()[0];
    const size_t lnTail = lcFirst.size() - lnStreamBefore - static_cast<size_t>(lnWhole) * kFrameBytes;
    EXPECT_LT(lnTail, static_cast<size_t>(kFrameBytes));
    if (lnTail >= 2)
    {
        EXPECT_EQ(GetCamMsgSync(lcFirst.data() + lcFirst.size() - lnTail), kCamSyncWord);
    }

    // The new connection carries whole frames from its first byte.
    // Sends fail until the receive thread has taken the new connection into use.
    ASSERT_TRUE(mPeer.WaitUntil(
        [&] { return lpCamera->SendMessage(PatternFrame(kMsgTest + 1, 3).Data()) == VXRC_OK; }, kSettleLimit));
    ASSERT_TRUE(mPeer.WaitForFrames(kMsgTest + 1, 1, kSettleLimit));
    const tmBytes lcSecond = mPeer.Streams()[1];
    ASSERT_EQ(lcSecond.size(), static_cast<size_t>(kCamHeaderBytes + 3));
    EXPECT_EQ(GetCamMsgSync(lcSecond.data()), kCamSyncWord);
}

TEST_F(EthernetCamera, ClosingIdleCameraEndsItsThreadsPromptly)
{
    auto lpCamera = MakeCamera(mPeer.Port());
    ASSERT_EQ(lpCamera->Initialize(), VXRC_OK);
    const auto lnStart = steady_clock::now();
    lpCamera.reset();
    // The receive thread is woken, not waited out; generous bound for loaded machines.
    EXPECT_LT(steady_clock::now() - lnStart, milliseconds(1500));
    EXPECT_TRUE(SettlesAt(mThreadsBefore));
    EXPECT_TRUE(mPeer.WaitForDisconnect(kSettleLimit));
}
