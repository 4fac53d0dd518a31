// ExposureRequest.cpp - the choice between whole ms and µs for an exposure time.
#include "ExposureRequest.h"

#include <cmath>
#include <limits>

namespace
{
constexpr double kMicrosecondsPerMs = 1000.0;
constexpr double kIntMaxAsDouble = std::numeric_limits<int>::max();
} // namespace

tsExposureRequest ExposureRequestFor(double afMs)
{
    tsExposureRequest lsRequest;
    if (!std::isfinite(afMs) || afMs <= 0.0) return lsRequest;
    const double lfWholeMs = std::trunc(afMs);
    // Whole ms beyond the int range cannot be sent at all; the spin boxes stop far below it.
    const double lfSafeWholeMs = std::fmin(lfWholeMs, kIntMaxAsDouble);
    if (afMs == lfWholeMs)
    {
        lsRequest.Value = static_cast<int>(lfSafeWholeMs);
        return lsRequest;
    }
    const double lfMicroseconds = std::round(afMs * kMicrosecondsPerMs);
    if (lfMicroseconds > kIntMaxAsDouble)
    {
        lsRequest.Value = static_cast<int>(lfSafeWholeMs);
        return lsRequest;
    }
    lsRequest.Microseconds = true;
    lsRequest.Value = static_cast<int>(lfMicroseconds);
    return lsRequest;
}
