// SimCoolingStep.cpp - the heartbeat's cooling step toward the set-point.
#include "SimCoolingStep.h"

#include <algorithm>
#include <cstdlib>

// Moves the heartbeat's temperature reading one step toward TargetTempTenths and clamps at the
// target, so it never overshoots. The step's sign is ignored, and nothing changes with cooling off
// or a step of 0. For example, 250 stepping toward -60 by 15 gives 235.
void StepSimCooling(tsSimState& arState)
{
    const int32_t lnStep = std::abs(int32_t(arState.Heartbeat.CoolingStepTenths));
    if (arState.CoolingOn == 0 || lnStep == 0) return;
    const int32_t lnNow = arState.Heartbeat.CcdTempTenths;
    const int32_t lnTarget = arState.TargetTempTenths;
    const int32_t lnNext = lnNow > lnTarget ? std::max(lnNow - lnStep, lnTarget) : std::min(lnNow + lnStep, lnTarget);
    arState.Heartbeat.CcdTempTenths = static_cast<int16_t>(lnNext);
}
