// The fan in the heartbeat: while cooling is on and the fan is off, the heartbeat reports the
// fan-off drive; the fan back on, or cooling off, reports as before.
#include "SimHarness.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr uint32_t kFanHeartbeatPeriodMs = 250;
constexpr size_t kCoolingUsedOffset = 12;

float NextDrive(tcSimHarness& arSim)
{
    arSim.Take();
    arSim.Camera().Advance(kFanHeartbeatPeriodMs);
    const tsCutFrame lcBeat = arSim.TakeOne();
    EXPECT_EQ(lcBeat.MsgId, kSimHeartbeat);
    const uint32_t lnBits = GetU32LE(lcBeat.Payload.data(), kCoolingUsedOffset);
    float lfDrive;
    std::memcpy(&lfDrive, &lnBits, sizeof lfDrive);
    return lfDrive;
}
} // namespace

TEST(FanDrive, TheFanShowsInTheCoolerDrive)
{
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState(
        [](tsSimState& arState)
        {
            arState.HeartbeatPeriodMs = kFanHeartbeatPeriodMs;
            arState.Heartbeat.CoolingUsed = 0.4f;
        });
    lcSim.Send(kSimEnableFan, U32s({0}));
    EXPECT_EQ(NextDrive(lcSim), 0.0f) << "cooling off: no drive, fan or not";
    lcSim.Send(kSimSetCooling, U32s({1}));
    EXPECT_EQ(NextDrive(lcSim), 1.0f) << "the default fan-off drive";
    lcSim.Send(kSimEnableFan, U32s({1}));
    EXPECT_EQ(NextDrive(lcSim), 0.4f);
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.Heartbeat.FanOffCoolingUsed = 0.9f; });
    lcSim.Send(kSimEnableFan, U32s({0}));
    EXPECT_EQ(NextDrive(lcSim), 0.9f);
}
