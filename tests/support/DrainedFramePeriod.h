// DrainedFramePeriod.h - the frame period of a simulated camera whose every image a live test
// checks. The bridge discards the whole backlog when two images wait behind the one it takes, so
// the window's thread must take each image before the next two arrive. Under the sanitizers on a
// loaded machine that thread can be held up for a few hundred milliseconds at a time.
#pragma once

#include <cstdint>

constexpr uint32_t kDrainedFramePeriodMs = 250;
