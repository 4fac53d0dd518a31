// SimLampSpectrum.h - a reference lamp's spectrum for the simulated spectral camera: the neon
// emission lines where a grating of 0.072 nm per pixel starting at 530 nm at column 0 puts them,
// each one column wide, the line at 585.2488 nm the strongest and the others under a quarter of
// it, so a reference calibration for a 532 nm laser finds them.
#pragma once

#include "SimSpectralCamera.h"

// The grating of the lamp spectrum.
constexpr double kSimLampStartNm = 530.0;
constexpr double kSimLampNmPerPixel = 0.072;

tsSimSpectrum SimNeonLampSpectrum();
