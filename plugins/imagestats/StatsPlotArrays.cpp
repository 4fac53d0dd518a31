// StatsPlotArrays.cpp - box mean, deviations and row spectra. Compiled without contraction, so the
// single-precision spectra match in every build. The box mean and the deviations of each row are
// made in one pass down the window while its rows are still in the cache; every value is formed by
// the same operations in the same order as one array after the other would form it.
#include "StatsPlotArrays.h"

#include "Fft1024.h"
#include "IntCamImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

double WindowPixel(const tcDoubleCamImage& acImage, int64_t anRow, int64_t anCol)
{
    const int64_t lnIndex =
        (int64_t(acImage.StartRow) + anRow) * int64_t(acImage.ActiveCols) + int64_t(acImage.StartCol) + anCol;
    if (lnIndex < 0 || lnIndex >= acImage.Pixels.size()) return 0.0;
    return acImage.Pixels[static_cast<int>(lnIndex)];
}

namespace
{
// The window's rows of a pixel vector, as WindowPixel reads them.
template <typename T> struct tsWindowRows
{
    const T* Pixels;
    int64_t Count;    // pixels readable; places outside read 0
    int64_t Stride;   // ActiveCols: sensor row r starts at r x Stride
    int64_t FirstRow; // StartRow
    int64_t FirstCol; // StartCol

    // Window row anRow's first anCols pixels: in place when the row lies wholly in the pixel
    // vector, else copied to arScratch with 0 where the vector has no pixel.
    const T* Row(int64_t anRow, int64_t anCols, std::vector<T>& arScratch) const
    {
        const int64_t lnStart = (FirstRow + anRow) * Stride + FirstCol;
        if (lnStart >= 0 && lnStart <= Count - anCols) return Pixels + lnStart;
        arScratch.assign(size_t(anCols), T(0));
        for (int64_t c = std::max<int64_t>(-lnStart, 0); c < anCols && lnStart + c < Count; ++c)
            arScratch[size_t(c)] = Pixels[lnStart + c];
        return arScratch.data();
    }
};
} // namespace

bool tcStatsPlotArrays::Generate(const tcDoubleCamImage& acImage, int anKernel)
{
    return GenerateFrom(acImage.Pixels.constData(), acImage.Pixels.size(), acImage, anKernel);
}

bool tcStatsPlotArrays::Generate(const tcIntCamImage& acImage, int anKernel)
{
    // As many pixels as the double image would convert: the frame's, and no more than exist.
    const int64_t lnFrame = std::max<int64_t>(int64_t(acImage.ActiveCols) * acImage.ActiveRows, 0);
    return GenerateFrom(acImage.Pixels.constData(), std::min<int64_t>(lnFrame, acImage.Pixels.size()),
                        acImage, anKernel);
}

template <typename T>
bool tcStatsPlotArrays::GenerateFrom(const T* apPixels, int64_t anCount, const tsImageData& acHeader,
                                     int anKernel)
{
    if (anCount <= 0) return false;
    mnRows = std::max(acHeader.Rows, 0);
    mnCols = std::max(acHeader.Cols, 0);
    mnStartRow = acHeader.StartRow;
    mnStartCol = acHeader.StartCol;
    const size_t lnCells = size_t(mnRows) * size_t(mnCols);
    // Every cell is written below, so the arrays are not cleared first: memory they already hold
    // is reused as it is, and only a larger image allocates.
    mcBoxMean.resize(lnCells);
    mcRowSpectra.resize(lnCells);
    mcColumnDeviations.assign(size_t(mnCols), 0.0);
    mcRowDeviations.assign(size_t(mnRows), 0.0);
    const int lnSpan = 2 * std::max(anKernel, 0) + 1;
    if (mnRows < lnSpan || mnCols < lnSpan) // the box would not fit
    {
        std::fill(mcBoxMean.begin(), mcBoxMean.end(), 0.0);
        std::fill(mcRowSpectra.begin(), mcRowSpectra.end(), 0.0);
        mnClearTailRows = mnRows;
        mnClearTailCols = mnCols;
        return true;
    }
    GenerateBoxMeanAndDeviations(apPixels, anCount, int64_t(acHeader.ActiveCols), std::max(anKernel, 0));
    GenerateSpectra(apPixels, anCount, int64_t(acHeader.ActiveCols));
    return true;
}

template <typename T>
void tcStatsPlotArrays::GenerateBoxMeanAndDeviations(const T* apPixels, int64_t anCount, int64_t anStride,
                                                     int anKernel)
{
    const tsWindowRows<T> lcRows{apPixels, anCount, anStride, mnStartRow, mnStartCol};
    // Sliding sums: pixels are whole counts, so every partial sum is an exact integer in double
    // and the order of summation does not change the result.
    const int lnSpan = 2 * anKernel + 1;
    const int lnBoxCols = mnCols - lnSpan + 1; // box start columns 0 .. Cols - 2k - 1
    const int lnBoxRows = mnRows - lnSpan + 1;
    const double lrArea = double(lnSpan) * double(lnSpan);
    std::vector<double> lcBoxSums(size_t(lnBoxCols), 0.0);
    std::vector<T> lcSumScratch;
    const auto lfRowSums = [&](int anRow, double arSign)
    {
        const T* p = lcRows.Row(anRow, mnCols, lcSumScratch);
        double lrSum = 0.0;
        for (int c = 0; c < lnSpan; ++c)
            lrSum += double(p[c]);
        lcBoxSums[0] += arSign * lrSum;
        for (int c0 = 1; c0 < lnBoxCols; ++c0)
        {
            lrSum += double(p[c0 + lnSpan - 1]) - double(p[c0 - 1]);
            lcBoxSums[size_t(c0)] += arSign * lrSum;
        }
    };

    // Each row's squared residuals once, for its row deviation and for the column sums. Fewer than
    // one column between the edges left out: no row deviation (0, not 0/0).
    const int lnRowCols = mnCols - 2 * kRowDeviationEdgeCols;
    std::vector<T> lcDeviationScratch;
    std::vector<double> lcSquares(static_cast<size_t>(mnCols));
    // Row by row into one sum per column: each column still adds its rows in order.
    std::vector<double> lcColumnSums(size_t(mnCols), 0.0);
    const auto lfDeviations = [&](int anRow)
    {
        const T* p = lcRows.Row(anRow, mnCols, lcDeviationScratch);
        const double* lpBox = mcBoxMean.data() + size_t(anRow) * size_t(mnCols);
        for (int c = 0; c < mnCols; ++c)
        {
            const double d = double(p[c]) - lpBox[c];
            lcSquares[size_t(c)] = d * d;
        }
        if (lnRowCols > 0)
        {
            double lrSum = 0.0;
            for (int c = kRowDeviationEdgeCols; c < mnCols - kRowDeviationEdgeCols; ++c)
                lrSum += lcSquares[size_t(c)];
            mcRowDeviations[size_t(anRow)] = std::sqrt(lrSum / lnRowCols);
        }
        for (int c = 0; c < mnCols; ++c)
            lcColumnSums[size_t(c)] += lcSquares[size_t(c)];
    };

    for (int r = 0; r < lnSpan; ++r)
        lfRowSums(r, 1.0);
    for (int r0 = 0; r0 < lnBoxRows; ++r0)
    {
        if (r0 > 0)
        {
            lfRowSums(r0 + lnSpan - 1, 1.0);
            lfRowSums(r0 - 1, -1.0);
        }
        // At the edges the box shifts inward, never shrinks: the first box row serves the rows
        // above its centre too, the last one those below.
        const int lnFirst = r0 == 0 ? 0 : r0 + anKernel;
        const int lnLast = r0 == lnBoxRows - 1 ? mnRows - 1 : r0 + anKernel;
        double* lpOut = mcBoxMean.data() + size_t(lnFirst) * size_t(mnCols);
        const double lrLeft = lcBoxSums[0] / lrArea;
        const double lrRight = lcBoxSums[size_t(lnBoxCols - 1)] / lrArea;
        for (int c = 0; c < anKernel; ++c)
            lpOut[c] = lrLeft;
        for (int c0 = 0; c0 < lnBoxCols; ++c0)
            lpOut[c0 + anKernel] = lcBoxSums[size_t(c0)] / lrArea;
        for (int c = lnBoxCols + anKernel; c < mnCols; ++c)
            lpOut[c] = lrRight;
        for (int r = lnFirst + 1; r <= lnLast; ++r)
            std::memcpy(mcBoxMean.data() + size_t(r) * size_t(mnCols), lpOut,
                        size_t(mnCols) * sizeof(double));
        for (int r = lnFirst; r <= lnLast; ++r)
            lfDeviations(r);
    }
    for (int c = 0; c < mnCols; ++c)
        mcColumnDeviations[size_t(c)] = std::sqrt(lcColumnSums[size_t(c)] / mnRows);
}

template <typename T>
void tcStatsPlotArrays::GenerateSpectra(const T* apPixels, int64_t anCount, int64_t anStride)
{
    const tsWindowRows<T> lcRows{apPixels, anCount, anStride, mnStartRow, mnStartCol};
    const int n = std::min(mnCols, kFftPoints);
    tmFftBuffer lcBuffer;
    std::vector<T> lcScratch;
    const bool lbTailsClear = mnClearTailRows == mnRows && mnClearTailCols == mnCols;
    for (int r = 0; r < mnRows; ++r)
    {
        const T* p = lcRows.Row(r, n, lcScratch);
        for (int i = 0; i < n; ++i)
            lcBuffer[size_t(i)] = std::complex<float>(static_cast<float>(p[i]), 0.0f);
        for (int i = n; i < kFftPoints; ++i)
            lcBuffer[size_t(i)] = std::complex<float>(0.0f, 0.0f);
        Fft1024(lcBuffer);
        double* lpRow = mcRowSpectra.data() + size_t(r) * size_t(mnCols);
        for (int i = 0; i < n; ++i)
        {
            const float re = lcBuffer[size_t(i)].real();
            const float im = lcBuffer[size_t(i)].imag();
            const float lfPower = re * re + im * im;
            lpRow[i] = lfPower > 0.0f ? static_cast<float>(10.0 * std::log10(double(lfPower))) : 0.0;
        }
        // Bins past the transform's length are 0.
        if (!lbTailsClear) std::fill(lpRow + n, lpRow + mnCols, 0.0);
    }
    mnClearTailRows = mnRows;
    mnClearTailCols = mnCols;
}
