// PeakSearch.cpp - peaks, their order and their centroids.
#include "PeakSearch.h"

#include <algorithm>

// Precondition: arPeaks[0 .. anCount) holds indices sorted by descending value, arPeaks has room
// for anN, and anCount <= anN.
int InsertPeakSorted(const std::vector<int>& arValues, std::vector<int>& arPeaks, int anN, int anCount,
                     int anIndex)
{
    if (anN <= 0) return 0;
    const int v = arValues[size_t(anIndex)];
    if (anCount == 0)
    {
        arPeaks[0] = anIndex;
        return 1;
    }
    // The new value beats the current lowest entry. The search below therefore stops before
    // anCount, and among equal values the existing entry keeps its place ahead.
    if (v > arValues[size_t(arPeaks[size_t(anCount - 1)])])
    {
        int lnAt = 0;
        while (arValues[size_t(arPeaks[size_t(lnAt)])] >= v)
            ++lnAt;
        const bool lbFull = anCount >= anN;
        // For example, with N = 3 and values [9, 5, 4], a value of 7 gives lnAt = 1; 5 moves into
        // slot 2, 4 drops out, and the list becomes [9, 7, 5].
        const int lnLast = lbFull ? anN - 1 : anCount; // the entry that moves out, or the free slot
        for (int i = lnLast; i > lnAt; --i)
            arPeaks[size_t(i)] = arPeaks[size_t(i - 1)];
        arPeaks[size_t(lnAt)] = anIndex;
        return lbFull ? anCount : anCount + 1;
    }
    // A value no higher than the lowest entry is appended while there is room and dropped once the
    // list is full.
    if (anCount < anN)
    {
        arPeaks[size_t(anCount)] = anIndex;
        return anCount + 1;
    }
    return anCount;
}

int FindPeaks(const std::vector<int>& arValues, std::vector<int>& arPeaks, int anN, int anThreshold)
{
    // A negative N gives no room; InsertPeakSorted then returns 0 for every candidate.
    const int lnRoom = std::max(anN, 0);
    if (int(arPeaks.size()) < lnRoom) arPeaks.resize(size_t(lnRoom));
    // Only the first N entries are reset; any extra entries keep their old values.
    std::fill(arPeaks.begin(), arPeaks.begin() + lnRoom, 0);
    int lnCount = 0;
    const int n = int(arValues.size());
    // Profiles shorter than 7 samples yield no candidates.
    for (int i = kPeakEdgeSamples; i < n - kPeakEdgeSamples; ++i)
    {
        const int v = arValues[size_t(i)];
        // Strictly above the left neighbour but only at least the right one, so on a flat top of
        // two equal samples the left sample is the peak.
        if (v > anThreshold && v > arValues[size_t(i - 1)] && v >= arValues[size_t(i + 1)])
        {
            lnCount = InsertPeakSorted(arValues, arPeaks, lnRoom, lnCount, i);
            // Combined with the loop's own increment, this skips index i + 1.
            ++i; // the right neighbour cannot be a peak too
        }
    }
    return lnCount;
}

float PeakCentroid(const std::vector<int>& arValues, int anPeak, int anThreshold)
{
    const int n = int(arValues.size());
    // An index outside the profile is returned unchanged, as a float.
    if (anPeak < 0 || anPeak >= n) return float(anPeak);
    // The baseline sample: the first at or below the threshold among p - 1 .. p - 3, else p - 4,
    // never before the profile's start.
    int lnBase = anPeak - (kPeakEdgeSamples + 1);
    for (int j = anPeak - 1; j >= anPeak - kPeakEdgeSamples; --j)
        if (j >= 0 && arValues[size_t(j)] <= anThreshold)
        {
            lnBase = j;
            break;
        }
    // Clamps to the profile's first sample when the search would start before it.
    lnBase = std::max(lnBase, 0);
    const int64_t b = arValues[size_t(lnBase)];
    float lfWeights = 0.0f;
    float lfWeighted = 0.0f;
    // 64 bits: binned values minus a baseline, times an index, pass 32 bits.
    const auto lfAdd = [&](int j)
    {
        // The run ends at the first sample outside the profile or at or below the baseline.
        if (j < 0 || j >= n || arValues[size_t(j)] <= b) return false;
        const int64_t w = arValues[size_t(j)] - b;
        lfWeights += float(w);
        lfWeighted += float(w * j);
        return true;
    };
    // Walks left from the peak itself and then right, at most 3 samples each way. Example: p = 5,
    // values 10, 30, 20 at 4..6, threshold 20: baseline 10, weights 20 and 10, result (20·5 +
    // 10·6) / 30 ≈ 5.33.
    for (int j = anPeak; j >= anPeak - kPeakEdgeSamples; --j)
        if (!lfAdd(j)) break;
    for (int j = anPeak + 1; j <= anPeak + kPeakEdgeSamples; ++j)
        if (!lfAdd(j)) break;
    // Happens when even the peak is not above the baseline, which can occur when the fallback
    // baseline at p - 4 is high.
    if (lfWeights == 0.0f) return float(anPeak);
    return lfWeighted / lfWeights;
}

std::vector<int> RowProfile(const tcIntCamImage& acImage, int anRow)
{
    const int64_t lnCols = std::max(acImage.ActiveCols, 0);
    const int64_t lnStart = int64_t(anRow) * lnCols;
    // For example, ActiveCols 640 and row 2 give samples 1280 .. 1919; a negative row or a buffer
    // shorter than that gives an empty profile.
    if (anRow < 0 || lnStart + lnCols > acImage.Pixels.size()) return {};
    return std::vector<int>(acImage.Pixels.begin() + int(lnStart), acImage.Pixels.begin() + int(lnStart + lnCols));
}

std::vector<int> AverageProfile(const tcIntCamImage& acImage)
{
    const int64_t lnCols = std::max(acImage.ActiveCols, 0);
    std::vector<int> lcProfile(size_t(lnCols), 0);
    const int64_t lnRows = std::max(acImage.Rows, 0);
    if (lnRows == 0) return lcProfile;
    // Runs over the window columns clipped to 0 .. ActiveCols; samples outside the window stay 0.
    for (int64_t x = std::max(acImage.StartCol, 0); x < int64_t(acImage.StartCol) + acImage.Cols && x < lnCols; ++x)
    {
        int64_t lnSum = 0;
        // Buffer positions outside the pixels add 0 but still count in the divisor; 4 rows summing
        // to 10 give 2.
        for (int64_t y = acImage.StartRow; y < int64_t(acImage.StartRow) + lnRows; ++y)
        {
            const int64_t lnIndex = y * lnCols + x;
            if (lnIndex >= 0 && lnIndex < acImage.Pixels.size()) lnSum += acImage.Pixels[int(lnIndex)];
        }
        lcProfile[size_t(x)] = int(lnSum / lnRows);
    }
    return lcProfile;
}
