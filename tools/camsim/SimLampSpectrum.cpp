// SimLampSpectrum.cpp - the neon lamp spectrum of the simulated spectral camera.
#include "SimLampSpectrum.h"

#include <cmath>
#include <iterator>

namespace
{
const double kNeonLinesNm[] = {534.1,    540.05615, 556.2767, 565.6659, 571.92255, 574.8299,
                               576.4419, 580.44495, 585.2488, 588.1895, 594.4834,  597.5534,
                               602.9997, 607.4338,  609.616,  614.306,  616.359,   621.728};
constexpr double kStrongestLineNm = 585.2488;
constexpr uint32_t kLampBase = 100;
constexpr uint32_t kStrongestHeight = 3000;
// Under a quarter of the strongest line's sample (base included).
constexpr uint32_t kLineHeight = 600;
} // namespace

tsSimSpectrum SimNeonLampSpectrum()
{
    tsSimSpectrum lcSpectrum;
    lcSpectrum.Base = kLampBase;
    for (const double ldLine : kNeonLinesNm)
    {
        const long lnColumn = std::lround((ldLine - kSimLampStartNm) / kSimLampNmPerPixel);
        if (lnColumn >= 0 && lnColumn < kSimSpectralCols)
            lcSpectrum.Peaks.push_back(
                {uint16_t(lnColumn), ldLine == kStrongestLineNm ? kStrongestHeight : kLineHeight});
    }
    return lcSpectrum;
}
