// WavelengthCalibration.cpp - the pixel tables, the lamp line tables and the Raman recomputation.
#include "WavelengthCalibration.h"

namespace
{
constexpr int kLineTableSize = 20;
// 1 nm = 1e-7 cm: a wavelength in nm gives a wave number in cm^-1 as 1 / (nm * 1e-7) = 1e7 / nm.
// Both are taken in double precision and rounded to single precision once.
constexpr double kNmToCm = 1e-7;
constexpr double kWaveNumberPerInverseNm = 1e7;

// Lamp emission lines, nm, each table ended by its first 0.
const float kNeonLines[kLineTableSize] = {534.1f,    540.05615f, 556.2767f, 565.6659f, 571.92255f, 574.8299f,
                                          576.4419f, 580.44495f, 585.2488f, 588.1895f, 594.4834f,  597.5534f,
                                          602.9997f, 607.4338f,  609.616f,  614.306f,  616.359f,   621.728f};
constexpr int kNeonAnchorLine = 8; // 585.2488, the strongest neon line
constexpr float kNeonDispersionNmPerPixel = 0.072f;
const float kXenonLines[kLineTableSize] = {823.164f, 828.012f, 834.682f, 840.919f, 881.941f,
                                           895.225f, 904.545f, 916.265f, 979.97f,  992.319f};
constexpr int kXenonAnchorLine = 0;
constexpr float kXenonDispersionNmPerPixel = 0.1399f;
} // namespace

tcWavelengthCalibration::tcWavelengthCalibration()
{
    for (int i = 0; i < kPixelCount; ++i)
    {
        mcWavelengths[i] = static_cast<float>(i);
        mcRamanShifts[i] = static_cast<float>(i);
    }
}

void tcWavelengthCalibration::setLaserWavelength(float afLaserNm)
{
    mfLaserNm = afLaserNm;
    if (afLaserNm < kNeonBelowNm)
    {
        mpLines = kNeonLines;
        mnAnchorLine = kNeonAnchorLine;
        mfDispersionNmPerPixel = kNeonDispersionNmPerPixel;
    }
    else
    {
        mpLines = kXenonLines;
        mnAnchorLine = kXenonAnchorLine;
        mfDispersionNmPerPixel = kXenonDispersionNmPerPixel;
    }

    // The uncalibrated tables count pixels from 0: there is nothing to recompute.
    if (mcWavelengths[0] == 0.0f) return;
    const auto lfLaserWaveNumber = static_cast<float>(1.0 / (double(afLaserNm) * kNmToCm));
    for (int i = 0; i < kPixelCount; ++i)
    {
        const float lfWaveNumber =
            mcWavelengths[i] == 0.0f ? 0.0f : static_cast<float>(kWaveNumberPerInverseNm / mcWavelengths[i]);
        mcRamanShifts[i] = lfLaserWaveNumber - lfWaveNumber;
    }
}
