// NoiseStatistics.cpp - the noise statistics engine. Every float below is a deliberate single
// precision rounding; the build keeps them (no contraction, no fast math).
#include "NoiseStatistics.h"

#include <cmath>
#include <vector>

tcNoiseStatistics::tcNoiseStatistics(const tcDoubleCamImage& acImage) : mcImage(acImage) {}

double tcNoiseStatistics::Pixel(int64_t anRow, int64_t anCol) const
{
    // 64 bits: sensor rows times ActiveCols pass 2^31 on large binned frames.
    const int64_t lnIndex = anRow * int64_t(mcImage.ActiveCols) + anCol;
    if (lnIndex < 0 || lnIndex >= mcImage.Pixels.size()) return 0.0;
    return mcImage.Pixels[static_cast<int>(lnIndex)];
}

void tcNoiseStatistics::ReadRow(int64_t anRow, int64_t anFirstCol, int64_t anCols, std::vector<double>& arRow) const
{
    arRow.resize(static_cast<size_t>(anCols));
    for (int64_t c = 0; c < anCols; ++c)
        arRow[static_cast<size_t>(c)] = Pixel(anRow, anFirstCol + c);
}

void tcNoiseStatistics::AddRowResiduals(const std::vector<double>& arRow, int anPeakCutoff, int anWindow,
                                        std::vector<float>& arClipped, float& arSumSquares,
                                        int64_t& arResiduals) const
{
    // Every place read lies inside the region row: c - w .. c + w for c = w .. C - w - 1.
    const int64_t w = anWindow;
    const int64_t lnCols = static_cast<int64_t>(arRow.size());
    const int64_t lnClipped = lnCols - 2 * w;
    arClipped.resize(static_cast<size_t>(lnClipped));
    const double* p = arRow.data();
    const float lfCutoff = static_cast<float>(anPeakCutoff);
    const int64_t lnLocalCount = 2 * (w - 1); // offsets 2 .. w on both sides
    for (int64_t j = 0; j < lnClipped; ++j)
    {
        const int64_t c = w + j;
        float v = static_cast<float>(p[c]);
        if (lnLocalCount > 0)
        {
            float lfSum = 0.0f;
            for (int64_t k = w; k >= 2; --k)
                lfSum = static_cast<float>(double(lfSum) + p[c - k]);
            for (int64_t k = 2; k <= w; ++k)
                lfSum = static_cast<float>(double(lfSum) + p[c + k]);
            const float lfLocal = lfSum / static_cast<float>(lnLocalCount);
            if (double(v) > double(lfCutoff) + double(lfLocal))
                v = static_cast<float>((p[c - 2] + p[c + 2]) * 0.5);
        }
        arClipped[static_cast<size_t>(j)] = v;
    }
    const float* q = arClipped.data();
    const int64_t lnSpan = 2 * w + 1;
    const float lfSpan = static_cast<float>(lnSpan);
    for (int64_t k = 0; k < lnCols - 4 * w; ++k)
    {
        float lfSum = 0.0f;
        for (int64_t i = k; i < k + lnSpan; ++i)
            lfSum += q[i];
        const float lfAverage = lfSum / lfSpan;
        const float d = q[w + k] - lfAverage;
        arSumSquares += d * d;
        ++arResiduals;
    }
}

int64_t tcNoiseStatistics::Compute(int anPeakCutoff, int anWindow)
{
    if (mcImage.Pixels.isEmpty()) return 0;
    const int64_t r0 = int64_t(mcImage.StartRow) + YMargin;
    const int64_t R = int64_t(mcImage.Rows) - 2 * int64_t(YMargin);
    const int64_t c0 = int64_t(mcImage.StartCol) + XMargin;
    const int64_t C = int64_t(mcImage.Cols) - 2 * int64_t(XMargin);
    // No rows or no columns: nothing to average (the dock shows that, not a 0/0).
    if (R <= 0 || C <= 0) return 0;

    std::vector<float> lcRowMeans(static_cast<size_t>(R));
    std::vector<double> lcRow;
    double lrSumOfMeans = 0.0;
    for (int64_t i = 0; i < R; ++i)
    {
        ReadRow(r0 + i, c0, C, lcRow);
        float lfSum = 0.0f;
        for (const double p : lcRow)
            lfSum = static_cast<float>(double(lfSum) + p);
        lcRowMeans[static_cast<size_t>(i)] = static_cast<float>(double(lfSum) / double(C));
        lrSumOfMeans += lcRowMeans[static_cast<size_t>(i)];
    }
    mrMean = lrSumOfMeans / double(R);

    // A negative window would read before the row; treat it as no window.
    const int w = anWindow < 0 ? 0 : anWindow;
    float lfNoise = 0.0f;
    if (C > 2 * int64_t(w) + 1)
    {
        float lfSumSquares = 0.0f;
        int64_t lnResiduals = 0;
        std::vector<float> lcClipped;
        for (int64_t i = 0; i < R; ++i)
        {
            ReadRow(r0 + i, c0, C, lcRow);
            AddRowResiduals(lcRow, anPeakCutoff, w, lcClipped, lfSumSquares, lnResiduals);
        }
        // One residual has no spread to speak of (S / 0): noise 0, so the dock keeps its last one.
        if (lnResiduals > 1)
            lfNoise = std::sqrt(static_cast<float>(double(lfSumSquares) / double(lnResiduals - 1)));
    }

    Counts.fill(0.0);
    const double s = lfNoise;
    for (int64_t i = 0; i < R; ++i)
    {
        const double m = lcRowMeans[static_cast<size_t>(i)];
        ReadRow(r0 + i, c0, C, lcRow);
        for (const double p : lcRow)
        {
            for (int lnLevel = kCountLevels; lnLevel >= 1; --lnLevel)
                if (p > m + lnLevel * s || p < m - lnLevel * s) Counts[static_cast<size_t>(lnLevel - 1)] += 1.0;
        }
    }
    mrNoise = lfNoise;
    return R * C;
}
