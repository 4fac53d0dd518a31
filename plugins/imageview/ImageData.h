// ImageData.h - the raster the image window's spectrogram draws: one double-pixel image, answering
// the pixel value at a plot coordinate. Pixel (column c, row r) covers x from c to c + 1 and y from
// r to r + 1, so row 0 is drawn at the bottom.
#pragma once

#include "DoubleCamImage.h"

#include <qwt_raster_data.h>

#include <QRectF>

#include <cstdint>

class tcImageData : public QwtRasterData
{
public:
    tcImageData();
    ~tcImageData() override;

    // The pixel under (x, y): 0 outside the x or y interval (borders included) or when either has
    // no width; the right and top borders belong to the last column and row. The index is taken in
    // 64 bits and read only when it lies inside the pixel vector.
    double value(double x, double y) const override;

    // The steps of that lookup, so that a caller walking whole rows finds each column and row once:
    // the column under x (the row under y), or -1 where value() gives 0 for it; and the pixel at a
    // column and row both found so, 0 when the pixel vector does not reach it.
    int64_t ColumnAt(double x) const;
    int64_t RowAt(double y) const;
    double PixelAt(int64_t anCol, int64_t anRow) const;

    // A new raster holding a copy of the same image (the pixels are shared).
    virtual tcImageData* Clone() const;
    virtual int Rows() const;
    virtual int Cols() const;

    // Stores the image; x runs from 0 to ActiveCols, y from 0 to ActiveRows, z over the pixel range.
    // A zero-width pixel range (a flat frame) gets a z interval one unit wide, since Qwt draws
    // nothing over an interval without width; the frame then shows the colour map's first colour.
    void SetImage(const tcDoubleCamImage& acImage);
    const tcDoubleCamImage& Image() const { return mcImage; }
    // The image's own pixel range (MinPixel .. MaxPixel), what colour ranges are built against.
    QwtInterval DataInterval() const;
    // What the image is framed by when an axis scales to it: a binned image by its own rows and
    // columns (its rows are bins, not the sensor rows the frame counts), any other by its frame.
    QRectF FrameRect() const;

private:
    tcDoubleCamImage mcImage;
};
