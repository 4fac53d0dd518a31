// SimSpectralCamera.h - the simulator as a cooled spectral camera: its frames are spectra (the
// Pictures knob), every sensor row the same spectrum of peaks at known columns on a flat base, so
// a test knows where the maxima are; its bit-depth register says 10 or 12 bits; and its cooler
// steps toward the set-point on every heartbeat.
#pragma once

#include "SimPictures.h"
#include "SimState.h"

#include <cstdint>
#include <vector>

// The sensor of the spectral cameras: 70 rows of 1024 pixels.
constexpr uint16_t kSimSpectralRows = 70;
constexpr uint16_t kSimSpectralCols = 1024;
// The register that carries the bit depth, and its 10-bit flag.
constexpr uint32_t kSimBitDepthRegister = 83;
constexpr uint32_t kSimBitDepth10Flag = 1u << 1;

struct tsSimPeak
{
    uint16_t Column = 0;
    uint32_t Height = 0; // above the base
};

struct tsSimSpectrum
{
    uint32_t Base = 0;
    std::vector<tsSimPeak> Peaks;
};

// What the spectral camera starts with.
struct tsSimSpectralSetup
{
    tsSimSpectrum Spectrum;
    bool TenBits = true;             // the bit-depth register's 10-bit flag
    int16_t SensorTempTenths = 250;  // the sensor before it cools
    int32_t TargetTempTenths = -60;  // the set-point the cooler heads for
    int16_t CoolingStepTenths = 20;  // per heartbeat: from 25 to -6 degrees in 16 beats
};

// The default spectrum: three peaks on a base of 1000 counts.
tsSimSpectrum DefaultSimSpectrum();

// A sensor-sized frame whose every row holds the spectrum: Base everywhere, Base + Height at each
// peak's column (columns beyond the sensor are left out).
tmSimPicture MakeSimSpectrumPicture(uint16_t anRows, uint16_t anCols, const tsSimSpectrum& arSpectrum);

// Makes the camera state a spectral camera's: the spectrum as its one picture, the bit-depth
// register, and the cooler's start, set-point and step.
void MakeSimSpectralCamera(tsSimState& arState, const tsSimSpectralSetup& arSetup);
