// DoubleCamImage.cpp - making the double-pixel image record.
#include "DoubleCamImage.h"

#include "IntCamImage.h"

#include <algorithm>
#include <cstdint>
#include <limits>

tcDoubleCamImage::tcDoubleCamImage() : tsImageData{}
{
    // Clear does not touch ImageType and ExtraValue, so they keep the zeros of the
    // value-initialised base.
    Clear();
}

tcDoubleCamImage::tcDoubleCamImage(const tcIntCamImage& arImage) : tsImageData{}
{
    // The whole header is copied first. Then the pointer and the extra word of the integer image
    // are dropped.
    static_cast<tsImageData&>(*this) = arImage;
    Data = nullptr;
    ExtraValue = 0;
    Timestamp = QDateTime::currentDateTime();
    // The product in 64 bits; a header that claims more than the integer image holds gets no more
    // pixels than exist.
    const int64_t lnFrame = std::max<int64_t>(int64_t(arImage.ActiveCols) * arImage.ActiveRows, 0);
    // For example, a 640 x 480 header with 1000 stored pixels gives 1000 pixels, and a negative
    // product gives 0.
    const int lnCount = static_cast<int>(std::min<int64_t>(lnFrame, arImage.Pixels.size()));
    Pixels.resize(lnCount);
    const int* lpSource = arImage.Pixels.constData();
    double* lpTarget = Pixels.data();
    for (int i = 0; i < lnCount; ++i)
        lpTarget[i] = lpSource[i];
    MinPixel = arImage.MinPixel;
    MaxPixel = arImage.MaxPixel;
}

tcDoubleCamImage::tcDoubleCamImage(const QVector<double>& arPixels, int anCols, int anRows)
    : tsImageData{}, Pixels(arPixels)
{
    Cols = ActiveCols = anCols;
    Rows = ActiveRows = anRows;
    // These start values let the first pixel replace both bounds; an empty vector leaves them
    // crossed.
    MinPixel = std::numeric_limits<double>::max();
    MaxPixel = std::numeric_limits<double>::lowest();
    for (double lrValue : arPixels)
    {
        MinPixel = std::min(MinPixel, lrValue);
        MaxPixel = std::max(MaxPixel, lrValue);
    }
}

void tcDoubleCamImage::Clear()
{
    Rows = Cols = StartRow = StartCol = 0;
    VerticalBinSet = HorizontalBinSet = 0;
    ActiveCols = ActiveRows = 0;
    FrameSeqNo = ImageNo = 0;
    Data = nullptr;
    Timestamp = QDateTime();
    Pixels.clear();
    MinPixel = MaxPixel = 0.0;
}
