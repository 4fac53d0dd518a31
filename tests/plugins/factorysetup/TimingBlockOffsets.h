// TimingBlockOffsets.h - offsets of the timing block's fields the tests write, as the block lays them
// out.
#pragma once

#include <cstddef>

constexpr size_t kVersionAt = 0;
constexpr size_t kIdAt = 2;
constexpr size_t kProgramAt = 4;
constexpr size_t kVerticalTimeAt = 4136;
constexpr size_t kProgramLengthAt = 4152;
constexpr size_t kFilterSettingAt = 4160;
constexpr size_t kNumRowsAt = 4164;
constexpr size_t kGainCtrlAt = 4192;
constexpr size_t kPAt = 4212;
constexpr size_t kThermistorR0At = 4276;
constexpr size_t kModelNumAt = 4280;
constexpr size_t kManufacturerAt = 4296;
constexpr size_t kNameAt = 4320;
constexpr size_t kNameBytes = 32;
