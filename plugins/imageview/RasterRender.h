// RasterRender.h - drawing the image window's raster into a picture through a colour table, one
// pass over the source rows and columns the picture covers.
#pragma once

#include <QImage>

class QwtScaleMap;
class QSize;
class tcColorLookup;
class tcImageData;

// A picture of acSize in which pixel (x, y) has the colour of acData.value(acXMap.invTransform(x),
// acYMap.invTransform(y)): what the spectrogram's own per-pixel drawing gives, with the source column
// of each picture column and the source row of each picture row found once. A picture row over the
// same source row as the one above it is a copy of that row.
QImage RenderRaster(const tcImageData& acData, const tcColorLookup& acLookup, const QwtScaleMap& acXMap,
                    const QwtScaleMap& acYMap, const QSize& acSize);
