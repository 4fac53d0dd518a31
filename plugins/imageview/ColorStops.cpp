// ColorStops.cpp - the stop list's merge rule and its hand-over to a Qwt linear colour map.
#include "ColorStops.h"

#include <qwt_color_map.h>

#include <cmath>

namespace
{
// Positions made from integer data carry rounding far below this; a step of exactly the merge
// distance (one unit of data 1000 wide: 0.199 and 0.2) must not count as "within" it.
constexpr double kMergeSlack = 1e-9;
} // namespace

tcColorStops::tcColorStops(const QColor& acStart, const QColor& acEnd)
{
    mcStops.append(tsStop{0.0, acStart});
    mcStops.append(tsStop{1.0, acEnd});
}

void tcColorStops::Add(double arPos, const QColor& acColor)
{
    if (!(arPos >= 0.0 && arPos <= 1.0)) return; // also NaN
    for (int i = mcStops.size() - 1; i >= 0; --i)
        if (std::abs(mcStops.at(i).Pos - arPos) < kMergeDistance - kMergeSlack) mcStops.remove(i);
    int lnAt = 0;
    while (lnAt < mcStops.size() && mcStops.at(lnAt).Pos < arPos)
        ++lnAt;
    mcStops.insert(lnAt, tsStop{arPos, acColor});
}

QwtLinearColorMap* tcColorStops::ToQwtMap() const
{
    auto* lpMap = new QwtLinearColorMap(mcStops.first().Color, mcStops.last().Color, QwtColorMap::RGB);
    // Given in ascending order, each stop is compared by Qwt only with its end stop at 1, which it
    // replaces when closer than the merge distance: such stops, and stops at 0, are left out.
    for (int i = 1; i < mcStops.size() - 1; ++i)
    {
        const double lrPos = mcStops.at(i).Pos;
        if (lrPos > 0.0 && 1.0 - lrPos >= kMergeDistance) lpMap->addColorStop(lrPos, mcStops.at(i).Color);
    }
    return lpMap;
}
