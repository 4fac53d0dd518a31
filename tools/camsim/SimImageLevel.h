// SimImageLevel.h - images that look like a real CCD's: a smooth scene of up to Peak counts over a
// dark level, with seeded read noise, so displays and statistics meet realistic values (a full
// 16-bit colour range shows the image; noise figures are real ones). Every pixel is a function of
// the knob, the image number and the sensor position, so a test still computes each pixel it
// expects (SimLevelPixel). Unset, images keep the sensor's known pattern (SimPixelPattern.h).
//
//   pixel = clamp(Dark + round(Peak x scene(row, col)) + round(Noise x gauss(Seed, imageNo, row, col)))
//   scene = 1 - (1 - kSimLevelRampTop x ramp) x (1 - spot): a diagonal ramp, 0 at the first pixel
//           and kSimLevelRampTop at the last, under a bright spot that reaches 1 in the middle
//   ramp  = (row / (rows - 1) + col / (cols - 1)) / 2
//   spot  = exp(-d^2 / (2 s^2)), d the distance to the sensor's centre in pixels and
//           s = min(rows, cols) x kSimLevelSpotSigmaShare
//   gauss: a standard normal value made from a hash of the four numbers (Box-Muller)
// 16-bit pixels clamp to 0..65535, 32-bit (binned) ones to 0 and up.
#pragma once

#include "SimImageKind.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct tsSimImageLevel
{
    uint32_t DarkCounts = 0;  // the level of a dark pixel
    uint32_t PeakCounts = 0;  // the scene's brightest place, above the dark level
    double NoiseCounts = 0.0; // the read noise's standard deviation
    uint32_t Seed = 0;        // the noise's seed
};

// The ramp's brightness at the sensor's last pixel.
constexpr double kSimLevelRampTop = 0.6;
// The spot's width as a share of the sensor's shorter side.
constexpr double kSimLevelSpotSigmaShare = 1.0 / 6.0;

// The scene's brightness at a sensor place, 0 to 1.
double SimLevelScene(uint32_t anRow, uint32_t anCol, uint32_t anSensorRows, uint32_t anSensorCols);
// The read noise of one pixel of one image, a standard normal value.
double SimLevelGauss(uint32_t anSeed, uint32_t anImageNo, uint32_t anRow, uint32_t anCol);
// One pixel of image anImageNo (from 1 within its read).
uint32_t SimLevelPixel(const tsSimImageLevel& arLevel, teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow,
                       uint32_t anCol, uint32_t anSensorRows, uint32_t anSensorCols);
// anCount pixels of a sensor row from anFirstCol.
void SimLevelRow(const tsSimImageLevel& arLevel, teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow,
                 uint32_t anFirstCol, size_t anCount, uint32_t anSensorRows, uint32_t anSensorCols,
                 uint32_t* apPixels);
// Reads "DARK:PEAK:NOISE:SEED" (camsim's level key); false unless four numbers of at least 0, the
// noise at most kSimLevelMaxNoise.
bool ParseSimImageLevel(const std::string& acText, tsSimImageLevel& arLevel);

// Read noise beyond this is no camera's.
constexpr double kSimLevelMaxNoise = 1000.0;
