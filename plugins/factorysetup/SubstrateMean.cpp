// SubstrateMean.cpp - the mean of an image's window.
#include "SubstrateMean.h"

#include <algorithm>
#include <cstdint>

bool WindowMean(const tsImageData& arHeader, const int* apPixels, size_t anPixels, double& arMean)
{
    arMean = 0.0;
    // A null array or a non-positive stride, row count or column count gives no mean.
    if (!apPixels || arHeader.ActiveCols <= 0 || arHeader.Rows <= 0 || arHeader.Cols <= 0) return false;
    const int64_t lnStride = arHeader.ActiveCols;
    // Whole rows the array holds: 1000 pixels at stride 100 give 10; a partial last row is not
    // used.
    const int64_t lnArrayRows = int64_t(anPixels) / lnStride;
    const int64_t lnFirstRow = std::max<int64_t>(arHeader.StartRow, 0);
    // The window is clipped to the array: StartRow 8 with 5 Rows in 10 rows reads rows 8 and 9;
    // 64-bit arithmetic keeps StartRow + Rows from overflowing.
    const int64_t lnEndRow = std::min<int64_t>(int64_t(arHeader.StartRow) + arHeader.Rows, lnArrayRows);
    const int64_t lnFirstCol = std::max<int64_t>(arHeader.StartCol, 0);
    const int64_t lnEndCol = std::min<int64_t>(int64_t(arHeader.StartCol) + arHeader.Cols, lnStride);
    if (lnFirstRow >= lnEndRow || lnFirstCol >= lnEndCol) return false;
    double lrSum = 0.0;
    for (int64_t lnRow = lnFirstRow; lnRow < lnEndRow; ++lnRow)
    {
        const int* lpRow = apPixels + lnRow * lnStride;
        for (int64_t lnCol = lnFirstCol; lnCol < lnEndCol; ++lnCol)
            lrSum += lpRow[lnCol];
    }
    // The divisor is the clipped pixel count, never zero after the check above.
    arMean = lrSum / double((lnEndRow - lnFirstRow) * (lnEndCol - lnFirstCol));
    return true;
}
