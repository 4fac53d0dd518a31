// The camera's clock: heartbeats at their period with the configured readings, keep-alives as the
// library asked for them, and events in time order.
#include "SimHarness.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr uint32_t kClockHeartbeatPeriodMs = 250;

// Signed readings travel as 16-bit two's complement; the cast turns the stored word back into
// values such as -455.
int16_t S16(const tmBytes& arPayload, size_t anOffset)
{
    return static_cast<int16_t>(GetU16LE(arPayload.data(), anOffset));
}

std::vector<uint32_t> Ids(const std::vector<tsCutFrame>& arFrames)
{
    std::vector<uint32_t> lcIds;
    for (const tsCutFrame& lrFrame : arFrames)
        lcIds.push_back(lrFrame.MsgId);
    return lcIds;
}
} // namespace

TEST(Clock, HeartbeatsComeAtTheirPeriodWithTheConfiguredReadings)
{
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState(
        [](tsSimState& arState)
        {
            arState.HeartbeatPeriodMs = kClockHeartbeatPeriodMs;
            arState.Heartbeat.BoardTempTenths = 312;
            arState.Heartbeat.CcdTempTenths = -455;
            arState.Heartbeat.CoolingUsed = 0.75f;
            arState.Heartbeat.ComputedMean = 1000;
        });
    // After 249 ms nothing has been sent. The 1 ms that follows reaches exactly 250, so the first
    // heartbeat comes one period in, not at time 0.
    lcSim.Camera().Advance(kClockHeartbeatPeriodMs - 1);
    EXPECT_TRUE(lcSim.Take().empty());
    lcSim.Camera().Advance(1);
    tsCutFrame lcBeat = lcSim.TakeOne();
    ASSERT_EQ(lcBeat.MsgId, kSimHeartbeat);
    ASSERT_EQ(lcBeat.Payload.size(), 20u);
    // Offset 2 holds the board temperature and offset 4 the CCD temperature, both in tenths;
    // offset 10 holds the computed mean, byte 1 the status bits and offset 12 the float bits of
    // the cooling used.
    EXPECT_EQ(S16(lcBeat.Payload, 2), 312);
    EXPECT_EQ(S16(lcBeat.Payload, 4), -455);
    EXPECT_EQ(GetU16LE(lcBeat.Payload.data(), 10), 1000);
    EXPECT_EQ(lcBeat.Payload[1], 0) << "cooling off, not exposing";
    EXPECT_EQ(GetU32LE(lcBeat.Payload.data(), 12), 0u) << "no cooling used while off";

    lcSim.Send(kSimSetCooling, U32s({1}));
    // A 2500 ms frame period keeps any image out of the next 1000 ms, so Take collects only
    // heartbeats.
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.FramePeriodMs = 10 * kClockHeartbeatPeriodMs; });
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 1, 1, 0, 0})); // exposing, no image before the period
    // With the clock at 250, advancing 1000 ms passes heartbeats at 500, 750, 1000 and 1250, which
    // gives four.
    lcSim.Camera().Advance(4 * kClockHeartbeatPeriodMs);
    const std::vector<tsCutFrame> lcBeats = lcSim.Take();
    ASSERT_EQ(lcBeats.size(), 4u);
    EXPECT_EQ(lcBeats.back().Payload[1], 0x05) << "cooling on (bit 0), exposing (bit 2)";
    float lfCoolingUsed;
    const uint32_t lnBits = GetU32LE(lcBeats.back().Payload.data(), 12);
    // The word's bits are copied into a float instead of being converted, so 0.75 comes back
    // exactly.
    std::memcpy(&lfCoolingUsed, &lnBits, sizeof lfCoolingUsed);
    EXPECT_EQ(lfCoolingUsed, 0.75f);
}

TEST(Clock, HeartbeatPeriodZeroSendsNone)
{
    tcSimHarness lcSim; // the harness turns them off
    lcSim.Camera().Advance(100000);
    EXPECT_TRUE(lcSim.Take().empty());
}

TEST(Clock, KeepAlivesComeAsRequestedAndANewRequestReplacesTheSeries)
{
    tcSimHarness lcSim;
    // A count of 3 at 100 ms; the request itself gets no reply.
    lcSim.Send(kSimEnableNoOps, U32s({3, 100}));
    EXPECT_TRUE(lcSim.Take().empty());
    for (int i = 0; i < 3; ++i)
    {
        lcSim.Camera().Advance(99);
        EXPECT_TRUE(lcSim.Take().empty());
        lcSim.Camera().Advance(1);
        const tsCutFrame lcAlive = lcSim.TakeOne();
        EXPECT_EQ(lcAlive.MsgId, kSimKeepAlive);
    }
    EXPECT_EQ(lcSim.Camera().KeepAlivesLeft(), 0u);
    lcSim.Camera().Advance(1000);
    EXPECT_TRUE(lcSim.Take().empty()) << "only as many as asked for";

    // At 50 ms, 120 ms covers keep-alives at 50 and 100. The request with count 0 then stops the
    // rest of the series.
    lcSim.Send(kSimEnableNoOps, U32s({100, 50}));
    lcSim.Camera().Advance(120);
    EXPECT_EQ(lcSim.Take().size(), 2u);
    lcSim.Send(kSimEnableNoOps, U32s({0, 0}));
    lcSim.Camera().Advance(1000);
    EXPECT_TRUE(lcSim.Take().empty()) << "count 0 stops the series";
}

TEST(Clock, EventsWithinOneAdvanceComeInTimeOrder)
{
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState(
        [](tsSimState& arState)
        {
            arState.HeartbeatPeriodMs = 100;
            arState.FramePeriodMs = 70;
        });
    lcSim.Send(kSimEnableNoOps, U32s({10, 60}));
    // A frame count of 2 limits the images to those at 70 and 140.
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 1, 1, 2, 0}));
    lcSim.Camera().Advance(200);
    // Keep-alives at 60, 120, 180; heartbeats at 100, 200; images at 70, 140.
    const std::vector<uint32_t> lcWant = {kSimKeepAlive, kSimImage16,   kSimHeartbeat, kSimKeepAlive,
                                          kSimImage16,   kSimKeepAlive, kSimHeartbeat};
    EXPECT_EQ(Ids(lcSim.Take()), lcWant);
    // The clock ends exactly on the advance's end, not on the last event at 200.
    EXPECT_EQ(lcSim.Camera().NowMs(), 200u);
}
