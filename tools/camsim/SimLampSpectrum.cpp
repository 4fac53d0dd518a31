// SimLampSpectrum.cpp - the neon and xenon lamp spectra of the simulated spectral camera.
#include "SimLampSpectrum.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr double kNeonStrongestNm = 585.2488;
constexpr double kXenonStrongestNm = 823.164;
// Levels per sensor row, low enough for a 10-bit camera (0..1023) even where the spectral dock's
// default read sums 9 rows (50 to 58): the strongest line's sample 104 per row, 936 summed.
constexpr uint32_t kLampBase = 4;
constexpr uint32_t kStrongestHeight = 100;
// Under a quarter of the strongest line's sample (base included): 25 of 104 per row.
constexpr uint32_t kLineHeight = 21;
constexpr uint32_t kDockSummedRows = 9;
constexpr uint32_t kTenBitTop = 1023;
static_assert(kDockSummedRows * (kLampBase + kStrongestHeight) <= kTenBitTop, "unclipped in 10 bits");
static_assert(4 * (kLampBase + kLineHeight) < kLampBase + kStrongestHeight, "the anchor line stands out");

tsSimSpectrum LampSpectrum(std::initializer_list<double> acLinesNm, double adStrongestNm,
                           const tsSimGrating& arGrating)
{
    tsSimSpectrum lcSpectrum;
    lcSpectrum.Base = kLampBase;
    for (const double ldLine : acLinesNm)
    {
        const long lnColumn = std::lround((ldLine - arGrating.StartNm) / arGrating.NmPerPixel);
        if (lnColumn >= 0 && lnColumn < kSimSpectralCols)
            lcSpectrum.Peaks.push_back(
                {uint16_t(lnColumn), ldLine == adStrongestNm ? kStrongestHeight : kLineHeight});
    }
    return lcSpectrum;
}
} // namespace

tsSimSpectrum SimNeonLampSpectrum()
{
    return LampSpectrum({534.1, 540.05615, 556.2767, 565.6659, 571.92255, 574.8299, 576.4419, 580.44495, 585.2488,
                         588.1895, 594.4834, 597.5534, 602.9997, 607.4338, 609.616, 614.306, 616.359, 621.728},
                        kNeonStrongestNm, kSimNeonGrating);
}

tsSimSpectrum SimXenonLampSpectrum()
{
    return LampSpectrum({823.164, 828.012, 834.682, 840.919, 881.941, 895.225, 904.545, 916.265, 979.97, 992.319},
                        kXenonStrongestNm, kSimXenonGrating);
}
