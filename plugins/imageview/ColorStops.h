// ColorStops.h - a colour map's stop list kept by our own rule, then handed to Qwt. A stop outside
// 0 .. 1 is ignored and a stop within 0.001 of existing ones replaces them. Qwt 6.1's own
// addColorStop compares a new stop only with the next stop above it (0.4995 replaces 0.5 but 0.5005
// does not, and a second stop at 0 or 1 is kept twice), so the list is built here and Qwt is given
// only its end colours and interior stops it will keep as they are.
#pragma once

#include <QColor>
#include <QVector>

class QwtLinearColorMap;

class tcColorStops
{
public:
    struct tsStop
    {
        double Pos;
        QColor Color;
    };

    // Two stops differing by less than this are one stop.
    static constexpr double kMergeDistance = 0.001;

    // The end stops: the start colour at 0 and the end colour at 1.
    tcColorStops(const QColor& acStart, const QColor& acEnd);

    void Add(double arPos, const QColor& acColor);
    const QVector<tsStop>& Stops() const { return mcStops; }
    // A new linear RGB map from the first stop's colour to the last one's with the interior stops.
    QwtLinearColorMap* ToQwtMap() const;

private:
    QVector<tsStop> mcStops; // ascending
};
