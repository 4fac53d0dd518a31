// ColorStops.cpp - the stop list's rule and its hand-over to a Qwt linear colour map.
#include "ColorStops.h"

#include <qwt_color_map.h>

namespace
{
// Qwt 6.1 lets a new stop within this distance of the end stop at 1 replace it (stops given in
// ascending order are compared with no other stop).
constexpr double kQwtMergeDistance = 0.001;
} // namespace

tcColorStops::tcColorStops(const QColor& acStart, const QColor& acEnd)
{
    mcStops.append(tsStop{0.0, acStart});
    mcStops.append(tsStop{1.0, acEnd});
}

void tcColorStops::Add(double arPos, const QColor& acColor)
{
    if (!(arPos >= 0.0 && arPos <= 1.0)) return; // also NaN
    int lnAt = 0;
    while (lnAt < mcStops.size() && mcStops.at(lnAt).Pos < arPos)
        ++lnAt;
    if (lnAt < mcStops.size() && mcStops.at(lnAt).Pos == arPos)
        mcStops[lnAt].Color = acColor;
    else
        mcStops.insert(lnAt, tsStop{arPos, acColor});
}

QwtLinearColorMap* tcColorStops::ToQwtMap() const
{
    auto* lpMap = new QwtLinearColorMap(mcStops.first().Color, mcStops.last().Color, QwtColorMap::RGB);
    for (int i = 1; i < mcStops.size() - 1; ++i)
    {
        const double lrPos = mcStops.at(i).Pos;
        if (lrPos > 0.0 && 1.0 - lrPos >= kQwtMergeDistance) lpMap->addColorStop(lrPos, mcStops.at(i).Color);
    }
    return lpMap;
}
