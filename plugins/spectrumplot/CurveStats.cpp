// CurveStats.cpp - mean and population standard deviation.
#include "CurveStats.h"

#include <cmath>

// Mean and standard deviation over the first anCount values, in two passes: the sum first, then
// the squared distances from the mean.
tsCurveStats ComputeCurveStats(const double* apValues, int anCount)
{
    tsCurveStats lsStats;
    // A count of zero or below leaves Valid false with both values 0, and keeps the divisions
    // below from dividing by zero.
    if (anCount <= 0) return lsStats;
    double lrSum = 0.0;
    for (int i = 0; i < anCount; ++i)
        lrSum += apValues[i];
    lsStats.Mean = lrSum / anCount;
    double lrSquares = 0.0;
    for (int i = 0; i < anCount; ++i)
        lrSquares += (apValues[i] - lsStats.Mean) * (apValues[i] - lsStats.Mean);
    // Divides by the count, not the count minus one, so this is the population deviation: for 1
    // and 3 the mean is 2, the squares sum to 2, and 2 / 2 gives a deviation of 1.
    lsStats.StdDev = std::sqrt(lrSquares / anCount);
    lsStats.Valid = true;
    return lsStats;
}
