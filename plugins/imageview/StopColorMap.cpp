// StopColorMap.cpp - finding the two stops around a value and blending their colours.
#include "StopColorMap.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kLastColorIndex = 255;
// Components are interpolated in double and rounded to the nearest integer.
constexpr double kRoundingHalf = 0.5;

int Blend(int anFrom, int anTo, double arRatio)
{
    return static_cast<int>(anFrom + kRoundingHalf + arRatio * (anTo - anFrom));
}
} // namespace

tcStopColorMap::tcStopColorMap(const tcColorStops& acStops) : QwtColorMap(QwtColorMap::RGB)
{
    for (const tcColorStops::tsStop& lrStop : acStops.Stops())
    {
        mcPositions.append(lrStop.Pos);
        mcColors.append(lrStop.Color.rgba());
    }
}

QRgb tcStopColorMap::rgb(const QwtInterval& acInterval, double arValue) const
{
    const double lrWidth = acInterval.width();
    if (std::isnan(arValue) || !(lrWidth > 0.0)) return 0u;
    const double lrPos = (arValue - acInterval.minValue()) / lrWidth;
    if (lrPos <= mcPositions.first()) return mcColors.first();
    if (lrPos >= mcPositions.last()) return mcColors.last();

    // The first stop above the place; the one before it is at or below it.
    const int lnUpper =
        static_cast<int>(std::upper_bound(mcPositions.cbegin(), mcPositions.cend(), lrPos) - mcPositions.cbegin());
    const double lrLowPos = mcPositions.at(lnUpper - 1);
    const double lrRatio = (lrPos - lrLowPos) / (mcPositions.at(lnUpper) - lrLowPos);
    const QRgb lnLow = mcColors.at(lnUpper - 1);
    const QRgb lnHigh = mcColors.at(lnUpper);
    return qRgba(Blend(qRed(lnLow), qRed(lnHigh), lrRatio), Blend(qGreen(lnLow), qGreen(lnHigh), lrRatio),
                 Blend(qBlue(lnLow), qBlue(lnHigh), lrRatio), Blend(qAlpha(lnLow), qAlpha(lnHigh), lrRatio));
}

unsigned char tcStopColorMap::colorIndex(const QwtInterval& acInterval, double arValue) const
{
    const double lrWidth = acInterval.width();
    if (std::isnan(arValue) || !(lrWidth > 0.0) || arValue <= acInterval.minValue()) return 0;
    if (arValue >= acInterval.maxValue()) return kLastColorIndex;
    return static_cast<unsigned char>((arValue - acInterval.minValue()) / lrWidth * kLastColorIndex);
}
