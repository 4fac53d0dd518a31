// ImageHistogram.h - the histogram curve of an image's pixel values: bins of equal width from the
// smallest pixel value up, with a point at 0 and one at full scale, both with count 0, so the curve
// starts and ends on the axis.
#pragma once

#include "DoubleCamImage.h"

#include <QVarLengthArray>

#include <cstdint>

using tmPlotArray = QVarLengthArray<double, 256>;

// The full scale of an image type: 2^(bit depth mod 32) for area images (in 64 bits, so a depth of
// 31 gives 2^31), the largest 32-bit value for any other type.
int64_t HistogramFullScale(int anImageType, int anBitDepth);

// Fills arX and arY with nb + 2 points, nb = min(anBins, range) where range is MaxPixel - MinPixel
// truncated to whole counts; returns that size (0 for an image without pixels or anBins <= 0, with
// the arrays untouched). Bin i (1 .. nb) stands at lo + i * w, w = range / nb; every pixel of the
// vector at or above lo = trunc(MinPixel) is counted (those above the last bin in the last); pixels
// below lo, which only lie outside the window, are not. A range below one count gives the two end
// points alone.
int MakeHistogram(const tcDoubleCamImage& acImage, int anBins, int64_t anFullScale, tmPlotArray& arX,
                  tmPlotArray& arY);
