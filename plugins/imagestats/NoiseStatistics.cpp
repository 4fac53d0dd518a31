// NoiseStatistics.cpp - the noise statistics engine. Every float below is a deliberate single
// precision rounding; the build keeps them (no contraction, no fast math). The work runs as plain
// loops over whole rows that the compiler can vectorise (several rows side by side for the row
// means), yet every value is still formed by the same operations in the same order as a pixel at a
// time would form it, or, for integer rows small enough, by whole-number sums that those operations
// provably equal; so the figures do not depend on how the loops are laid out or which path ran.
// The loops (NoiseRowLoops.inc) are built twice, for plain x86-64 and for AVX2, and the processor's
// best is used unless a caller asks for the plain ones.
#include "NoiseStatistics.h"

#include "IntCamImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

// The AVX2 build of the loops needs GCC's per-function targets on x86-64.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VX_NOISE_AVX2_LOOPS 1
#else
#define VX_NOISE_AVX2_LOOPS 0
#endif

namespace
{
// A row mean is a single-precision chain along the row; this many rows run side by side so their
// chains overlap instead of each waiting on its own last step.
constexpr int kBatchRows = 8;
// Places of a row's squares added to the ordered sum between runs of the next row's work: few
// enough that the processor holds the adds and that work at once (a few hundred instructions).
constexpr int64_t kRunPlaces = 256;
// Windows whose rows run through FusedRun (a loop built for each).
constexpr int64_t kMinFusedWindow = 2;
constexpr int64_t kMaxFusedWindow = 4;
// Tallies side by side when counting double values beyond a limit.
constexpr int kCountLanes = 4;

// Every whole number up to 2^24 in magnitude is a float: a single-precision chain of whole numbers
// whose partial sums stay within it rounds nowhere, and equals their exact sum in integers.
constexpr int64_t kExactFloatWhole = int64_t{1} << 24;
// The clipping limit cutoff + local (local = neighbours' sum / 2(w - 1), a float) is exact in double
// when the cutoff and the values lie within 2^22 and 2(w - 1) <= 64: its bits run from 2^23 down to
// local's last, 2^-(6 + 23) at the least, 53 in all.
constexpr int64_t kSingleCompareWhole = int64_t{1} << 22;
constexpr int64_t kMaxSingleCompareWindow = 33;

using tmLimits = std::array<double, tcNoiseStatistics::kCountLevels>;
using tmTotals = std::array<int64_t, tcNoiseStatistics::kCountLevels>;

// The region's rows as runs of Cols values. A row lying wholly in the pixel vector is read in place;
// one reaching past either end is copied to scratch, with 0 where the vector has no pixel.
template <typename T> struct tsRegionRows
{
    const T* Pixels;
    int64_t Count;
    int64_t Stride; // ActiveCols: sensor row r starts at r x Stride
    int64_t FirstRow;
    int64_t FirstCol;
    int64_t Cols;

    const T* Row(int64_t anRow, std::vector<T>& arScratch) const
    {
        // 64 bits: sensor rows times ActiveCols pass 2^31 on large binned frames.
        const int64_t lnStart = (FirstRow + anRow) * Stride + FirstCol;
        if (lnStart >= 0 && lnStart <= Count - Cols) return Pixels + lnStart;
        arScratch.assign(static_cast<size_t>(Cols), T(0));
        const int64_t lnFrom = std::max<int64_t>(lnStart, 0);
        const int64_t lnTo = std::min<int64_t>(lnStart + Cols, Count);
        for (int64_t i = lnFrom; i < lnTo; ++i)
            arScratch[static_cast<size_t>(i - lnStart)] = Pixels[i];
        return arScratch.data();
    }
};

// What one pass over a region gives.
struct tsNoiseFigures
{
    double Mean = 0.0;
    float Noise = 0.0f;
    tmTotals Beyond{};
};

namespace PlainRowLoops
{
#include "NoiseRowLoops.inc"
} // namespace PlainRowLoops

#if VX_NOISE_AVX2_LOOPS
// The same loops with 256-bit vectors. AVX2 alone: fused multiply-add is a feature of its own, left
// off (and contraction is off for this file), so each product and sum rounds as in the plain loops.
#pragma GCC push_options
#pragma GCC target("avx2")
namespace Avx2RowLoops
{
#include "NoiseRowLoops.inc"
} // namespace Avx2RowLoops
#pragma GCC pop_options
#endif
} // namespace

bool tcNoiseStatistics::HasAvx2Loops()
{
#if VX_NOISE_AVX2_LOOPS
    // Read once: the processor does not change under a running program.
    static const bool lbAvx2 = __builtin_cpu_supports("avx2");
    return lbAvx2;
#else
    return false;
#endif
}

tcNoiseStatistics::tcNoiseStatistics(const tcDoubleCamImage& acImage)
    : mcHeader(acImage), mcDoubles(acImage.Pixels), mnCount(acImage.Pixels.size())
{
}

tcNoiseStatistics::tcNoiseStatistics(const tcIntCamImage& acImage) : mcHeader(acImage), mcInts(acImage.Pixels)
{
    // As many pixels as the double image would convert: the frame's, and no more than exist.
    const int64_t lnFrame = std::max<int64_t>(int64_t(acImage.ActiveCols) * acImage.ActiveRows, 0);
    mnCount = std::min<int64_t>(lnFrame, acImage.Pixels.size());
}

int64_t tcNoiseStatistics::Compute(int anPeakCutoff, int anWindow)
{
    if (mnCount <= 0) return 0;
    return mcInts.isEmpty() ? ComputeOn(mcDoubles.constData(), anPeakCutoff, anWindow)
                            : ComputeOn(mcInts.constData(), anPeakCutoff, anWindow);
}

template <typename T> int64_t tcNoiseStatistics::ComputeOn(const T* apPixels, int anPeakCutoff, int anWindow)
{
    const int64_t r0 = int64_t(mcHeader.StartRow) + YMargin;
    const int64_t R = int64_t(mcHeader.Rows) - 2 * int64_t(YMargin);
    const int64_t c0 = int64_t(mcHeader.StartCol) + XMargin;
    const int64_t C = int64_t(mcHeader.Cols) - 2 * int64_t(XMargin);
    // No rows or no columns: nothing to average (the dock shows that, not a 0/0).
    if (R <= 0 || C <= 0) return 0;
    const tsRegionRows<T> lcRows{apPixels, mnCount, int64_t(mcHeader.ActiveCols), r0, c0, C};
    tsNoiseFigures lcFigures;
#if VX_NOISE_AVX2_LOOPS
    if (Loops == teRowLoops::Best && HasAvx2Loops())
        Avx2RowLoops::ComputeRegion(lcRows, R, anPeakCutoff, anWindow, lcFigures);
    else
#endif
        PlainRowLoops::ComputeRegion(lcRows, R, anPeakCutoff, anWindow, lcFigures);
    mrMean = lcFigures.Mean;
    for (size_t i = 0; i < lcFigures.Beyond.size(); ++i)
        Counts[i] = double(lcFigures.Beyond[i]);
    mrNoise = lcFigures.Noise;
    return R * C;
}
