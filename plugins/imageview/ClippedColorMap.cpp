// ClippedColorMap.cpp - building the clipped colour map from the data interval, the colour range,
// the base map and the clip colours.
#include "ClippedColorMap.h"

#include "ColorStops.h"

#include <qwt_color_map.h>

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

tcStopColorMap* BuildClippedColorMap(const QwtInterval& acData, const QwtInterval& acRange,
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
    // Places beyond the data are left out by the stop list; the start and end colours already hold
    // the colours there. (Moving the range's low end down onto the data's top would put the base
    // map's first colour there over a range wholly above the data.)
    const double lrLowPos = (acRange.minValue() - acData.minValue()) / lrWidth;
    const double lrHighPos = (acRange.maxValue() - acData.minValue()) / lrWidth;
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
    return new tcStopColorMap(lcStops);
}

tcStopColorMap* CopyColorMap(const QwtLinearColorMap& acBase)
{
    tcColorStops lcStops(acBase.color1(), acBase.color2());
    for (double lrStop : acBase.colorStops())
        lcStops.Add(lrStop, BaseColorAt(acBase, kUnitInterval, lrStop));
    return new tcStopColorMap(lcStops);
}
