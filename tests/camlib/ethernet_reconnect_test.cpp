// The TCP camera's receive thread when the camera goes away: it logs the loss, reconnects by
// itself with growing pauses while the camera refuses, resumes reception, and a camera closed in
// the middle of this returns at once and leaves no thread behind.
#include "CaptureConsumer.h"
#include "LoopCamera.h"
#include "ProcessStats.h"
#include "TcpPeer.h"
#include "camera/RequestFrame.h"
#include "logging/Log.h"
#include "transports/EthernetCamera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace
{
using namespace std::chrono;
constexpr auto kReconnectSettle = seconds(5); // upper bound for things that normally happen at once
constexpr const char* kClosedText = "tcVXCamera_Ethernet::MonitorThread socket has been closed on remote end";

class EthernetReconnect : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(mPeer.Listening());
        mPeer.SetResponder(HardwareResponder(MakeHardware(32, 48)));
        mThreadsBefore = ThreadCount();
        mpCamera = std::make_unique<tcVXCamera_Ethernet>("127.0.0.1", mPeer.Port());
        mpCamera->Log().SetLevel(1);
        mpCamera->Log().SetConsumer(mCapture);
        ASSERT_EQ(mpCamera->Initialize(), VXRC_OK);
        char lcText[128];
        snprintf(lcText, sizeof lcText,
                 "tcVXCamera_Ethernet::MonitorThread reconnecting to 127.0.0.1, %d....", mPeer.Port());
        mReconnectingText = lcText;
    }

    size_t LinesEqualTo(const std::string& acText) const
    {
        const std::vector<std::string> lcTexts = mCapture->Texts();
        return static_cast<size_t>(std::count(lcTexts.begin(), lcTexts.end(), acText));
    }

    // The peer may accept before the camera has taken the new connection into use: sends fail
    // until then. Waits until an empty frame goes out.
    bool WaitUntilSending()
    {
        return mPeer.WaitUntil(
            [&] { return mpCamera->SendMessage(tcRequestFrame(0xC1, 0).Data()) == VXRC_OK; }, kReconnectSettle);
    }

    // A round trip over the connection: the hardware read is answered by the peer.
    int ReadHardware()
    {
        TVXCameraHardware lsRecord{};
        int lnSize = sizeof lsRecord;
        return mpCamera->GetCameraHardwareInfo(&lsRecord, &lnSize);
    }

    bool SettlesAt(int anThreads) const
    {
        return mPeer.WaitUntil([&] { return ThreadCount() == anThreads; }, kReconnectSettle);
    }

    tcTcpPeer mPeer;
    std::shared_ptr<tcCaptureConsumer> mCapture = std::make_shared<tcCaptureConsumer>();
    std::unique_ptr<tcVXCamera_Ethernet> mpCamera;
    std::string mReconnectingText;
    int mThreadsBefore = 0;
};
} // namespace

TEST_F(EthernetReconnect, DroppedConnectionIsLoggedOnceAndReceptionResumes)
{
    mPeer.DropConnection();
    ASSERT_TRUE(mPeer.WaitForConnections(2, kReconnectSettle));
    ASSERT_TRUE(WaitUntilSending());
    EXPECT_EQ(ReadHardware(), VXRC_OK);
    EXPECT_EQ(LinesEqualTo(kClosedText), 1u);
    EXPECT_GE(LinesEqualTo(mReconnectingText), 1u);
}

TEST_F(EthernetReconnect, RefusingCameraIsRetriedWithPausesUntilItAcceptsAgain)
{
    mPeer.SetRefusing(true);
    mPeer.DropConnection();
    ASSERT_TRUE(mPeer.WaitUntil([&] { return LinesEqualTo(mReconnectingText) >= 3; }, kReconnectSettle));
    // While the connection is down, a send fails as a short send.
    EXPECT_EQ(mpCamera->SendMessage(tcRequestFrame(0xC1, 0).Data()), VXRC_FAILED);

    // Three attempts take at least the first two pauses (100 + 200 ms); a spinning thread would
    // make thousands in that time.
    std::this_thread::sleep_for(milliseconds(300));
    EXPECT_LE(LinesEqualTo(mReconnectingText), 8u);

    mPeer.SetRefusing(false);
    ASSERT_TRUE(mPeer.WaitForConnections(2, kReconnectSettle));
    ASSERT_TRUE(WaitUntilSending());
    EXPECT_EQ(ReadHardware(), VXRC_OK);
    EXPECT_EQ(LinesEqualTo(kClosedText), 1u);
}

TEST_F(EthernetReconnect, RefusedReconnectionsLeaveTheProcessIdle)
{
    mPeer.SetRefusing(true);
    mPeer.DropConnection();
    ASSERT_TRUE(mPeer.WaitUntil([&] { return LinesEqualTo(mReconnectingText) >= 1; }, kReconnectSettle));

    const double lnCpuStart = ProcessCpuSeconds();
    const auto lnWallStart = steady_clock::now();
    std::this_thread::sleep_for(milliseconds(1500));
    const double lnCpu = ProcessCpuSeconds() - lnCpuStart;
    const double lnWall = duration<double>(steady_clock::now() - lnWallStart).count();
    // A behaviour check, not a speed target: retrying in a loop would keep a core busy.
    EXPECT_LT(lnCpu, 0.25 * lnWall) << "CPU " << lnCpu << " s over " << lnWall << " s";
}

TEST_F(EthernetReconnect, ClosingWhileReconnectingReturnsPromptlyAndLeavesNoThread)
{
    mPeer.SetRefusing(true);
    mPeer.DropConnection();
    // After six attempts the thread is in its longest pause, which a close that missed the stop
    // would sit out; half of it is ample for a close on a loaded machine.
    constexpr int kAttemptsToLongestPause = 6;
    ASSERT_TRUE(
        mPeer.WaitUntil([&] { return LinesEqualTo(mReconnectingText) >= kAttemptsToLongestPause; }, kReconnectSettle));

    const auto lnStart = steady_clock::now();
    mpCamera.reset();
    EXPECT_LT(steady_clock::now() - lnStart, milliseconds(tcVXCamera_Ethernet::kReconnectMaxDelayMs / 2));
    EXPECT_TRUE(SettlesAt(mThreadsBefore));
}
