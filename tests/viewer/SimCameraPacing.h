// SimCameraPacing.h - the pace of the simulated cameras the viewer's live tests read from.
#pragma once

#include "DrainedFramePeriod.h"

#include <cstdint>

constexpr uint32_t kSimFramePeriodMs = kDrainedFramePeriodMs;
constexpr uint32_t kSimHeartbeatPeriodMs = 50;
constexpr unsigned short kImagesToRead = 3;
