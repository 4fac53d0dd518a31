// The heartbeat programme: a list of readings sent one per heartbeat with the last one repeated,
// and the cooling model that moves the sensor temperature and the cooler drive with the cooling
// switch.
#include "SimHarness.h"
#include "SimHeartbeatProgramme.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr uint32_t kPeriodMs = 100;

struct tsBeat
{
    int16_t Board;
    int16_t Ccd;
    float Cooling;
};

std::vector<tsBeat> Beats(tcSimHarness& arSim, int anCount)
{
    arSim.Camera().Advance(anCount * kPeriodMs);
    std::vector<tsBeat> lcBeats;
    for (const tsCutFrame& lrFrame : arSim.Take())
    {
        if (lrFrame.MsgId != kSimHeartbeat) continue;
        tsBeat lsBeat;
        lsBeat.Board = static_cast<int16_t>(GetU16LE(lrFrame.Payload.data(), 2));
        lsBeat.Ccd = static_cast<int16_t>(GetU16LE(lrFrame.Payload.data(), 4));
        const uint32_t lnBits = GetU32LE(lrFrame.Payload.data(), 12);
        std::memcpy(&lsBeat.Cooling, &lnBits, sizeof lsBeat.Cooling);
        lcBeats.push_back(lsBeat);
    }
    return lcBeats;
}

tsSimHeartbeatReadings Reading(int16_t anBoard, int16_t anCcd, float arCooling)
{
    tsSimHeartbeatReadings lsReading;
    lsReading.BoardTempTenths = anBoard;
    lsReading.CcdTempTenths = anCcd;
    lsReading.CoolingUsed = arCooling;
    return lsReading;
}
// The cooling model from a sensor at the board's 25.0 C, toward the set-point, cooler as given.
void StartCoolingModel(tcSimHarness& arSim, int32_t anTargetTenths, uint32_t anCoolingOn)
{
    arSim.Camera().UpdateState(
        [=](tsSimState& arState)
        {
            arState.HeartbeatPeriodMs = kPeriodMs;
            arState.HeartbeatProgramme.CoolingModel = true;
            arState.Heartbeat = Reading(250, 250, 0.0f);
            arState.TargetTempTenths = anTargetTenths;
            arState.CoolingOn = anCoolingOn;
        });
}
} // namespace

TEST(HeartbeatProgramme, ListThenLastRepeated)
{
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState(
        [](tsSimState& arState)
        {
            arState.HeartbeatPeriodMs = kPeriodMs;
            arState.CoolingOn = 1; // the drive of each reading is reported
            arState.HeartbeatProgramme.Readings = {Reading(250, -100, 0.25f), Reading(251, -102, 0.5f),
                                                   Reading(-5, -400, 1.0f)};
        });
    const std::vector<tsBeat> lcBeats = Beats(lcSim, 5);
    ASSERT_EQ(lcBeats.size(), 5u);
    const tsBeat lcWant[] = {{250, -100, 0.25f}, {251, -102, 0.5f}, {-5, -400, 1.0f}, {-5, -400, 1.0f}, {-5, -400, 1.0f}};
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(lcBeats[i].Board, lcWant[i].Board) << i;
        EXPECT_EQ(lcBeats[i].Ccd, lcWant[i].Ccd) << i;
        EXPECT_EQ(lcBeats[i].Cooling, lcWant[i].Cooling) << i;
    }
}

TEST(HeartbeatProgramme, CoolingModelFollowsTheSwitch)
{
    tcSimHarness lcSim;
    StartCoolingModel(lcSim, 200, 0);
    // Off: stays at the board temperature, no drive.
    for (const tsBeat& lrBeat : Beats(lcSim, 2))
    {
        EXPECT_EQ(lrBeat.Ccd, 250);
        EXPECT_EQ(lrBeat.Cooling, 0.0f);
    }
    lcSim.Send(kSimSetCooling, U32s({1}));
    std::vector<tsBeat> lcOn = Beats(lcSim, 12);
    ASSERT_EQ(lcOn.size(), 12u);
    EXPECT_EQ(lcOn[0].Ccd, 250 - kSimCoolingModelStepTenths);
    EXPECT_FLOAT_EQ(lcOn[0].Cooling, float(45) / kSimCoolingFullDriveTenths);
    for (size_t i = 1; i < lcOn.size(); ++i)
    {
        EXPECT_LE(lcOn[i].Ccd, lcOn[i - 1].Ccd);
        EXPECT_LE(lcOn[i].Cooling, lcOn[i - 1].Cooling);
    }
    // Reaches the set-point without passing it; nothing left to drive.
    EXPECT_EQ(lcOn.back().Ccd, 200);
    EXPECT_EQ(lcOn.back().Cooling, 0.0f);
    // Off again: back toward the board.
    lcSim.Send(kSimSetCooling, U32s({0}));
    const std::vector<tsBeat> lcOff = Beats(lcSim, 3);
    ASSERT_EQ(lcOff.size(), 3u);
    EXPECT_EQ(lcOff.back().Ccd, 200 + 3 * kSimCoolingModelStepTenths);
    EXPECT_EQ(lcOff.back().Cooling, 0.0f);
}

TEST(HeartbeatProgramme, FarFromTheSetPointRunsFullDrive)
{
    tcSimHarness lcSim;
    StartCoolingModel(lcSim, -200, 1);
    const std::vector<tsBeat> lcBeats = Beats(lcSim, 2);
    ASSERT_EQ(lcBeats.size(), 2u);
    EXPECT_EQ(lcBeats[1].Ccd, 250 - 2 * kSimCoolingModelStepTenths);
    EXPECT_EQ(lcBeats[1].Cooling, 1.0f);
}
