// Two threads read registers of one simulated camera at the same time, with random reply delays:
// each call gets its own register's value (every register holds a value that names it) or a clean
// refusal while the other's read is pending, never the other call's value and never a time-out.
#include "SimLinkedCamera.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

namespace
{
constexpr int kThreads = 2;
constexpr int kCallsPerThread = 200;
constexpr uint32_t kRead32Request = 0x38;
// Random reply delays of up to this, on the simulator's clock (its driver steps every 5 ms).
constexpr uint32_t kMaxReplyDelayMs = 12;
// A caller pauses up to this between calls, so neither keeps the kind busy all the time.
constexpr int kMaxPauseUs = 1000;
// A call refused this often in a row means the other thread never let go: give up on it.
constexpr int kMaxAttemptsPerCall = 20000;
constexpr uint32_t kValueMark = 0x5A000000;

int AddressOf(int anThread, int anCall)
{
    return 0x100 + anThread * kCallsPerThread + anCall;
}

int ValueAt(int anAddress)
{
    return static_cast<int>(kValueMark | static_cast<uint32_t>(anAddress));
}

struct tsTally
{
    int Own = 0;
    int Refused = 0;
    int Wrong = 0;    // a value that is not the call's own
    int TimedOut = 0; // no reply is ever lost here: any time-out is a false one
    int Other = 0;
};
} // namespace

TEST(RequestOutcomeStress, EachCallGetsItsOwnValueOrARefusal)
{
    tcSimLinkedCamera lcLink{tsSimCameraConfig()};
    lcLink.Sim().UpdateState([](tsSimState& arState) {
        for (int lnThread = 0; lnThread < kThreads; ++lnThread)
            for (int lnCall = 0; lnCall < kCallsPerThread; ++lnCall)
            {
                const int lnAddress = AddressOf(lnThread, lnCall);
                arState.Registers[static_cast<uint32_t>(lnAddress)] = static_cast<uint32_t>(ValueAt(lnAddress));
            }
    });
    tcVXCamera& lrCamera = lcLink.Camera();

    tsTally lcTally[kThreads];
    std::vector<std::thread> lcThreads;
    for (int lnThread = 0; lnThread < kThreads; ++lnThread)
        lcThreads.emplace_back([&, lnThread] {
            std::mt19937 lcRandom(static_cast<uint32_t>(lnThread + 1));
            std::uniform_int_distribution<uint32_t> lcDelay(0, kMaxReplyDelayMs);
            std::uniform_int_distribution<int> lcPause(0, kMaxPauseUs);
            tsTally& lrTally = lcTally[lnThread];
            // Each call reads a register of its own, and is tried again while it is refused.
            for (int lnCall = 0; lnCall < kCallsPerThread; ++lnCall)
            {
                const int lnAddress = AddressOf(lnThread, lnCall);
                for (int lnAttempt = 0; lnAttempt < kMaxAttemptsPerCall; ++lnAttempt)
                {
                    // The next reply to a register read, whichever thread's, comes this late.
                    tsSimReplyFault lsDelay;
                    lsDelay.Kind = teSimReplyFault::Delay;
                    lsDelay.RequestId = kRead32Request;
                    lsDelay.Value = lcDelay(lcRandom);
                    int lnValue = -1;
                    const int lnResult = lrCamera.Read32Data(lnAddress, &lnValue);
                    if (lnResult != VXRC_FAILED) lcLink.Sim().AddReplyFault(lsDelay);
                    std::this_thread::sleep_for(std::chrono::microseconds(lcPause(lcRandom)));
                    if (lnResult == VXRC_FAILED && lnValue == -1)
                    {
                        ++lrTally.Refused;
                        continue;
                    }
                    if (lnResult == VXRC_OK)
                        (lnValue == ValueAt(lnAddress) ? lrTally.Own : lrTally.Wrong) += 1;
                    else if (lnResult == VXRC_TIMEOUT)
                        ++lrTally.TimedOut;
                    else
                        ++lrTally.Other;
                    break;
                }
            }
        });
    for (std::thread& lrThread : lcThreads) lrThread.join();

    for (int lnThread = 0; lnThread < kThreads; ++lnThread)
    {
        SCOPED_TRACE(testing::Message() << "thread " << lnThread);
        const tsTally& lrTally = lcTally[lnThread];
        EXPECT_EQ(lrTally.Wrong, 0);
        EXPECT_EQ(lrTally.TimedOut, 0);
        EXPECT_EQ(lrTally.Other, 0);
        EXPECT_EQ(lrTally.Own, kCallsPerThread);
    }
    // The threads did meet: some calls found the other's read pending.
    EXPECT_GT(lcTally[0].Refused + lcTally[1].Refused, 0);
    EXPECT_EQ(lrCamera.PendingRequests(), 0);
}
