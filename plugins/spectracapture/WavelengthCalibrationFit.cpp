// WavelengthCalibrationFit.cpp - the reference calibration of the wavelength model: the lamp line
// search over a spectrum, the cubic fit of pixel to Raman shift and its acceptance. Every search
// window lies inside the spectrum with a neighbour on each side of any index it can choose, and no
// sample becomes an integer outside the integer range. Built without contraction into fused
// multiply-adds, so the single-precision steps round as written.
#include "WavelengthCalibration.h"

#include "CubicFit.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
constexpr int kMaxLines = 20;
// 1 nm = 1e-7 cm; the reference shifts are taken in extended precision.
constexpr long double kNmToCmLong = 1e-7L;
constexpr float kNmToCmF = 1e-7f;
constexpr float kWaveNumberPerInverseNmF = 1e7f;
// The anchor line is the first sample above a quarter of the spectrum's maximum, searched over
// the first kAnchorSearchEnd pixels (kAnchorSearchEnd itself when none is).
constexpr int kThresholdDivisor = 4;
constexpr int kAnchorSearchEnd = 800;
// The anchor window: kAnchorBefore pixels before that sample to kAnchorAfter after it.
constexpr int kAnchorBefore = 10;
constexpr int kAnchorAfter = 9;
// The window around a predicted line position: +-kLineWindowHalf pixels, upper end excluded.
constexpr float kLineWindowHalf = 8.0f;
// Running best of a line window before any sample, as an integer.
constexpr int kLineWindowStartBest = -10000;
// Every chosen index has both neighbours inside the spectrum.
constexpr int kFirstSearchPixel = 1;
constexpr int kLastSearchPixel = tcWavelengthCalibration::kPixelCount - 2;

// Truncation toward zero, clamped to the integer range (a value that is not a number gives 0).
int TruncToInt(float afValue)
{
    if (std::isnan(afValue)) return 0;
    if (afValue >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (afValue <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(afValue);
}

// The index of the largest sample in [anFrom, anTo) clipped to the search pixels, the running
// best kept as an integer; -1 when the window is empty or no sample exceeds anStartBest.
int LargestIn(const tcWavelengthCalibration::tmPixelTable& acV, int anFrom, int anTo, int anStartBest)
{
    anFrom = std::max(anFrom, kFirstSearchPixel);
    anTo = std::min(anTo, kLastSearchPixel + 1);
    int lnBest = anStartBest;
    int lnIndex = -1;
    for (int i = anFrom; i < anTo; ++i)
        if (acV[i] > static_cast<float>(lnBest))
        {
            lnBest = TruncToInt(acV[i]);
            lnIndex = i;
        }
    return lnIndex;
}

float PeakAt(const tcWavelengthCalibration::tmPixelTable& acV, int anIndex)
{
    return tcWavelengthCalibration::parabolicPeak(anIndex - 1, anIndex, anIndex + 1, acV[anIndex - 1], acV[anIndex],
                                                  acV[anIndex + 1]);
}

bool InsideSpectrum(float afPosition)
{
    return std::isfinite(afPosition) && afPosition > 0.0f &&
           afPosition < static_cast<float>(tcWavelengthCalibration::kPixelCount);
}

// The line near a predicted position, or 0 (not found) when the window holds none.
float LineNear(const tcWavelengthCalibration::tmPixelTable& acV, float afPredicted)
{
    const int lnIndex = LargestIn(acV, TruncToInt(afPredicted - kLineWindowHalf),
                                  TruncToInt(afPredicted + kLineWindowHalf), kLineWindowStartBest);
    if (lnIndex < kFirstSearchPixel) return 0.0f;
    const float lfPeak = PeakAt(acV, lnIndex);
    return InsideSpectrum(lfPeak) ? lfPeak : 0.0f;
}
} // namespace

float tcWavelengthCalibration::parabolicPeak(int anX1, int anX2, int anX3, float afY1, float afY2, float afY3)
{
    if (afY1 == afY2) return static_cast<float>(anX1) + 0.5f;
    if (afY1 == afY3) return static_cast<float>(anX2);
    if (afY2 == afY3) return static_cast<float>(anX2) + 0.5f;
    const float g = (afY2 - afY3) * static_cast<float>(anX1 + anX2) + (afY3 - afY1) * static_cast<float>(anX2 + anX3) / 2.0f;
    const float h = ((afY3 - afY1) / 2.0f - g) / static_cast<float>(anX1 + anX3);
    if (h == 0.0f) return static_cast<float>(anX2);
    return -g / (2.0f * h);
}

bool tcWavelengthCalibration::calibrate(tmPixelTable& arSpectrum)
{
    mcOutcome = tsCalibrationOutcome{};
    if (!mpLines)
    {
        mcOutcome.Check = teCalibrationCheck::NoLineTable;
        return false;
    }
    mbCalibrated = false;
    float lfPeaks[kMaxLines] = {};
    float lfShifts[kMaxLines] = {};
    float lfC[kCubicFitCoefficients] = {};

    // Baseline: the smaller of 0 and the lowest sample, truncated.
    int lnBaseline = 0;
    for (float lfSample : arSpectrum)
        if (lfSample < static_cast<float>(lnBaseline)) lnBaseline = TruncToInt(lfSample);
    for (float& lrSample : arSpectrum) lrSample -= static_cast<float>(lnBaseline);

    int n = 0;
    while (n < kMaxLines && mpLines[n] != 0.0f) ++n;
    mcOutcome.TableLines = n;
    for (int k = 0; k < n; ++k)
        lfShifts[k] = static_cast<float>(1.0L / (static_cast<long double>(mfLaserNm) * kNmToCmLong) -
                                         1.0L / (static_cast<long double>(mpLines[k]) * kNmToCmLong));

    // The anchor line: around the first sample above a quarter of the maximum.
    const float lfMax = *std::max_element(arSpectrum.begin(), arSpectrum.end());
    const auto lfThreshold = static_cast<float>(TruncToInt(lfMax) / kThresholdDivisor);
    int j = 0;
    while (j < kAnchorSearchEnd && !(arSpectrum[j] > lfThreshold)) ++j;
    const int lnAnchorIndex = LargestIn(arSpectrum, j - kAnchorBefore, j + kAnchorAfter + 1, 0);
    mcOutcome.Check = teCalibrationCheck::NoAnchorLine;
    if (lnAnchorIndex < kFirstSearchPixel || mnAnchorLine >= n) return false;
    lfPeaks[mnAnchorLine] = PeakAt(arSpectrum, lnAnchorIndex);
    if (!InsideSpectrum(lfPeaks[mnAnchorLine])) return false;

    // Forward from the anchor, each line predicted from the last one with the slope so far.
    float lfSlope = mfDispersionNmPerPixel;
    for (int k = mnAnchorLine + 1; k < n; ++k)
    {
        const float lfPredicted = lfPeaks[k - 1] + (mpLines[k] - mpLines[k - 1]) / lfSlope;
        if (!InsideSpectrum(lfPredicted)) break;
        lfPeaks[k] = LineNear(arSpectrum, lfPredicted);
        if (lfPeaks[k] == 0.0f || lfPeaks[k] == lfPeaks[k - 1]) break;
        lfSlope = (mpLines[k] - mpLines[k - 1]) / (lfPeaks[k] - lfPeaks[k - 1]);
    }

    // Backward from the anchor, with the slope of the two lines after each.
    for (int b = mnAnchorLine - 1; b >= 0 && b + 2 < n; --b)
    {
        if (lfPeaks[b + 1] == 0.0f || lfPeaks[b + 1] == lfPeaks[b + 2]) break;
        const float lfBackSlope = (mpLines[b + 1] - mpLines[b + 2]) / (lfPeaks[b + 1] - lfPeaks[b + 2]);
        const float lfPredicted = lfPeaks[b + 1] - (mpLines[b + 1] - mpLines[b]) / lfBackSlope;
        if (!InsideSpectrum(lfPredicted)) break;
        lfPeaks[b] = LineNear(arSpectrum, lfPredicted);
    }

    // The fit over the lines found; the table's first line never enters it.
    int lnFirst = 0;
    while (lnFirst < n - 1 && lfPeaks[lnFirst] == 0.0f) ++lnFirst;
    if (lnFirst == n - 1) lnFirst = 0;
    int lnLast = n - 1;
    while (lnLast > lnFirst && lfPeaks[lnLast] == 0.0f) --lnLast;
    if (lnFirst == 0) lnFirst = 1;
    const int lnFitLines = lnLast >= lnFirst ? lnLast - lnFirst + 1 : 0;
    const bool lbFitted = lnFitLines > 0 && fitCubic(lfPeaks + lnFirst, lfShifts + lnFirst, lnFitLines, lfC);
    mcOutcome.LinesFound = static_cast<int>(std::count_if(lfPeaks, lfPeaks + n, [](float p) { return p != 0.0f; }));
    std::copy(lfC, lfC + kCubicFitCoefficients, mcOutcome.Coefficients.begin());
    // Fewer lines than coefficients either make the fit fail or leave it free to go anywhere.
    mcOutcome.Check = lbFitted && lnFitLines >= kCubicFitMinDistinctX ? teCalibrationCheck::FitOutOfBounds
                                                             : teCalibrationCheck::TooFewLines;

    // Acceptance, written so that a coefficient that is not a number fails it.
    const bool lbPlausible = lfC[0] >= kMinC0 && lfC[0] <= kMaxC0 && lfC[1] >= kMinC1 && lfC[1] <= kMaxC1 &&
                             lfC[2] >= -kMaxAbsC2 && lfC[2] <= kMaxAbsC2 && std::isfinite(lfC[3]);
    if (!lbPlausible) return false;

    tmPixelTable lcShifts;
    tmPixelTable lcWavelengths;
    const float lfLaserWaveNumber = 1.0f / (mfLaserNm * kNmToCmF);
    for (int i = 0; i < kPixelCount; ++i)
    {
        const auto x = static_cast<float>(i);
        const float x2 = x * x;
        const float x3 = x2 * x;
        lcShifts[i] = lfC[0] + lfC[1] * x + lfC[2] * x2 + lfC[3] * x3;
        lcWavelengths[i] = kWaveNumberPerInverseNmF / (lfLaserWaveNumber - lcShifts[i]);
        // A large c3 can push a shift past the laser's wave number.
        if (!std::isfinite(lcWavelengths[i]) || !(lcWavelengths[i] > 0.0f)) return false;
    }
    mcRamanShifts = lcShifts;
    mcWavelengths = lcWavelengths;
    mbCalibrated = true;
    mcOutcome.Check = teCalibrationCheck::Passed;
    return true;
}
