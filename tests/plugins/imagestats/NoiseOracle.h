// NoiseOracle.h - the noise figures computed one pixel at a time, straight from their definition:
// every pixel read through a bounds check, every single-precision chain formed in place in reading
// order. Slow and plain; the engine's row-wise and whole-number paths must match it bit for bit.
// Compile the including test without floating-point contraction, as the engine is.
#pragma once

#include "DoubleCamImage.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// Counts[L-1] counts the window pixels farther than L times Noise from their row's mean, for L
// from 1 to 4; every field stays zero when the image is empty or the margins leave no pixels.
struct tsNoiseOracle
{
    int64_t Pixels = 0;
    double Mean = 0.0;
    double Noise = 0.0;
    std::array<double, 4> Counts{};
};

inline tsNoiseOracle NoiseOracle(const tcDoubleCamImage& acImage, int anXMargin, int anYMargin, int anCutoff,
                                 int anWindow)
{
    tsNoiseOracle lcOut;
    if (acImage.Pixels.isEmpty()) return lcOut;
    // Pixels are stored row by row with ActiveCols per row; only the bounds of the whole buffer
    // are checked, and any index outside them reads 0.0.
    const auto lfPixel = [&](int64_t r, int64_t c)
    {
        const int64_t i = r * int64_t(acImage.ActiveCols) + c;
        return i < 0 || i >= acImage.Pixels.size() ? 0.0 : acImage.Pixels[int(i)];
    };
    const int64_t r0 = int64_t(acImage.StartRow) + anYMargin;
    // The margin is removed from both sides: with Rows 10 and a Y margin of 2, R is 6 rows
    // starting at StartRow + 2.
    const int64_t R = int64_t(acImage.Rows) - 2 * int64_t(anYMargin);
    const int64_t c0 = int64_t(acImage.StartCol) + anXMargin;
    const int64_t C = int64_t(acImage.Cols) - 2 * int64_t(anXMargin);
    if (R <= 0 || C <= 0) return lcOut;

    std::vector<float> lcMeans(size_t(R), 0.0f);
    double lrSumOfMeans = 0.0;
    for (int64_t i = 0; i < R; ++i)
    {
        float s = 0.0f;
        for (int64_t c = 0; c < C; ++c)
            s = float(double(s) + lfPixel(r0 + i, c0 + c));
        lcMeans[size_t(i)] = float(double(s) / double(C));
        lrSumOfMeans += lcMeans[size_t(i)];
    }
    // Mean averages the float row means in double.
    lcOut.Mean = lrSumOfMeans / double(R);

    const int64_t w = anWindow < 0 ? 0 : anWindow;
    float lfNoise = 0.0f;
    // A row needs more than 2w+1 columns, or Noise stays 0.
    if (C > 2 * w + 1)
    {
        float S = 0.0f;
        int64_t n = 0;
        const float lfCutoff = float(anCutoff);
        for (int64_t i = 0; i < R; ++i)
        {
            const auto p = [&](int64_t c) { return lfPixel(r0 + i, c0 + c); };
            // q holds the C-2w columns w to C-w-1, each possibly with a spike removed.
            std::vector<float> q(size_t(C - 2 * w));
            for (int64_t j = 0; j < C - 2 * w; ++j)
            {
                const int64_t c = w + j;
                float v = float(p(c));
                if (w >= 2)
                {
                    float L = 0.0f;
                    // The local level averages the 2(w-1) pixels at distances 2 to w on both
                    // sides, leaving out the direct neighbours; for w = 3 these are c-3, c-2, c+2
                    // and c+3.
                    for (int64_t k = w; k >= 2; --k)
                        L = float(double(L) + p(c - k));
                    for (int64_t k = 2; k <= w; ++k)
                        L = float(double(L) + p(c + k));
                    const float lfLocal = L / float(2 * (w - 1));
                    // A pixel above local level plus cutoff is replaced by the mean of the pixels
                    // two columns to each side.
                    if (double(v) > double(lfCutoff) + double(lfLocal)) v = float((p(c - 2) + p(c + 2)) * 0.5);
                }
                q[size_t(j)] = v;
            }
            // Each box covers 2w+1 values of q, and d compares the box's centre with the box mean;
            // with C = 20 and w = 2, q has 16 values and k runs through 12 boxes.
            for (int64_t k = 0; k < C - 4 * w; ++k)
            {
                float lfSum = 0.0f;
                for (int64_t m = k; m < k + 2 * w + 1; ++m)
                    lfSum += q[size_t(m)];
                const float d = q[size_t(w + k)] - lfSum / float(2 * w + 1);
                S += d * d;
                ++n;
            }
        }
        // The sample variance divides by n-1, so one difference or none leaves Noise at 0.
        if (n > 1) lfNoise = std::sqrt(float(double(S) / double(n - 1)));
    }
    // The outlier counts compare in double against the float noise.
    const double s = lfNoise;
    for (int64_t i = 0; i < R; ++i)
        for (int64_t c = 0; c < C; ++c)
        {
            const double v = lfPixel(r0 + i, c0 + c);
            const double m = lcMeans[size_t(i)];
            for (int L = 1; L <= 4; ++L)
                if (v > m + L * s || v < m - L * s) lcOut.Counts[size_t(L - 1)] += 1.0;
        }
    lcOut.Noise = lfNoise;
    lcOut.Pixels = R * C;
    return lcOut;
}
