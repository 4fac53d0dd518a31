// StopColorMap.h - a linear colour map over stops at any distance from each other. The clipped map
// needs stops one data unit apart on data thousands of units wide; Qwt's linear map merges stops
// closer than 0.001 of the interval, which on such data swallowed the clip colours.
#pragma once

#include "ColorStops.h"

#include <qwt_color_map.h>

#include <QVector>

class tcStopColorMap : public QwtColorMap
{
public:
    // The stops as given (ascending, the first at 0 and the last at 1); RGB with alpha.
    explicit tcStopColorMap(const tcColorStops& acStops);

    // The colour at the value's place in the interval: the first stop's colour at or below 0, the
    // last one's at or above 1, and between two stops each component interpolated and rounded as
    // Qwt's linear map does. 0 for NaN or an interval without width.
    QRgb rgb(const QwtInterval& acInterval, double arValue) const override;
    // The value's place in the interval as 0 .. 255 (for indexed drawing).
    unsigned char colorIndex(const QwtInterval& acInterval, double arValue) const override;

    // The stops' positions, ascending, and their colours.
    const QVector<double>& Positions() const { return mcPositions; }
    const QVector<QRgb>& Colors() const { return mcColors; }

private:
    QVector<double> mcPositions;
    QVector<QRgb> mcColors;
};
