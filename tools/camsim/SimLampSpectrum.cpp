// SimLampSpectrum.cpp - the neon and xenon lamp spectra of the simulated spectral camera.
#include "SimLampSpectrum.h"

#include <cmath>
#include <initializer_list>

namespace
{
constexpr double kNeonStrongestNm = 585.2488;
constexpr double kXenonStrongestNm = 823.164;
constexpr uint32_t kLampBase = 100;
constexpr uint32_t kStrongestHeight = 3000;
// Under a quarter of the strongest line's sample (base included).
constexpr uint32_t kLineHeight = 600;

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
