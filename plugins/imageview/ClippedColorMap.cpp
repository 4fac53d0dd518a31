// ClippedColorMap.cpp - building the clipped colour map from the data interval, the colour range,
// the base map and the clip colours.
#include "ClippedColorMap.h"

#include "ColorStops.h"

#include <qwt_color_map.h>

#include <algorithm>

namespace
{
const QwtInterval kUnitInterval(0.0, 1.0);
// The blend into a clip colour spans one unit of data on each side of the range.
constexpr double kClipBlendUnits = 1.0;

QColor BaseColorAt(const QwtLinearColorMap& acBase, const QwtInterval& acInterval, double arValue)
{
    return QColor::fromRgba(acBase.rgb(acInterval, arValue));
}
} // namespace

QwtLinearColorMap* BuildClippedColorMap(const QwtInterval& acData, const QwtInterval& acRange,
                                        const QwtLinearColorMap& acBase, const QColor& acLow,
                                        const QColor& acHigh)
{
    const QColor lcFirst = acBase.color1();
    const QColor lcLast = acBase.color2();
    bool lbLowClip = false;
    bool lbHighClip = false;

    QColor lcStart;
    if (acData.minValue() < acRange.minValue())
    {
        lbLowClip = acLow.isValid();
        lcStart = lbLowClip ? acLow : lcFirst;
    }
    else if (acData.minValue() > acRange.maxValue())
        lcStart = acHigh.isValid() ? acHigh : lcLast;
    else
        lcStart = BaseColorAt(acBase, acRange, acData.minValue());

    QColor lcEnd;
    if (acData.maxValue() > acRange.maxValue())
    {
        lbHighClip = acHigh.isValid();
        lcEnd = lbHighClip ? acHigh : lcLast;
    }
    else if (acData.maxValue() < acRange.minValue())
    {
        lbLowClip = lbLowClip || acLow.isValid();
        lcEnd = acLow.isValid() ? acLow : lcFirst;
    }
    else
        lcEnd = BaseColorAt(acBase, acRange, acData.maxValue());

    tcColorStops lcStops(lcStart, lcEnd);
    const double lrWidth = acData.width();
    const double lrRatio = acRange.width() / lrWidth;
    const double lrLowPos = std::min((acRange.minValue() - acData.minValue()) / lrWidth, 1.0);
    const double lrHighPos = std::min((acRange.maxValue() - acData.minValue()) / lrWidth, 1.0);
    if (lbLowClip)
    {
        lcStops.Add((acRange.minValue() - kClipBlendUnits - acData.minValue()) / lrWidth, lcStart);
        lcStops.Add(lrLowPos, lcFirst);
    }
    if (lbHighClip)
    {
        lcStops.Add(lrHighPos, lcLast);
        lcStops.Add((acRange.maxValue() + kClipBlendUnits - acData.minValue()) / lrWidth, lcEnd);
    }
    for (double lrStop : acBase.colorStops())
        lcStops.Add(lrStop * lrRatio + lrLowPos, BaseColorAt(acBase, kUnitInterval, lrStop));
    return lcStops.ToQwtMap();
}

QwtLinearColorMap* CopyColorMap(const QwtLinearColorMap& acBase)
{
    tcColorStops lcStops(acBase.color1(), acBase.color2());
    for (double lrStop : acBase.colorStops())
        lcStops.Add(lrStop, BaseColorAt(acBase, kUnitInterval, lrStop));
    return lcStops.ToQwtMap();
}
