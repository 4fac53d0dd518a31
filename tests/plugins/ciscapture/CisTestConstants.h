// CisTestConstants.h - values several CIS dock tests share: the dock's title, the simulated sensor's
// size, the environment variable that shows the repeat mode for internal use, and how long to wait
// on loopback.
#pragma once

#include <cstdint>

constexpr char kDockName[] = "CIS Snapshot Control";
constexpr uint16_t kSensorRows = 1024;
constexpr uint16_t kSensorCols = 1024;
const char* const kInternal = "RADADAVOREZ_INTERNAL";
// Upper bound for a capture or a setting to arrive through the viewer on loopback.
constexpr int kWaitMs = 20000;
