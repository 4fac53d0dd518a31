// NoiseStatistics.cpp - the noise statistics engine. Every float below is a deliberate single
// precision rounding; the build keeps them (no contraction, no fast math). The work runs as plain
// loops over whole rows that the compiler can vectorise (several rows side by side for the row
// means), yet every value is still formed by the same operations in the same order as a pixel at a
// time would form it, or, for integer rows small enough, by whole-number sums that those operations
// provably equal; so the figures do not depend on how the loops are laid out or which path ran.
#include "NoiseStatistics.h"

#include "IntCamImage.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>
#include <vector>

namespace
{
// A row mean is a single-precision chain along the row; this many rows run side by side so their
// chains overlap instead of each waiting on its own last step.
constexpr int kBatchRows = 8;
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

// A scan of an integer row: the bits of its values' magnitudes (v ^ (v >> 31) is v for v >= 0 and
// -v - 1 below, so its bit length bounds |v| by 2^length) and its sum in 32 bits, wrapping: the true
// sum whenever the row's length times the bound stays within 2^31.
struct tsRowScan
{
    uint32_t Bits = 0;
    uint32_t Sum = 0;

    void Add(const int* p, int64_t anFrom, int64_t anTo)
    {
        uint32_t lnBits = 0;
        uint32_t lnSum = 0;
        for (int64_t c = anFrom; c < anTo; ++c)
        {
            const int v = p[c];
            lnBits |= uint32_t(v ^ (v >> 31));
            lnSum += uint32_t(v);
        }
        Bits |= lnBits;
        Sum += lnSum;
    }
    // The bound: a power of two no value's magnitude passes.
    int64_t Bound() const
    {
        int64_t lnBound = 1;
        while (lnBound <= int64_t(Bits))
            lnBound <<= 1;
        return lnBound;
    }
};

// Adds anCount squares to arSum in order and scans the next row on the way: each add waits on the
// one before, and the scan runs in those waits rather than in a pass of its own.
void AddSquaresScanning(const float* apSquares, int64_t anCount, float& arSum, const int* apNext, int64_t anCols,
                        tsRowScan& arScan)
{
    const int64_t lnBoth = std::min(anCount, anCols);
    float lfSum = arSum;
    uint32_t lnBits = 0;
    uint32_t lnRowSum = 0;
    for (int64_t k = 0; k < lnBoth; ++k)
    {
        lfSum += apSquares[k];
        const int v = apNext[k];
        lnBits |= uint32_t(v ^ (v >> 31));
        lnRowSum += uint32_t(v);
    }
    for (int64_t k = lnBoth; k < anCount; ++k)
        lfSum += apSquares[k];
    arSum = lfSum;
    arScan.Bits |= lnBits;
    arScan.Sum += lnRowSum;
    arScan.Add(apNext, lnBoth, anCols);
}

// Scratch rows of the residual pass, kept over the rows.
struct tsResidualScratch
{
    std::vector<int32_t> LocalWhole;
    std::vector<float> Clipped;
    std::vector<float> Local;
    std::vector<float> Mids;
    std::vector<double> Limits;
    std::vector<float> Sums;
    std::vector<float> Squares;
};

// The moving sums of kSpan values from each place, each added from the left starting at 0 as the
// wider loop in RowSquares adds them; a fixed span keeps every sum in a register.
template <int kSpan> void MovingSums(const float* q, int64_t anCount, float* arSums)
{
    for (int64_t k = 0; k < anCount; ++k)
    {
        float lfSum = 0.0f;
        for (int i = 0; i < kSpan; ++i)
            lfSum += q[k + i];
        arSums[k] = lfSum;
    }
}

// The squared residuals of one region row of anCols > 2w + 1 values into s.Squares; returns
// how many (anCols - 4w, or none). The row's values at columns w .. anCols - w - 1 are clipped first:
// one standing more than afCutoff above the mean of its neighbours at offsets 2 .. w on both sides
// is replaced by the mean of the two at +-2. The residual of each clipped value is its difference
// from the mean of the 2w + 1 clipped values around it.
// anBound bounds the magnitude of an integer row's values (0 for double rows): when the neighbours'
// sums and the +-2 pairs stay within 2^24 they are formed in integers, which the single-precision
// chains then equal exactly.
template <typename T>
int64_t RowSquares(const T* p, int64_t anCols, int64_t w, float afCutoff, int64_t anBound, tsResidualScratch& s)
{
    const int64_t lnClipped = anCols - 2 * w;
    s.Clipped.resize(static_cast<size_t>(lnClipped));
    float* q = s.Clipped.data();
    for (int64_t j = 0; j < lnClipped; ++j)
        q[j] = static_cast<float>(p[w + j]);
    const int64_t lnLocalCount = 2 * (w - 1); // offsets 2 .. w on both sides
    const bool lbWhole = std::is_same<T, int>::value && anBound > 0 && 2 * w * anBound <= kExactFloatWhole;
    const bool lbSingleCompare = lbWhole && anBound <= kSingleCompareWhole &&
                                 std::fabs(afCutoff) <= float(kSingleCompareWhole) && w <= kMaxSingleCompareWindow;
    if (lnLocalCount > 0)
    {
        // The neighbours' sum of each place, one offset at a time in the order the mean adds them:
        // w down to 2 on the left, then 2 up to w on the right.
        s.Local.resize(static_cast<size_t>(lnClipped));
        float* lpLocal = s.Local.data();
        if (lbWhole)
        {
            s.LocalWhole.resize(static_cast<size_t>(lnClipped));
            int32_t* lpWhole = s.LocalWhole.data();
            const T* lpLeft2 = p + w - 2;
            const T* lpRight2 = p + w + 2;
            for (int64_t j = 0; j < lnClipped; ++j)
                lpWhole[j] = static_cast<int32_t>(lpLeft2[j]) + static_cast<int32_t>(lpRight2[j]);
            for (int64_t k = 3; k <= w; ++k)
            {
                const T* a = p + w - k;
                const T* b = p + w + k;
                for (int64_t j = 0; j < lnClipped; ++j)
                    lpWhole[j] += static_cast<int32_t>(a[j]) + static_cast<int32_t>(b[j]);
            }
            if (lbSingleCompare)
            {
                // Whole values within 2^22 and a window within kMaxSingleCompareWindow: the limit
                // cutoff + local is exact in double, so the comparison is one of real numbers,
                // which v - cutoff > local (both sides exact floats) decides the same way. All in
                // single precision; the choice in a loop of its own, so it vectorises.
                const float lfCount = static_cast<float>(lnLocalCount);
                const T* lpLeft = p + w - 2;
                const T* lpRight = p + w + 2;
                s.Mids.resize(static_cast<size_t>(lnClipped));
                float* lpMids = s.Mids.data();
                for (int64_t j = 0; j < lnClipped; ++j)
                {
                    lpLocal[j] = static_cast<float>(lpWhole[j]) / lfCount;
                    lpMids[j] =
                        static_cast<float>(static_cast<int32_t>(lpLeft[j]) + static_cast<int32_t>(lpRight[j])) * 0.5f;
                }
                for (int64_t j = 0; j < lnClipped; ++j)
                {
                    const float v = q[j];
                    const float lfMid = lpMids[j];
                    q[j] = v - afCutoff > lpLocal[j] ? lfMid : v;
                }
            }
            else
                for (int64_t j = 0; j < lnClipped; ++j)
                    lpLocal[j] = static_cast<float>(lpWhole[j]);
        }
        else
        {
            std::fill(lpLocal, lpLocal + lnClipped, 0.0f);
            const auto lfAdd = [&](const T* a)
            {
                for (int64_t j = 0; j < lnClipped; ++j)
                    lpLocal[j] = static_cast<float>(double(lpLocal[j]) + double(a[j]));
            };
            for (int64_t k = w; k >= 2; --k)
                lfAdd(p + w - k);
            for (int64_t k = 2; k <= w; ++k)
                lfAdd(p + w + k);
        }
    }
    if (lnLocalCount > 0 && !lbSingleCompare)
    {
        float* lpLocal = s.Local.data();
        // The limits and the replacements of every place first, then the choice: the compiler
        // vectorises a loop that only compares stored values and chooses between two, not one that
        // also forms them.
        const float lfCount = static_cast<float>(lnLocalCount);
        const double lrCutoff = double(afCutoff);
        s.Limits.resize(static_cast<size_t>(lnClipped));
        double* lpLimits = s.Limits.data();
        for (int64_t j = 0; j < lnClipped; ++j)
            lpLimits[j] = lrCutoff + double(lpLocal[j] / lfCount);
        s.Mids.resize(static_cast<size_t>(lnClipped));
        float* lpMids = s.Mids.data();
        const T* lpLeft = p + w - 2;
        const T* lpRight = p + w + 2;
        if (lbWhole)
            for (int64_t j = 0; j < lnClipped; ++j)
                lpMids[j] = static_cast<float>(static_cast<int32_t>(lpLeft[j]) + static_cast<int32_t>(lpRight[j])) * 0.5f;
        else
            for (int64_t j = 0; j < lnClipped; ++j)
                lpMids[j] = static_cast<float>((double(lpLeft[j]) + double(lpRight[j])) * 0.5);
        for (int64_t j = 0; j < lnClipped; ++j)
        {
            const float v = q[j];
            const float lfMid = lpMids[j];
            q[j] = double(v) > lpLimits[j] ? lfMid : v;
        }
    }
    const int64_t lnResiduals = anCols - 4 * w;
    if (lnResiduals <= 0) return 0;
    // Each moving sum adds its 2w + 1 values from the left, as one place at a time would.
    const int64_t lnSpan = 2 * w + 1;
    s.Sums.resize(static_cast<size_t>(lnResiduals));
    float* lpSums = s.Sums.data();
    switch (lnSpan)
    {
    case 3:
        MovingSums<3>(q, lnResiduals, lpSums);
        break;
    case 5:
        MovingSums<5>(q, lnResiduals, lpSums);
        break;
    case 7:
        MovingSums<7>(q, lnResiduals, lpSums);
        break;
    case 9:
        MovingSums<9>(q, lnResiduals, lpSums);
        break;
    default:
        std::fill(lpSums, lpSums + lnResiduals, 0.0f);
        for (int64_t i = 0; i < lnSpan; ++i)
            for (int64_t k = 0; k < lnResiduals; ++k)
                lpSums[k] += q[i + k];
        break;
    }
    s.Squares.resize(static_cast<size_t>(lnResiduals));
    float* lpSquares = s.Squares.data();
    const float lfSpan = static_cast<float>(lnSpan);
    for (int64_t k = 0; k < lnResiduals; ++k)
    {
        const float lfAverage = lpSums[k] / lfSpan;
        const float d = q[w + k] - lfAverage;
        lpSquares[k] = d * d;
    }
    return lnResiduals;
}

// Adds to arCounts[L] how many of the row's anCols values lie above arAbove[L] or below arBelow[L],
// for each level L. Double values are counted in kCountLanes double tallies (whole numbers, exact
// far past any row's length), the form the compiler vectorises.
void CountBeyond(const double* p, int64_t anCols, const tmLimits& arAbove, const tmLimits& arBelow, tmTotals& arCounts)
{
    for (size_t L = 0; L < arAbove.size(); ++L)
    {
        const double lrAbove = arAbove[L];
        const double lrBelow = arBelow[L];
        double lrTallies[kCountLanes] = {};
        int64_t c = 0;
        for (; c + kCountLanes <= anCols; c += kCountLanes)
            for (int i = 0; i < kCountLanes; ++i)
            {
                const double v = p[c + i];
                lrTallies[i] += v > lrAbove ? 1.0 : (v < lrBelow ? 1.0 : 0.0);
            }
        for (; c < anCols; ++c)
            arCounts[L] += (p[c] > lrAbove || p[c] < lrBelow) ? 1 : 0;
        for (const double lrTally : lrTallies)
            arCounts[L] += int64_t(lrTally);
    }
}

// The same for integer values, against whole-number limits: an integer lies above a real limit
// exactly when it lies above its floor, and below one exactly when below its ceiling. All levels
// in one pass, tallied in 32 bits (a row has fewer than 2^31 values).
void CountBeyond(const int* p, int64_t anCols, const tmLimits& arAbove, const tmLimits& arBelow, tmTotals& arCounts)
{
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    constexpr size_t kLevels = std::tuple_size<tmLimits>::value;
    int lnAbove[kLevels];
    int lnBelow[kLevels];
    for (size_t L = 0; L < kLevels; ++L)
    {
        // Every value lies beyond a limit past the range of int (a NaN limit compares false); a
        // limit at or past the other end of the range (or NaN) is passed by none.
        if (arAbove[L] < double(kLowest) || arBelow[L] > double(kHighest))
        {
            arCounts[L] += anCols;
            lnAbove[L] = kHighest;
            lnBelow[L] = kLowest;
            continue;
        }
        lnAbove[L] = arAbove[L] < double(kHighest) ? static_cast<int>(std::floor(arAbove[L])) : kHighest;
        lnBelow[L] = arBelow[L] > double(kLowest) ? static_cast<int>(std::ceil(arBelow[L])) : kLowest;
    }
    uint32_t lnTallies[kLevels] = {};
    for (int64_t c = 0; c < anCols; ++c)
    {
        const int v = p[c];
        for (size_t L = 0; L < kLevels; ++L)
            lnTallies[L] += unsigned((v > lnAbove[L]) | (v < lnBelow[L]));
    }
    for (size_t L = 0; L < kLevels; ++L)
        arCounts[L] += lnTallies[L];
}
} // namespace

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

    // A negative window would read before the row; treat it as no window.
    const int64_t w = anWindow < 0 ? 0 : anWindow;
    const bool lbResiduals = C > 2 * w + 1;
    const float lfCutoff = static_cast<float>(anPeakCutoff);
    std::vector<float> lcRowMeans(static_cast<size_t>(R));
    // Two sets of scratch rows: the next batch is read while the current one is still in use.
    std::vector<std::vector<T>> lcScratch(2 * kBatchRows);
    tsResidualScratch lcResidualScratch;
    double lrSumOfMeans = 0.0;
    float lfSumSquares = 0.0f;
    int64_t lnResiduals = 0;
    const auto lfLoad = [&](int64_t anFirst, const T** arRows, int anSet)
    {
        const int64_t lnCount = std::min<int64_t>(kBatchRows, R - anFirst);
        for (int b = 0; b < kBatchRows; ++b)
            arRows[b] = b < lnCount ? lcRows.Row(anFirst + b, lcScratch[size_t(anSet * kBatchRows + b)]) : arRows[0];
        return lnCount;
    };
    const T* lpRows[kBatchRows];
    const T* lpNext[kBatchRows];
    tsRowScan lcScans[kBatchRows];
    tsRowScan lcNextScans[kBatchRows];
    int lnSet = 0;
    int64_t lnBatch = lfLoad(0, lpRows, lnSet);
    if constexpr (std::is_same<T, int>::value)
        for (int b = 0; b < lnBatch; ++b)
            lcScans[b].Add(lpRows[b], 0, C);
    for (int64_t i0 = 0; i0 < R; i0 += kBatchRows)
    {
        float lfSums[kBatchRows] = {};
        int64_t lnBounds[kBatchRows] = {};
        bool lbWholeSums = false;
        if constexpr (std::is_same<T, int>::value)
        {
            lbWholeSums = true;
            for (int b = 0; b < lnBatch; ++b)
            {
                lnBounds[b] = lcScans[b].Bound();
                lbWholeSums = lbWholeSums && C * lnBounds[b] <= kExactFloatWhole;
                lfSums[b] = static_cast<float>(static_cast<int32_t>(lcScans[b].Sum));
            }
        }
        if (!lbWholeSums)
        {
            std::fill(std::begin(lfSums), std::end(lfSums), 0.0f);
            for (int64_t c = 0; c < C; ++c)
                for (int b = 0; b < kBatchRows; ++b)
                    lfSums[b] = static_cast<float>(double(lfSums[b]) + double(lpRows[b][c]));
        }
        for (int64_t b = 0; b < lnBatch; ++b)
        {
            const float lfMean = static_cast<float>(double(lfSums[b]) / double(C));
            lcRowMeans[static_cast<size_t>(i0 + b)] = lfMean;
            lrSumOfMeans += lfMean;
        }

        // A next batch follows only a full one, so each of its rows has a row of this batch.
        const int64_t lnNext = i0 + kBatchRows < R ? lfLoad(i0 + kBatchRows, lpNext, 1 - lnSet) : 0;
        std::fill(std::begin(lcNextScans), std::end(lcNextScans), tsRowScan());
        bool lbNextScanned = false;
        if (lbResiduals)
        {
            // The sum of squares runs over all residuals of all rows in order.
            for (int64_t b = 0; b < lnBatch; ++b)
            {
                const int64_t n = RowSquares(lpRows[b], C, w, lfCutoff, lnBounds[b], lcResidualScratch);
                const float* lpSquares = lcResidualScratch.Squares.data();
                if constexpr (std::is_same<T, int>::value)
                {
                    if (b < lnNext)
                    {
                        AddSquaresScanning(lpSquares, n, lfSumSquares, lpNext[b], C, lcNextScans[b]);
                        lnResiduals += n;
                        continue;
                    }
                }
                for (int64_t k = 0; k < n; ++k)
                    lfSumSquares += lpSquares[k];
                lnResiduals += n;
            }
            lbNextScanned = true;
        }
        if constexpr (std::is_same<T, int>::value)
            if (!lbNextScanned)
                for (int64_t b = 0; b < lnNext; ++b)
                    lcNextScans[b].Add(lpNext[b], 0, C);
        std::copy(std::begin(lpNext), std::end(lpNext), std::begin(lpRows));
        std::copy(std::begin(lcNextScans), std::end(lcNextScans), std::begin(lcScans));
        lnBatch = lnNext;
        lnSet = 1 - lnSet;
    }
    mrMean = lrSumOfMeans / double(R);

    float lfNoise = 0.0f;
    // One residual has no spread to speak of (S / 0): noise 0, so the dock keeps its last one.
    if (lnResiduals > 1) lfNoise = std::sqrt(static_cast<float>(double(lfSumSquares) / double(lnResiduals - 1)));

    const double s = lfNoise;
    tmTotals lcBeyond{};
    for (int64_t i = 0; i < R; ++i)
    {
        const double m = lcRowMeans[static_cast<size_t>(i)];
        tmLimits lcAbove;
        tmLimits lcBelow;
        for (int lnLevel = 1; lnLevel <= kCountLevels; ++lnLevel)
        {
            lcAbove[size_t(lnLevel - 1)] = m + double(lnLevel) * s;
            lcBelow[size_t(lnLevel - 1)] = m - double(lnLevel) * s;
        }
        CountBeyond(lcRows.Row(i, lcScratch[0]), C, lcAbove, lcBelow, lcBeyond);
    }
    for (size_t i = 0; i < lcBeyond.size(); ++i)
        Counts[i] = double(lcBeyond[i]);
    mrNoise = lfNoise;
    return R * C;
}
