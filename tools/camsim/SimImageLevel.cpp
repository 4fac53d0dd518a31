// SimImageLevel.cpp - the realistic scene with seeded read noise.
#include "SimImageLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace
{
constexpr double kTwoPi = 6.283185307179586;
constexpr uint32_t kMax16 = 0xFFFF;
// 53 random bits make a double in [0, 1).
constexpr int kDoubleBits = 53;
// Scaling a 53-bit integer by 2^-53 gives a double in [0, 1) with no rounding up to 1.
constexpr double kDoubleUnit = 1.0 / double(uint64_t(1) << kDoubleBits);

// splitmix64: a good spread from consecutive inputs.
uint64_t Mix(uint64_t anValue)
{
    // Each step is an add, or a xor-shift followed by a multiply by an odd constant, so every
    // input maps to its own output.
    anValue += 0x9E3779B97F4A7C15ull;
    anValue = (anValue ^ (anValue >> 30)) * 0xBF58476D1CE4E5B9ull;
    anValue = (anValue ^ (anValue >> 27)) * 0x94D049BB133111EBull;
    return anValue ^ (anValue >> 31);
}

double Unit(uint64_t anHash)
{
    // Keeps the hash's top 53 bits.
    return double(anHash >> (64 - kDoubleBits)) * kDoubleUnit;
}

bool ParseNumber(const std::string& acText, double& arValue)
{
    char* lpEnd = nullptr;
    arValue = std::strtod(acText.c_str(), &lpEnd);
    // Fails on empty text, on trailing characters after the number, on infinity or NaN, and on
    // negative values.
    return !acText.empty() && *lpEnd == '\0' && std::isfinite(arValue) && arValue >= 0;
}
} // namespace

double SimLevelScene(uint32_t anRow, uint32_t anSensorRows)
{
    // A sensor of 0 rows is treated as 1 row, so the divisions below stay finite.
    const double lrRows = std::max<uint32_t>(anSensorRows, 1);
    const double lrRamp = anSensorRows > 1 ? anRow / (lrRows - 1.0) : 0.0;
    // The band's width never drops below one row: 512 rows give sigma 64, while 4 rows give 0.5,
    // raised to 1.
    const double lrSigma = std::max(1.0, lrRows * kSimLevelBandSigmaShare);
    const double lrDr = anRow - (lrRows - 1.0) / 2.0;
    const double lrBand = std::exp(-(lrDr * lrDr) / (2.0 * lrSigma * lrSigma));
    // Example with 3 rows: row 1 is the middle (band 1), so the scene is 1; row 0 has ramp 0 and
    // band exp(-0.5)=0.607, giving 0.607; row 2 has ramp 1, giving 1-(0.4)(0.393)=0.843.
    return 1.0 - (1.0 - kSimLevelRampTop * lrRamp) * (1.0 - lrBand);
}

double SimLevelGauss(uint32_t anSeed, uint32_t anImageNo, uint32_t anRow, uint32_t anCol)
{
    // The seed fills the high 32 bits and the image number the low 32 bits, and the row and column
    // are mixed in one after another, so changing any of the four changes the key.
    const uint64_t lnKey = Mix(Mix(Mix((uint64_t(anSeed) << 32) | anImageNo) ^ anRow) ^ anCol);
    // Box-Muller from two independent uniforms; the first kept away from 0 for the logarithm.
    const double lrU1 = 1.0 - Unit(Mix(lnKey));
    // The second uniform hashes a differently xored key, so it does not follow from the first.
    const double lrU2 = Unit(Mix(lnKey ^ 0xD6E8FEB86659FD93ull));
    // Example: U1 = 1 gives log 0, so the value is 0 whatever U2 is.
    return std::sqrt(-2.0 * std::log(lrU1)) * std::cos(kTwoPi * lrU2);
}

uint32_t SimLevelPixel(const tsSimImageLevel& arLevel, teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow,
                       uint32_t anCol, uint32_t anSensorRows)
{
    // Each term is rounded on its own, and negative noise can push the sum below 0 before the
    // clamp. Example: Dark 100, Peak 1000 at scene 0.607 gives 607, and noise 5 times -1.2 gives
    // -6, so the pixel is 701.
    const double lrValue = double(arLevel.DarkCounts) +
                           std::round(arLevel.PeakCounts * SimLevelScene(anRow, anSensorRows)) +
                           std::round(arLevel.NoiseCounts * SimLevelGauss(arLevel.Seed, anImageNo, anRow, anCol));
    // Area8 also clamps to 65535 here; SourcePixels never asks the level for 8-bit images.
    const double lrTop = aeKind == teSimImageKind::Binned32 ? double(std::numeric_limits<uint32_t>::max())
                                                             : double(kMax16);
    return uint32_t(std::min(std::max(lrValue, 0.0), lrTop));
}

void SimLevelRow(const tsSimImageLevel& arLevel, teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow,
                 uint32_t anFirstCol, size_t anCount, uint32_t anSensorRows, uint32_t* apPixels)
{
    // Each pixel is worked out on its own from its column anFirstCol + i, so any slice of a row
    // matches the same pixels of the whole row.
    for (size_t i = 0; i < anCount; ++i)
        apPixels[i] = SimLevelPixel(arLevel, aeKind, anImageNo, anRow, anFirstCol + uint32_t(i), anSensorRows);
}

bool ParseSimImageLevel(const std::string& acText, tsSimImageLevel& arLevel)
{
    std::stringstream lcStream(acText);
    std::string lcPart;
    double lcValues[4] = {};
    int lnCount = 0;
    // Splits on ':'; an empty part fails ParseNumber.
    while (std::getline(lcStream, lcPart, ':'))
    {
        // A fifth part fails before it is parsed.
        if (lnCount == 4 || !ParseNumber(lcPart, lcValues[lnCount])) return false;
        ++lnCount;
    }
    if (lnCount != 4) return false;
    const double lrLimit = double(std::numeric_limits<uint32_t>::max());
    // Larger values would not convert to uint32_t, and the noise has its own lower cap.
    if (lcValues[0] > lrLimit || lcValues[1] > lrLimit || lcValues[2] > kSimLevelMaxNoise || lcValues[3] > lrLimit)
        return false;
    // Casting to uint32_t drops fractions from dark, peak and seed, while the noise keeps its
    // fraction. Example: "100.9:1000:5.5:7" gives dark 100, peak 1000, noise 5.5 and seed 7.
    arLevel = tsSimImageLevel{uint32_t(lcValues[0]), uint32_t(lcValues[1]), lcValues[2], uint32_t(lcValues[3])};
    return true;
}
