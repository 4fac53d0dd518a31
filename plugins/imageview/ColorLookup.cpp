// ColorLookup.cpp - filling the colour table from the map.
#include "ColorLookup.h"

#include <qwt_color_map.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Table values are 32-bit integers, so the whole part of a value clamped into the table is one
// 32-bit conversion.
constexpr double kLowestTableValue = std::numeric_limits<int32_t>::min();
constexpr double kHighestTableValue = std::numeric_limits<int32_t>::max();
} // namespace

void tcColorLookup::Build(const QwtColorMap& acMap, const QwtInterval& acRange)
{
    mpMap = &acMap;
    mcRange = acRange;
    // An empty table keeps one unused entry, so that Table()[0] can be read unconditionally.
    mcTable.assign(1, QRgb(0));
    mrLow = 0.0;
    mrLast = -1.0;

    const double lrLow = std::max(std::ceil(acRange.minValue()), kLowestTableValue);
    const double lrHigh = std::min(std::floor(acRange.maxValue()), kHighestTableValue);
    // Also false for NaN ends.
    if (!(lrLow <= lrHigh)) return;
    const int64_t lnCount = std::min<int64_t>(static_cast<int64_t>(lrHigh - lrLow) + 1, kMaxEntries);
    mcTable.resize(static_cast<size_t>(lnCount));
    for (int64_t i = 0; i < lnCount; ++i)
        mcTable[static_cast<size_t>(i)] = acMap.rgb(acRange, lrLow + static_cast<double>(i));
    mrLow = lrLow;
    mrLast = lrLow + static_cast<double>(lnCount - 1);
}

QRgb tcColorLookup::MapColor(double arValue) const
{
    return mpMap->rgb(mcRange, arValue);
}
