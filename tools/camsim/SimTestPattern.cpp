// SimTestPattern.cpp - the test patterns of the simulated sensors.
#include "SimTestPattern.h"

#include "SimImageLevel.h"

#include <algorithm>
#include <cmath>

namespace
{
// Continuous Ramp wraps here, so its values stay within 16 bits.
constexpr uint32_t kRampModulus = 0x10000;
constexpr uint32_t kCmvRampModulus = 0x1000; // the CMV sensor's 12 bits
constexpr uint32_t kGradientTop = 0xFFFF;
// The values by their place in the dialog.
constexpr size_t kDcValue = 0;
// Indices into Values: the patterns share slots 0 to 3, each reading them with its own meaning,
// since a setting carries one pattern number.
constexpr size_t kGradientStart = 0;
constexpr size_t kGradientStep = 1;
constexpr size_t kGradientStop = 2;
constexpr size_t kCrossBackground = 0;
constexpr size_t kCrossLine = 1;
constexpr size_t kCrossColumnStep = 2;
constexpr size_t kCrossRowStep = 3;
constexpr size_t kRandomMean = 0;
constexpr size_t kRandomTenStd = 1;

// Example: Start 10, Step 3, Stop 20 gives (20 - 10) / 3 + 1 = 4 steps per tooth, so positions 0
// to 4 give 10, 13, 16, 19, 10. The result never exceeds Stop.
uint32_t SawTooth(const tsSimTestPatternSetting& arSetting, uint32_t anPosition)
{
    const uint32_t lnStart = arSetting.Values[kGradientStart];
    const uint32_t lnStep = arSetting.Values[kGradientStep];
    const uint32_t lnStop = arSetting.Values[kGradientStop];
    // Guards both the division by a zero Step and the unsigned wrap that Stop - Start would give
    // when Stop < Start.
    if (lnStop <= lnStart || lnStep == 0) return lnStart;
    const uint32_t lnStepsPerTooth = (lnStop - lnStart) / lnStep + 1;
    return lnStart + lnStep * (anPosition % lnStepsPerTooth);
}

// The unused parameters keep the tfSimTestPattern signature, so the selectors below can return
// this function.
void DcValue(const tsSimTestPatternSetting& arSetting, const tsSimPatternPlace&, uint32_t, uint32_t, size_t anCount,
             uint32_t* apPixels)
{
    std::fill(apPixels, apPixels + anCount, uint32_t(arSetting.Values[kDcValue]));
}

void Ramp(const tsSimPatternPlace& arPlace, uint32_t anRow, uint32_t anFirstCol, size_t anCount, uint32_t anModulus,
          uint32_t* apPixels)
{
    // Read-order index in 64 bits, because rows times columns can pass 32 bits. Example: row 5 of
    // a 1000-column sensor at column 0 gives 5000, and 904 under the CMV modulus.
    const uint64_t lnRowStart = uint64_t(anRow) * arPlace.SensorCols;
    for (size_t i = 0; i < anCount; ++i) apPixels[i] = uint32_t((lnRowStart + anFirstCol + i) % anModulus);
}

void ContinuousRamp(const tsSimTestPatternSetting&, const tsSimPatternPlace& arPlace, uint32_t anRow,
                    uint32_t anFirstCol, size_t anCount, uint32_t* apPixels)
{
    Ramp(arPlace, anRow, anFirstCol, anCount, kRampModulus, apPixels);
}

void CmvContinuousRamp(const tsSimTestPatternSetting&, const tsSimPatternPlace& arPlace, uint32_t anRow,
                       uint32_t anFirstCol, size_t anCount, uint32_t* apPixels)
{
    Ramp(arPlace, anRow, anFirstCol, anCount, kCmvRampModulus, apPixels);
}

void GradientX(const tsSimTestPatternSetting& arSetting, const tsSimPatternPlace&, uint32_t, uint32_t anFirstCol,
               size_t anCount, uint32_t* apPixels)
{
    for (size_t i = 0; i < anCount; ++i) apPixels[i] = SawTooth(arSetting, anFirstCol + uint32_t(i));
}

void GradientY(const tsSimTestPatternSetting& arSetting, const tsSimPatternPlace&, uint32_t anRow, uint32_t,
               size_t anCount, uint32_t* apPixels)
{
    // Depends only on the row, so the whole span gets one value.
    std::fill(apPixels, apPixels + anCount, SawTooth(arSetting, anRow));
}

void CrossHair(const tsSimTestPatternSetting& arSetting, const tsSimPatternPlace&, uint32_t anRow,
               uint32_t anFirstCol, size_t anCount, uint32_t* apPixels)
{
    const uint32_t lnColumnStep = arSetting.Values[kCrossColumnStep];
    const uint32_t lnRowStep = arSetting.Values[kCrossRowStep];
    // Decided once per call, outside the loop; the zero checks avoid a modulo by zero.
    const bool lbRowLine = lnRowStep != 0 && anRow % lnRowStep == 0;
    for (size_t i = 0; i < anCount; ++i)
    {
        const uint32_t lnCol = anFirstCol + uint32_t(i);
        const bool lbLine = lbRowLine || (lnColumnStep != 0 && lnCol % lnColumnStep == 0);
        apPixels[i] = arSetting.Values[lbLine ? kCrossLine : kCrossBackground];
    }
}

void Random(const tsSimTestPatternSetting& arSetting, const tsSimPatternPlace& arPlace, uint32_t anRow,
            uint32_t anFirstCol, size_t anCount, uint32_t* apPixels)
{
    const double lrStd = arSetting.Values[kRandomTenStd] / kSimPatternRandomStdScale;
    for (size_t i = 0; i < anCount; ++i)
    {
        // The noise comes from the fixed seed, the camera's image number and the pixel's row and
        // column. It is scaled by the standard deviation, then rounded before it is added to the
        // mean.
        const double lrNoise =
            std::round(lrStd * SimLevelGauss(kSimPatternRandomSeed, arPlace.CameraImageNo, anRow, anFirstCol + uint32_t(i)));
        // A negative mean-plus-noise is clamped to 0 before the unsigned cast, which would
        // otherwise wrap it.
        apPixels[i] = uint32_t(std::max(0.0, arSetting.Values[kRandomMean] + lrNoise));
    }
}

void SensorGradient(const tsSimTestPatternSetting&, const tsSimPatternPlace& arPlace, uint32_t anRow,
                    uint32_t anFirstCol, size_t anCount, uint32_t* apPixels)
{
    // The denominator is rows + columns - 2, kept at 1 or more by the max with 3, so a 1x1 or
    // empty sensor does not divide by zero. Example: 1000 x 2000 gives 2998, and the last pixel
    // (999 + 1999) gives 65535.
    const uint64_t lnLastPlace = std::max(uint32_t(arPlace.SensorRows) + arPlace.SensorCols, 3u) - 2u;
    for (size_t i = 0; i < anCount; ++i)
        apPixels[i] = uint32_t((uint64_t(anRow) + anFirstCol + i) * kGradientTop / lnLastPlace);
}
} // namespace

// Pattern 0 and any other number without a case return nullptr, meaning real data.
tfSimTestPattern SimCcdTestPattern(uint32_t anNumber)
{
    switch (anNumber)
    {
    case kSimPatternDcValue:
        return DcValue;
    case kSimPatternContinuousRamp:
        return ContinuousRamp;
    case kSimPatternGradientX:
        return GradientX;
    case kSimPatternGradientY:
        return GradientY;
    case kSimPatternCrossHair:
        return CrossHair;
    case kSimPatternRandom:
        return Random;
    default:
        return nullptr;
    }
}

tfSimTestPattern SimCmvTestPattern(uint32_t anNumber)
{
    // The CMV sensor differs only in its ramp; every other number is delegated to the CCD table.
    return anNumber == kSimPatternContinuousRamp ? CmvContinuousRamp : SimCcdTestPattern(anNumber);
}

tfSimTestPattern SimCisTestPattern(uint32_t anNumber)
{
    // The CIS sensor knows this one pattern only.
    return anNumber == kSimPatternSensorGradient ? SensorGradient : nullptr;
}

std::optional<tsSimTestPatternSetting> SimTestPatternOf(const tsSimState& arState)
{
    // Pattern 0 means real data; otherwise the setting copies the number and the parameter values.
    if (arState.TestPattern == 0) return std::nullopt;
    return tsSimTestPatternSetting{arState.TestPattern, arState.TestPatternParams};
}
