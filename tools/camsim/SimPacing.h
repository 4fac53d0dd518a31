// SimPacing.h - how fast a simulated camera delivers the images of a read, from what the library
// told it: each image goes out once both its exposure (VXSetExposure, ms) and the frame interval
// (VXSetImageInterval, ms, start of one capture cycle to the next) have passed since the previous
// image, or since the read started for the first one. The configured frame period is the sensor's
// readout, the shortest cycle it can do: exposure and interval lengthen a cycle, never shorten it
// below that. While no exposure is set (or it is 0), the frame period also stands in for the
// exposure in the heartbeat's exposure state. The exposure fills the end of each cycle; before it, a
// cycle stretched by the interval only waits.
#pragma once

#include "SimState.h"

#include <cstdint>

struct tsSimPace
{
    uint32_t CycleMs = 0;    // from one image to the next; 0: one image per Advance
    uint32_t ExposureMs = 0; // the end of each cycle in which the sensor exposes (at most CycleMs)
};

tsSimPace SimPaceOf(const tsSimState& arState);

// What the heartbeat reports about the running exposure.
struct tsSimExposureStatus
{
    bool Exposing = false;
    uint32_t RemainingMs = 0;
};

// The exposure of a read whose next image is due at anNextImageDueMs. A read without a cycle
// (one image per Advance) exposes all the time, with nothing left to wait for.
tsSimExposureStatus SimExposureStatus(const tsSimPace& arPace, bool abReading, uint64_t anNextImageDueMs,
                                      uint64_t anNowMs);
