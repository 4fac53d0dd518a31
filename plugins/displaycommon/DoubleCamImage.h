// DoubleCamImage.h - an image with double pixels: the image header, the time the record was made,
// the frame's pixels and their smallest and largest value. The working form of an image in the
// display and analysis plugins; copies share the pixel vector.
#pragma once

#include "vxtypes.h"

#include <QDateTime>
#include <QVector>

class tcIntCamImage;

class tcDoubleCamImage : public tsImageData
{
public:
    // A cleared record.
    tcDoubleCamImage();
    // The header of the integer image (Data 0, ExtraValue not carried), the present local time, and
    // ActiveCols x ActiveRows pixels converted to double. Pixels the integer image does not hold are
    // not made up: the vector then ends where the integer image's vector ends.
    explicit tcDoubleCamImage(const tcIntCamImage& arImage);
    // A plain pixel vector of anCols x anRows (shared as given, not resized); other header words 0,
    // a null time, MinPixel and MaxPixel the smallest and largest value (for an empty vector
    // MinPixel is the largest double and MaxPixel lies below it).
    tcDoubleCamImage(const QVector<double>& arPixels, int anCols, int anRows);

    // Header words Rows through Data to 0 (ImageType and ExtraValue untouched), null time, no
    // pixels, MinPixel = MaxPixel = 0.
    void Clear();

    QDateTime Timestamp;
    QVector<double> Pixels;
    double MinPixel = 0.0;
    double MaxPixel = 0.0;
};
