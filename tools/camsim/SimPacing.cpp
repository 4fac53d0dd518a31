// SimPacing.cpp - the capture cycle of a read and the exposure within it.
#include "SimPacing.h"

#include <algorithm>

tsSimPace SimPaceOf(const tsSimState& arState)
{
    tsSimPace lcPace;
    lcPace.ExposureMs = arState.ExposureMs > 0 ? arState.ExposureMs : arState.FramePeriodMs;
    // The frame period is the sensor's readout: no exposure or interval, however short, makes a
    // cycle shorter than it, so a shorter exposure is never slower than a longer one.
    lcPace.CycleMs = std::max({lcPace.ExposureMs, arState.ImageIntervals[0], arState.FramePeriodMs});
    return lcPace;
}

tsSimExposureStatus SimExposureStatus(const tsSimPace& arPace, bool abReading, uint64_t anNextImageDueMs,
                                      uint64_t anNowMs)
{
    tsSimExposureStatus lcStatus;
    if (!abReading) return lcStatus;
    if (arPace.CycleMs == 0)
    {
        lcStatus.Exposing = true;
        return lcStatus;
    }
    const uint64_t lnRemainingMs = anNextImageDueMs > anNowMs ? anNextImageDueMs - anNowMs : 0;
    lcStatus.Exposing = lnRemainingMs > 0 && lnRemainingMs <= arPace.ExposureMs;
    if (lcStatus.Exposing) lcStatus.RemainingMs = static_cast<uint32_t>(lnRemainingMs);
    return lcStatus;
}
