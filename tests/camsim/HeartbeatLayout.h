// HeartbeatLayout.h - where the simulator's heartbeat payload carries what the tests read.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kHbFlagsOffset = 1;
constexpr size_t kHbSensorTempOffset = 4;
constexpr size_t kHbCoolerDriveOffset = 12;
constexpr size_t kHbRemainingOffset = 16;
constexpr uint8_t kHbFlagCoolingOn = 0x01;
constexpr uint8_t kHbFlagExposing = 0x04;
