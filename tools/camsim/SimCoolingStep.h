// SimCoolingStep.h - a cooler that takes time: with cooling on, each heartbeat moves the sensor
// temperature reading one step toward the target set-point, so a test can watch a camera cool
// down beat by beat. A step of 0 (the default) keeps the configured reading fixed.
#pragma once

#include "SimState.h"

// Moves Heartbeat.CcdTempTenths by at most Heartbeat.CoolingStepTenths toward TargetTempTenths,
// without passing it, while cooling is on. Called once per heartbeat, before its readings are taken.
void StepSimCooling(tsSimState& arState);
