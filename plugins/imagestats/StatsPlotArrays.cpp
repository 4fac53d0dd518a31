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
    const auto lfRowSums = [&](int anRow, double arSign)
    {
        double lrSum = 0.0;
        for (int c = 0; c < lnSpan; ++c)
            lrSum += WindowPixel(acImage, anRow, c);
        lcBoxSums[0] += arSign * lrSum;
        for (int c0 = 1; c0 < lnBoxCols; ++c0)
        {
            lrSum += WindowPixel(acImage, anRow, c0 + lnSpan - 1) - WindowPixel(acImage, anRow, c0 - 1);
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
    const auto lfResidual = [&](int r, int c)
    {
        const double d = WindowPixel(acImage, r, c) - mcBoxMean[size_t(r) * size_t(mnCols) + size_t(c)];
        return d * d;
    };
    // Fewer than one column between the edges left out: no deviation (0, not 0/0).
    const int lnRowCols = mnCols - 2 * kRowDeviationEdgeCols;
    if (lnRowCols > 0)
        for (int r = 0; r < mnRows; ++r)
        {
            double lrSum = 0.0;
            for (int c = kRowDeviationEdgeCols; c < mnCols - kRowDeviationEdgeCols; ++c)
                lrSum += lfResidual(r, c);
            mcRowDeviations[size_t(r)] = std::sqrt(lrSum / lnRowCols);
        }
    // Row by row into one sum per column: each column still adds its rows in order, and the pixels
    // are read as they lie in memory.
    std::vector<double> lcSums(size_t(mnCols), 0.0);
    for (int r = 0; r < mnRows; ++r)
        for (int c = 0; c < mnCols; ++c)
            lcSums[size_t(c)] += lfResidual(r, c);
    for (int c = 0; c < mnCols; ++c)
        mcColumnDeviations[size_t(c)] = std::sqrt(lcSums[size_t(c)] / mnRows);
}

void tcStatsPlotArrays::GenerateSpectra(const tcDoubleCamImage& acImage)
{
    const int n = std::min(mnCols, kFftPoints);
    tmFftBuffer lcBuffer;
    for (int r = 0; r < mnRows; ++r)
    {
        for (int i = 0; i < kFftPoints; ++i)
            lcBuffer[size_t(i)] =
                std::complex<float>(i < n ? static_cast<float>(WindowPixel(acImage, r, i)) : 0.0f, 0.0f);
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
