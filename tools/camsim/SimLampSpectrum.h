// SimLampSpectrum.h - reference lamps' spectra for the simulated spectral camera, each seen through
// a grating that puts wavelength StartNm at column 0 and NmPerPixel more at each column after it:
// the lamp's emission lines one column wide, its strongest line well above the others (each under
// a quarter of it), so a reference calibration finds its anchor line. The neon lamp suits a 532 nm
// laser, the xenon lamp the spectral dock's default of 780 nm.
#pragma once

#include "SimSpectralCamera.h"

struct tsSimGrating
{
    double StartNm;    // the wavelength at column 0
    double NmPerPixel; // the dispersion
};

// 0.072 nm per pixel from 530 nm: the neon lines from 534.1 to 602.9997 nm on the sensor.
constexpr tsSimGrating kSimNeonGrating{530.0, 0.072};
// 0.1399 nm per pixel from 800 nm: the xenon lines from 823.164 to 916.265 nm on the sensor.
constexpr tsSimGrating kSimXenonGrating{800.0, 0.1399};

// Neon, 585.2488 nm the strongest line.
tsSimSpectrum SimNeonLampSpectrum();
// Xenon, 823.164 nm (its first line) the strongest.
tsSimSpectrum SimXenonLampSpectrum();
