// SimCameraPacing.h - the pace of the simulated cameras the viewer's live tests read from.
#pragma once

#include <cstdint>

constexpr uint32_t kSimFramePeriodMs = 60; // slower than the bridge's drain: nothing is dropped
constexpr uint32_t kSimHeartbeatPeriodMs = 50;
constexpr unsigned short kImagesToRead = 3;
