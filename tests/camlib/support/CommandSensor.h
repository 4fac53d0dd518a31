// CommandSensor.h - the small sensor the command tests size their replies and arguments for.
#pragma once

#include <cstdint>

constexpr uint16_t kSensorRows = 4;
constexpr uint16_t kSensorCols = 8;
