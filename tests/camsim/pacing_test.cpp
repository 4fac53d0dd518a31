// Pacing of reads by exposure, frame interval and frame period, on the engine's clock; and the
// heartbeat's exposure bit and time remaining, which follow the running exposure.
#include "HeartbeatLayout.h"
#include "SimHarness.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
constexpr uint16_t kImages = 3;
// Long enough for every case's images and a few cycles beyond.
constexpr uint64_t kWatchMs = 1500;

tmBytes OneRowRead(uint16_t anFrames)
{
    return U16s({0, 0, 1, 4, anFrames, 0});
}

// The camera's clock times at which the images of the running read came, stepping 1 ms at a time.
// The reads here have one packet per image (one row; a binned read without a sequence).
std::vector<uint64_t> ImageTimes(tcSimHarness& arSim, uint64_t anUntilMs)
{
    std::vector<uint64_t> lcTimes;
    while (arSim.Camera().NowMs() < anUntilMs)
    {
        arSim.Camera().Advance(1);
        for (const tsCutFrame& lrFrame : arSim.Take())
            if (lrFrame.MsgId == kSimImage16 || lrFrame.MsgId == kSimImage32)
                lcTimes.push_back(arSim.Camera().NowMs());
    }
    return lcTimes;
}

struct tsPaceCase
{
    const char* Name;
    uint32_t FramePeriodMs;
    std::optional<uint32_t> ExposureMs; // sent before the read when set
    std::optional<uint32_t> IntervalMs;
    std::vector<uint64_t> ImageTimesMs;
};

const tsPaceCase kPaceCases[] = {
    {"NothingSetKeepsTheFramePeriod", 100, std::nullopt, std::nullopt, {100, 200, 300}},
    {"ExposureZeroKeepsTheFramePeriod", 100, 0, std::nullopt, {100, 200, 300}},
    // What the capture dock sends with its default exposure: the interval does not speed it up.
    {"ExposureZeroWithAShortInterval", 60, 0, 10, {60, 120, 180}},
    // The frame period is the sensor's readout: a shorter exposure waits for it, a longer one paces.
    {"AShortExposureWaitsForTheReadout", 100, 50, std::nullopt, {100, 200, 300}},
    {"AnExposureLongerThanTheReadout", 100, 150, std::nullopt, {150, 300, 450}},
    {"ExposureZeroAndTenPaceAlikeWithinTheReadout", 20, 0, 10, {20, 40, 60}},
    {"ExposureTenWithinTheReadout", 20, 10, 10, {20, 40, 60}},
    {"IntervalLongerThanExposure", 100, 50, 200, {200, 400, 600}},
    {"ExposureLongerThanInterval", 0, 300, 100, {300, 600, 900}},
    {"IntervalAloneWithoutAFramePeriod", 0, 0, 40, {40, 80, 120}},
};

class Pacing : public ::testing::TestWithParam<tsPaceCase>
{
};

uint8_t Flags(const tsCutFrame& arBeat)
{
    return arBeat.Payload[kHbFlagsOffset];
}

uint32_t Remaining(const tsCutFrame& arBeat)
{
    return GetU32LE(arBeat.Payload.data(), kHbRemainingOffset);
}
} // namespace

TEST_P(Pacing, ImagesComeOnceExposureAndIntervalHavePassed)
{
    const tsPaceCase& lrCase = GetParam();
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState([&](tsSimState& arState) { arState.FramePeriodMs = lrCase.FramePeriodMs; });
    if (lrCase.ExposureMs) lcSim.Send(kSimSetExposure, U32s({*lrCase.ExposureMs}));
    if (lrCase.IntervalMs) lcSim.Send(kSimSetImageInterval, U32s({*lrCase.IntervalMs}));
    lcSim.Send(kSimReadCcdArea, OneRowRead(kImages));
    EXPECT_EQ(ImageTimes(lcSim, kWatchMs), lrCase.ImageTimesMs);
    EXPECT_FALSE(lcSim.Camera().StreamActive());
}

INSTANTIATE_TEST_SUITE_P(Cases, Pacing, ::testing::ValuesIn(kPaceCases),
                         [](const ::testing::TestParamInfo<tsPaceCase>& arInfo)
                         { return std::string(arInfo.param.Name); });

TEST(PacingChanges, ANewExposurePacesTheNextReadAndTheNextCycleOfARunningOne)
{
    tcSimHarness lcSim;
    lcSim.Send(kSimSetExposure, U32s({50}));
    lcSim.Send(kSimReadCcdArea, OneRowRead(2));
    EXPECT_EQ(ImageTimes(lcSim, 200), (std::vector<uint64_t>{50, 100}));

    lcSim.Send(kSimSetExposure, U32s({120}));
    lcSim.Send(kSimReadCcdBinned, U16s({2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ImageTimes(lcSim, 600), (std::vector<uint64_t>{320, 440})) << "binned reads are paced alike";

    // Continuous: the exposure under way finishes as it started; the change paces the cycle after.
    lcSim.Send(kSimReadCcdArea, OneRowRead(0));
    lcSim.Camera().Advance(20);
    lcSim.Send(kSimSetExposure, U32s({30}));
    EXPECT_EQ(ImageTimes(lcSim, 800), (std::vector<uint64_t>{720, 750, 780}));
    lcSim.Send(kSimAbortRead);
}

TEST(PacingHeartbeat, ExposureBitAndTimeRemainingFollowTheRunningExposure)
{
    constexpr uint32_t kBeatMs = 100;
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = kBeatMs; });
    lcSim.Send(kSimSetExposure, U32s({300}));
    lcSim.Send(kSimSetImageInterval, U32s({1000}));
    lcSim.Send(kSimReadCcdArea, OneRowRead(1));
    // The cycle waits out the interval for 700 ms, then exposes for the last 300 ms.
    std::vector<std::pair<bool, uint32_t>> lcSeen;
    for (int i = 0; i < 12; ++i)
    {
        lcSim.Camera().Advance(kBeatMs);
        for (const tsCutFrame& lrFrame : lcSim.Take())
            if (lrFrame.MsgId == kSimHeartbeat)
                lcSeen.emplace_back((Flags(lrFrame) & kHbFlagExposing) != 0, Remaining(lrFrame));
    }
    const std::vector<std::pair<bool, uint32_t>> lcWant = {{false, 0},  {false, 0}, {false, 0},  {false, 0},
                                                           {false, 0},  {false, 0}, {true, 300}, {true, 200},
                                                           {true, 100}, {false, 0}, {false, 0},  {false, 0}};
    EXPECT_EQ(lcSeen, lcWant) << "heartbeats at 100 .. 1200 ms; the image goes out at 1000 ms";
}
