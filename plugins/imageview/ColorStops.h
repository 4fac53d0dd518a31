// ColorStops.h - a colour map's stop list: the start colour at 0, the end colour at 1 and stops
// between them. A stop outside 0 .. 1 is ignored (it lies beyond the data the map is drawn over)
// and a stop at the place of an existing one replaces it. Stops may lie as close as the data
// demands; tcStopColorMap draws them as they are.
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

    // The end stops: the start colour at 0 and the end colour at 1.
    tcColorStops(const QColor& acStart, const QColor& acEnd);

    void Add(double arPos, const QColor& acColor);
    const QVector<tsStop>& Stops() const { return mcStops; }
    // A new Qwt linear RGB map from the first stop's colour to the last one's with the interior
    // stops, for stop lists as far apart as a colour table's rows. Qwt merges stops closer than
    // its own limit; those are left out rather than handed over.
    QwtLinearColorMap* ToQwtMap() const;

private:
    QVector<tsStop> mcStops; // ascending
};
