// SimHeartbeatProgramme.cpp - the readings list and the cooling model of the heartbeats.
#include "SimHeartbeatProgramme.h"

#include <algorithm>
#include <cstdlib>

namespace
{
int16_t StepToward(int32_t anNow, int32_t anGoal, int32_t anStep)
{
    // Moves by at most anStep and never past the goal: now 250, goal -100, step 5 gives 245; now
    // -98 gives -100.
    const int32_t lnNext = anNow > anGoal ? std::max(anNow - anStep, anGoal) : std::min(anNow + anStep, anGoal);
    return static_cast<int16_t>(lnNext);
}
} // namespace

void StepSimHeartbeatProgramme(tsSimState& arState)
{
    tsSimHeartbeatProgramme& lrProgramme = arState.HeartbeatProgramme;
    if (!lrProgramme.Readings.empty())
    {
        // Once Next reaches the list's size it stops growing and the index stays on the last
        // entry, so the final reading repeats on every later heartbeat.
        const size_t lnIndex = std::min(lrProgramme.Next, lrProgramme.Readings.size() - 1);
        arState.Heartbeat = lrProgramme.Readings[lnIndex];
        if (lrProgramme.Next < lrProgramme.Readings.size()) ++lrProgramme.Next;
        return;
    }
    // With no list and the model off, the readings are left as the test set them.
    if (!lrProgramme.CoolingModel) return;
    tsSimHeartbeatReadings& lrNow = arState.Heartbeat;
    if (arState.CoolingOn != 0)
    {
        lrNow.CcdTempTenths = StepToward(lrNow.CcdTempTenths, arState.TargetTempTenths, kSimCoolingModelStepTenths);
        const int32_t lnLeft = std::abs(int32_t(lrNow.CcdTempTenths) - arState.TargetTempTenths);
        // The drive is the distance still to go over 10 C: 30 tenths left gives 0.3, and 100
        // tenths or more gives full drive 1.0.
        lrNow.CoolingUsed = std::min(1.0f, float(lnLeft) / kSimCoolingFullDriveTenths);
    }
    else
    {
        // With cooling off the sensor drifts back toward the board temperature and the cooler
        // drive reads 0.
        lrNow.CcdTempTenths = StepToward(lrNow.CcdTempTenths, lrNow.BoardTempTenths, kSimCoolingModelStepTenths);
        lrNow.CoolingUsed = 0.0f;
    }
}
