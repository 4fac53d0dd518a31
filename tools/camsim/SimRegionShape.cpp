// SimRegionShape.cpp - stacked row bands of a multi-region read.
#include "SimRegionShape.h"

#include <algorithm>
#include <vector>

std::optional<tsSimImageShape> MakeSimRegionShape(teSimImageKind aeKind, const tsSimState& arState)
{
    const tsSimRegionBlock& lrBlock = arState.Region;
    // The region count is capped by the block's own count, by kSimMaxReadRegions and by
    // kSimRegionCount. Fewer than two regions gives no shape, so the read sends its plain area
    // instead.
    const size_t lnCount = std::min<size_t>({lrBlock.Count, kSimMaxReadRegions, kSimRegionCount});
    if (lnCount < 2) return std::nullopt;
    const int32_t lnSensorRows = SimSensorRows(arState);
    const int32_t lnSensorCols = SimSensorCols(arState);

    std::vector<size_t> lcOrder(lnCount);
    for (size_t i = 0; i < lnCount; ++i)
        lcOrder[i] = i;
    // The stable sort orders the bands by start row and keeps equal start rows in block order. For
    // example, StartRows {40, 10, 10} gives the order {1, 2, 0}.
    std::stable_sort(lcOrder.begin(), lcOrder.end(),
                     [&](size_t a, size_t b) { return lrBlock.StartRows[a] < lrBlock.StartRows[b]; });

    // The shape's other fields come from MakeSimAreaShape for a default area; only its rows and
    // columns are replaced below.
    tsSimImageShape lcShape = MakeSimAreaShape(aeKind, tsSimArea{}, arState);
    const size_t lnFirst = lcOrder.front();
    // The column span is that of the first band only. The std::max(…, 0) keeps the clamp's upper
    // bound from falling below zero on a sensor with no columns.
    const int32_t lnStartCol =
        std::clamp<int32_t>(lrBlock.StartCols[lnFirst], 0, std::max(lnSensorCols - 1, 0));
    // The columns are cut so that the start column plus the column count never passes the sensor.
    // For example, on 1024 columns, a start of 1000 and a width of 100 give 24.
    const int32_t lnCols = std::clamp<int32_t>(lrBlock.Cols[lnFirst], 0, lnSensorCols - lnStartCol);
    const int32_t lnStartRow =
        std::clamp<int32_t>(lrBlock.StartRows[lnFirst], 0, std::max(lnSensorRows - 1, 0));
    lcShape.PatternRows.clear();
    for (size_t lnRegion : lcOrder)
        for (int32_t r = 0; r < lrBlock.Rows[lnRegion]; ++r)
        {
            // Each stacked row carries its true sensor row. A row outside the sensor is skipped,
            // not ended on, because the band's later rows may still lie on it.
            const int32_t lnRow = lrBlock.StartRows[lnRegion] + r;
            // Rows past the sensor are not read, nor rows the stack cannot place on the sensor.
            if (lnRow < 0 || lnRow >= lnSensorRows) continue;
            // The stack is placed from lnStartRow, so it stops once it would run off the sensor.
            // For example, with 100 sensor rows and a first start of 90, at most 10 rows are kept
            // across all bands.
            if (lnStartRow + int32_t(lcShape.PatternRows.size()) >= lnSensorRows) break;
            lcShape.PatternRows.push_back(static_cast<uint16_t>(lnRow));
        }
    if (lcShape.PatternRows.empty() || lnCols == 0) return std::nullopt;
    lcShape.StartRow = static_cast<uint16_t>(lnStartRow);
    lcShape.StartCol = static_cast<uint16_t>(lnStartCol);
    // Rows is the number of stacked rows, not the span from the first band to the last.
    lcShape.Rows = static_cast<uint16_t>(lcShape.PatternRows.size());
    lcShape.Cols = static_cast<uint16_t>(lnCols);
    return lcShape;
}
