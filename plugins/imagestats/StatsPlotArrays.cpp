// StatsPlotArrays.cpp - box mean, deviations and row spectra. Compiled without contraction, so the
// single-precision spectra match in every build.
#include "StatsPlotArrays.h"

#include "Fft1024.h"

#include <algorithm>
#include <cmath>

double WindowPixel(const tcDoubleCamImage& acImage, int64_t anRow, int64_t anCol)
{
    const int64_t lnIndex =
        (int64_t(acImage.StartRow) + anRow) * int64_t(acImage.ActiveCols) + int64_t(acImage.StartCol) + anCol;
    if (lnIndex < 0 || lnIndex >= acImage.Pixels.size()) return 0.0;
    return acImage.Pixels[static_cast<int>(lnIndex)];
}

namespace
{
// Window row anRow's first anCols pixels, as WindowPixel reads them: in place when the row lies
// wholly in the pixel vector, else copied to arScratch with 0 where the vector has no pixel.
const double* WindowRow(const tcDoubleCamImage& acImage, int64_t anRow, int64_t anCols, std::vector<double>& arScratch)
{
    const int64_t lnStart =
        (int64_t(acImage.StartRow) + anRow) * int64_t(acImage.ActiveCols) + int64_t(acImage.StartCol);
    const int64_t lnCount = acImage.Pixels.size();
    if (lnStart >= 0 && lnStart <= lnCount - anCols) return acImage.Pixels.constData() + lnStart;
    arScratch.assign(size_t(anCols), 0.0);
    for (int64_t c = std::max<int64_t>(-lnStart, 0); c < anCols && lnStart + c < lnCount; ++c)
        arScratch[size_t(c)] = acImage.Pixels[static_cast<int>(lnStart + c)];
    return arScratch.data();
}
} // namespace

void tcStatsPlotArrays::Generate(const tcDoubleCamImage& acImage, int anKernel)
{
    if (acImage.Pixels.isEmpty()) return;
    mnRows = std::max(acImage.Rows, 0);
    mnCols = std::max(acImage.Cols, 0);
    mnStartRow = acImage.StartRow;
    mnStartCol = acImage.StartCol;
    const size_t lnCells = size_t(mnRows) * size_t(mnCols);
    mcBoxMean.assign(lnCells, 0.0);
    mcRowSpectra.assign(lnCells, 0.0);
    mcColumnDeviations.assign(size_t(mnCols), 0.0);
    mcRowDeviations.assign(size_t(mnRows), 0.0);
    const int lnSpan = 2 * std::max(anKernel, 0) + 1;
    if (mnRows < lnSpan || mnCols < lnSpan) return; // the box would not fit
    GenerateBoxMean(acImage, std::max(anKernel, 0));
    GenerateDeviations(acImage);
    GenerateSpectra(acImage);
}

void tcStatsPlotArrays::GenerateBoxMean(const tcDoubleCamImage& acImage, int anKernel)
{
    // Sliding sums: pixels are whole counts, so every partial sum is an exact integer in double
    // and the order of summation does not change the result.
    const int lnSpan = 2 * anKernel + 1;
    const int lnBoxCols = mnCols - lnSpan + 1; // box start columns 0 .. Cols - 2k - 1
    const int lnBoxRows = mnRows - lnSpan + 1;
    const double lrArea = double(lnSpan) * double(lnSpan);
    std::vector<double> lcBoxSums(size_t(lnBoxCols), 0.0);
    std::vector<double> lcBoxes(size_t(lnBoxRows) * size_t(lnBoxCols));
    std::vector<double> lcScratch;
    const auto lfRowSums = [&](int anRow, double arSign)
    {
        const double* p = WindowRow(acImage, anRow, mnCols, lcScratch);
        double lrSum = 0.0;
        for (int c = 0; c < lnSpan; ++c)
            lrSum += p[c];
        lcBoxSums[0] += arSign * lrSum;
        for (int c0 = 1; c0 < lnBoxCols; ++c0)
        {
            lrSum += p[c0 + lnSpan - 1] - p[c0 - 1];
            lcBoxSums[size_t(c0)] += arSign * lrSum;
        }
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
        for (int c0 = 0; c0 < lnBoxCols; ++c0)
            lcBoxes[size_t(r0) * size_t(lnBoxCols) + size_t(c0)] = lcBoxSums[size_t(c0)] / lrArea;
    }
    // At the edges the box shifts inward, never shrinks.
    for (int r = 0; r < mnRows; ++r)
    {
        const int r0 = std::clamp(r - anKernel, 0, lnBoxRows - 1);
        for (int c = 0; c < mnCols; ++c)
        {
            const int c0 = std::clamp(c - anKernel, 0, lnBoxCols - 1);
            mcBoxMean[size_t(r) * size_t(mnCols) + size_t(c)] = lcBoxes[size_t(r0) * size_t(lnBoxCols) + size_t(c0)];
        }
    }
}

void tcStatsPlotArrays::GenerateDeviations(const tcDoubleCamImage& acImage)
{
    // Each row's squared residuals once, for its row deviation and for the column sums. Fewer than
    // one column between the edges left out: no row deviation (0, not 0/0).
    const int lnRowCols = mnCols - 2 * kRowDeviationEdgeCols;
    std::vector<double> lcScratch;
    std::vector<double> lcSquares(static_cast<size_t>(mnCols));
    // Row by row into one sum per column: each column still adds its rows in order, and the pixels
    // are read as they lie in memory.
    std::vector<double> lcSums(size_t(mnCols), 0.0);
    for (int r = 0; r < mnRows; ++r)
    {
        const double* p = WindowRow(acImage, r, mnCols, lcScratch);
        const double* lpBox = mcBoxMean.data() + size_t(r) * size_t(mnCols);
        for (int c = 0; c < mnCols; ++c)
        {
            const double d = p[c] - lpBox[c];
            lcSquares[size_t(c)] = d * d;
        }
        if (lnRowCols > 0)
        {
            double lrSum = 0.0;
            for (int c = kRowDeviationEdgeCols; c < mnCols - kRowDeviationEdgeCols; ++c)
                lrSum += lcSquares[size_t(c)];
            mcRowDeviations[size_t(r)] = std::sqrt(lrSum / lnRowCols);
        }
        for (int c = 0; c < mnCols; ++c)
            lcSums[size_t(c)] += lcSquares[size_t(c)];
    }
    for (int c = 0; c < mnCols; ++c)
        mcColumnDeviations[size_t(c)] = std::sqrt(lcSums[size_t(c)] / mnRows);
}

void tcStatsPlotArrays::GenerateSpectra(const tcDoubleCamImage& acImage)
{
    const int n = std::min(mnCols, kFftPoints);
    tmFftBuffer lcBuffer;
    std::vector<double> lcScratch;
    for (int r = 0; r < mnRows; ++r)
    {
        const double* p = WindowRow(acImage, r, n, lcScratch);
        for (int i = 0; i < kFftPoints; ++i)
            lcBuffer[size_t(i)] = std::complex<float>(i < n ? static_cast<float>(p[i]) : 0.0f, 0.0f);
        Fft1024(lcBuffer);
        double* lpRow = mcRowSpectra.data() + size_t(r) * size_t(mnCols);
        for (int i = 0; i < n; ++i)
        {
            const float re = lcBuffer[size_t(i)].real();
            const float im = lcBuffer[size_t(i)].imag();
            const float lfPower = re * re + im * im;
            lpRow[i] = lfPower > 0.0f ? static_cast<float>(10.0 * std::log10(double(lfPower))) : 0.0;
        }
    }
}
