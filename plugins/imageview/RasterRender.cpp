// RasterRender.cpp - the table-driven drawing of the raster. Each picture row is made in three plain
// loops: its source values (read in place when the row's columns are one contiguous run of source
// columns), their table slots, and their colours.
#include "RasterRender.h"

#include "ColorLookup.h"
#include "ImageData.h"

#include <qwt_scale_map.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace
{
// Below every row index RowAt gives (-1 included), so the first picture row is never a copy.
constexpr int64_t kNoRowYet = -2;
// Outside the frame, or past the end of a short pixel vector, the raster's value is this.
constexpr double kOutsideValue = 0.0;

// The picture columns over the frame, when they are one run [First, End) reading the source columns
// Start, Start + 1, ... in turn; absent (End = First) otherwise.
struct tsColumnRun
{
    int First = 0;
    int End = 0;
    int64_t Start = 0;
};

tsColumnRun ContiguousRun(const std::vector<int64_t>& acColumns)
{
    const int lnWidth = static_cast<int>(acColumns.size());
    int lnFirst = 0;
    while (lnFirst < lnWidth && acColumns[lnFirst] < 0)
        ++lnFirst;
    int lnEnd = lnFirst;
    while (lnEnd < lnWidth && acColumns[lnEnd] == acColumns[lnFirst] + (lnEnd - lnFirst))
        ++lnEnd;
    for (int x = lnEnd; x < lnWidth; ++x)
        if (acColumns[x] >= 0) return tsColumnRun{};
    if (lnEnd == lnFirst) return tsColumnRun{};
    return tsColumnRun{lnFirst, lnEnd, acColumns[lnFirst]};
}

// The table slots of a row's values; gives how many values the table does not hold.
int SlotsOf(const tcColorLookup& acLookup, const double* apValues, int anCount, int32_t* apSlots)
{
    int lnMisses = 0;
    for (int i = 0; i < anCount; ++i)
    {
        apSlots[i] = acLookup.Slot(apValues[i]);
        lnMisses += apSlots[i] < 0;
    }
    return lnMisses;
}

// The colours of a row: a plain table pass, then the map's own colour for any value the table
// does not hold.
void ColorsOf(const tcColorLookup& acLookup, const double* apValues, const int32_t* apSlots, int anCount,
              int anMisses, QRgb* apLine)
{
    const QRgb* lpTable = acLookup.Table();
    for (int i = 0; i < anCount; ++i)
        apLine[i] = lpTable[apSlots[i] < 0 ? 0 : apSlots[i]];
    if (anMisses == 0) return;
    for (int i = 0; i < anCount; ++i)
        if (apSlots[i] < 0) apLine[i] = acLookup.MapColor(apValues[i]);
}
} // namespace

QImage RenderRaster(const tcImageData& acData, const tcColorLookup& acLookup, const QwtScaleMap& acXMap,
                    const QwtScaleMap& acYMap, const QSize& acSize)
{
    QImage lcPicture(acSize, QImage::Format_ARGB32);
    if (lcPicture.isNull()) return lcPicture;
    const int lnWidth = acSize.width();
    const int lnHeight = acSize.height();

    // Same arguments as the per-pixel path, so the same source column for every picture column.
    std::vector<int64_t> lcColumns(static_cast<size_t>(lnWidth));
    for (int x = 0; x < lnWidth; ++x)
        lcColumns[static_cast<size_t>(x)] = acData.ColumnAt(acXMap.invTransform(x));
    const tsColumnRun lcRun = ContiguousRun(lcColumns);
    const bool lbRun = lcRun.End > lcRun.First;

    const QRgb lnOutside = acLookup.Color(kOutsideValue);
    const double* lpPixels = acData.Image().Pixels.constData();
    const int64_t lnPixels = acData.Image().Pixels.size();
    const int64_t lnCols = acData.Image().ActiveCols;

    // One row's values and slots; made once per picture, not per row or pixel.
    std::vector<double> lcValues(static_cast<size_t>(lnWidth));
    std::vector<int32_t> lcSlots(static_cast<size_t>(lnWidth));

    int64_t lnLastRow = kNoRowYet;
    const QRgb* lpLastLine = nullptr;
    for (int y = 0; y < lnHeight; ++y)
    {
        auto* lpLine = reinterpret_cast<QRgb*>(lcPicture.scanLine(y));
        const int64_t lnRow = acData.RowAt(acYMap.invTransform(y));
        const int64_t lnStart = lnRow * lnCols;
        if (lnRow == lnLastRow)
            std::copy(lpLastLine, lpLastLine + lnWidth, lpLine);
        else if (lnRow < 0)
            std::fill(lpLine, lpLine + lnWidth, lnOutside);
        else if (lbRun && lnStart + lnCols <= lnPixels)
        {
            // The whole source row exists and the picture reads a run of it in place.
            const int lnCount = lcRun.End - lcRun.First;
            const double* lpSource = lpPixels + lnStart + lcRun.Start;
            const int lnMisses = SlotsOf(acLookup, lpSource, lnCount, lcSlots.data());
            ColorsOf(acLookup, lpSource, lcSlots.data(), lnCount, lnMisses, lpLine + lcRun.First);
            std::fill(lpLine, lpLine + lcRun.First, lnOutside);
            std::fill(lpLine + lcRun.End, lpLine + lnWidth, lnOutside);
        }
        else
        {
            for (int x = 0; x < lnWidth; ++x)
            {
                const int64_t lnCol = lcColumns[static_cast<size_t>(x)];
                const int64_t lnIndex = lnStart + lnCol;
                lcValues[static_cast<size_t>(x)] =
                    lnCol < 0 || lnIndex >= lnPixels ? kOutsideValue : lpPixels[lnIndex];
            }
            const int lnMisses = SlotsOf(acLookup, lcValues.data(), lnWidth, lcSlots.data());
            ColorsOf(acLookup, lcValues.data(), lcSlots.data(), lnWidth, lnMisses, lpLine);
        }
        lnLastRow = lnRow;
        lpLastLine = lpLine;
    }
    return lcPicture;
}
