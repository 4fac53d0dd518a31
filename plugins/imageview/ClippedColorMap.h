// ClippedColorMap.h - the colour map the image is drawn with: a base map spread over a colour range
// inside the data interval, with clip colours (or the base map's end colours) outside the range.
#pragma once

#include "StopColorMap.h"

#include <qwt_interval.h>

#include <QColor>

class QwtLinearColorMap;

// A new map over the data interval acData: values inside acRange follow acBase spread over the
// range; values below it take acLow when that is valid (with a one-unit blend into the base map's
// first colour just below the range), else the base map's first colour; values above it likewise
// with acHigh and the last colour. This holds for data of any width and for ranges partly or wholly
// outside the data. With data and range both 0 .. 1 and no clip colours, a copy of the base map.
tcStopColorMap* BuildClippedColorMap(const QwtInterval& acData, const QwtInterval& acRange,
                                     const QwtLinearColorMap& acBase, const QColor& acLow,
                                     const QColor& acHigh);

// An unclipped copy of the map: every stop with the map's colour there.
tcStopColorMap* CopyColorMap(const QwtLinearColorMap& acBase);
