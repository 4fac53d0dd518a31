// SimHeartbeatProgramme.h - what the camera's heartbeats report over time: a test's list of
// readings, one per heartbeat and the last one repeated, or, without a list, a cooling model in
// which the sensor temperature steps toward the set-point while cooling is on and back toward the
// board temperature while it is off, with the cooler drive following the distance still to go.
#pragma once

#include "SimState.h"

// How far the cooling model moves the sensor temperature per heartbeat (0.5 C).
constexpr int16_t kSimCoolingModelStepTenths = 5;
// The distance to the set-point at which the model's cooler runs at full drive (10 C).
constexpr int16_t kSimCoolingFullDriveTenths = 100;

// Sets the readings of the next heartbeat. Called once per heartbeat, before its readings are taken.
void StepSimHeartbeatProgramme(tsSimState& arState);
