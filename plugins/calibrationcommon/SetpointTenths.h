// SetpointTenths.h - a cooling set-point in the camera's unit, tenths of a degree, computed as the
// camera library computes it (single precision, truncated toward zero), so that the dock compares
// what it would send with what the camera holds.
#pragma once

#include <cmath>

constexpr float kSetpointTenthsPerDegree = 10.0f;

inline long SetpointTenths(float afDegrees)
{
    return std::lround(std::trunc(afDegrees * kSetpointTenthsPerDegree));
}
