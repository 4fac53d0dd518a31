// DoubleToInt.h - a double brought into an int range before it becomes an int: truncated towards
// zero and limited to the range first, so values from images, axes and colour ranges never overflow
// the conversion. NaN gives the range's lower end.
#pragma once

#include <cmath>
#include <limits>

inline int TruncateToInt(double arValue, int anMin = std::numeric_limits<int>::min(),
                         int anMax = std::numeric_limits<int>::max())
{
    if (std::isnan(arValue)) return anMin;
    const double lrTruncated = std::trunc(arValue);
    if (lrTruncated <= double(anMin)) return anMin;
    if (lrTruncated >= double(anMax)) return anMax;
    return static_cast<int>(lrTruncated);
}
