// The in-process driver: its clock thread delivers the camera's timed output, replies reach the
// same callback, and a stop or destruction ends the thread, after which nothing is delivered.
#include "DestroyedWithin.h"
#include "SimDriver.h"
#include "SimHarness.h"
#include "SimMsgIds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace
{
// Generous: only a hung thread misses it.
constexpr std::chrono::seconds kLivenessLimit(10);
// Heartbeats this often keep output flowing; a quiet spell of several periods shows it has ended.
constexpr uint32_t kBusyHeartbeatMs = 10;
constexpr std::chrono::milliseconds kQuietSpell(5 * kBusyHeartbeatMs);

// Collects the driver's output from whichever thread delivers it.
class tcCollector
{
  public:
    void Feed(const uint8_t* apData, size_t anBytes)
    {
        std::lock_guard<std::mutex> lLock(mLock);
        mCutter.Feed(apData, anBytes);
        mWake.notify_all();
    }

    size_t Count(uint32_t anMsgId)
    {
        std::lock_guard<std::mutex> lLock(mLock);
        return mCutter.FramesWithId(anMsgId).size();
    }

    bool WaitFor(uint32_t anMsgId, size_t anCount)
    {
        std::unique_lock<std::mutex> lLock(mLock);
        return mWake.wait_for(lLock, kLivenessLimit,
                              [&] { return mCutter.FramesWithId(anMsgId).size() >= anCount; });
    }

  private:
    std::mutex mLock;
    std::condition_variable mWake;
    tcFrameCutter mCutter;
};
} // namespace

TEST(Driver, ClockThreadDeliversHeartbeatsAndRepliesReachTheSameCallback)
{
    tcCollector lcCollector;
    tcSimDriver lcDriver(SmallSensor(),
                         [&](const uint8_t* apData, size_t anBytes) { lcCollector.Feed(apData, anBytes); });
    lcDriver.Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = kBusyHeartbeatMs; });
    EXPECT_TRUE(lcCollector.WaitFor(kSimHeartbeat, 3));

    const tmBytes lcRequest = MakeRequest(kSimReadCcdArea, U16s({0, 0, 2, 4, 3, 0}));
    lcDriver.Camera().Receive(lcRequest.data(), lcRequest.size());
    EXPECT_TRUE(lcCollector.WaitFor(kSimImage16, 6));
}

TEST(Driver, StopEndsTheClockAndDestructionJoins)
{
    tcCollector lcCollector;
    auto MakeBusyDriver = [&]
    {
        auto lpDriver = std::make_unique<tcSimDriver>(
            SmallSensor(), [&](const uint8_t* apData, size_t anBytes) { lcCollector.Feed(apData, anBytes); },
            1);
        lpDriver->Camera().UpdateState([](tsSimState& arState)
                                       { arState.HeartbeatPeriodMs = kBusyHeartbeatMs; });
        return lpDriver;
    };

    // Stopped: the clock stands and nothing more is delivered.
    auto lpDriver = MakeBusyDriver();
    ASSERT_TRUE(lcCollector.WaitFor(kSimHeartbeat, 2));
    lpDriver->Stop();
    const uint64_t lnStopped = lpDriver->Camera().NowMs();
    const size_t lnBeatsAtStop = lcCollector.Count(kSimHeartbeat);
    std::this_thread::sleep_for(kQuietSpell);
    EXPECT_EQ(lpDriver->Camera().NowMs(), lnStopped);
    EXPECT_EQ(lcCollector.Count(kSimHeartbeat), lnBeatsAtStop);
    lpDriver->Stop(); // again: harmless
    ASSERT_TRUE(DestroyedWithin(std::move(lpDriver), kLivenessLimit));

    // Destroyed while running: the destructor joins, and nothing is delivered after it returned.
    lpDriver = MakeBusyDriver();
    ASSERT_TRUE(lcCollector.WaitFor(kSimHeartbeat, lnBeatsAtStop + 2));
    ASSERT_TRUE(DestroyedWithin(std::move(lpDriver), kLivenessLimit));
    const size_t lnBeatsAtDestruction = lcCollector.Count(kSimHeartbeat);
    std::this_thread::sleep_for(kQuietSpell);
    EXPECT_EQ(lcCollector.Count(kSimHeartbeat), lnBeatsAtDestruction);
}

TEST(Driver, OutputCallbackMayFeedTheCameraAndWhatThatSendsFollowsInOrder)
{
    tcSimCamera lcCamera(SmallSensor());
    lcCamera.UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
    tcFrameCutter lcCutter;
    int lnCalls = 0;
    lcCamera.SetOutput(
        [&](const uint8_t* apData, size_t anBytes)
        {
            // The first reply makes the "library" ask again from inside the callback.
            if (lnCalls++ == 0)
            {
                const tmBytes lcAgain = MakeRequest(kSimGetCooling);
                lcCamera.Receive(lcAgain.data(), lcAgain.size());
            }
            lcCutter.Feed(apData, anBytes);
        });
    const tmBytes lcFirst = MakeRequest(kSimGetExposure);
    lcCamera.Receive(lcFirst.data(), lcFirst.size());
    ASSERT_EQ(lcCutter.Frames().size(), 2u);
    EXPECT_EQ(lcCutter.Frames()[0].MsgId, kSimExposureReply);
    EXPECT_EQ(lcCutter.Frames()[1].MsgId, kSimCoolingReply);
}
