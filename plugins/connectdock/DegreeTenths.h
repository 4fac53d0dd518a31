// DegreeTenths.h - the camera reports its temperatures in tenths of a degree.
#pragma once

constexpr double kTenthsPerDegree = 10.0;
