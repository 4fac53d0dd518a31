// SimImageLevel.h - images that look like a real CCD's: a smooth scene of up to Peak counts over a
// dark level, with seeded read noise, so displays and statistics meet realistic values (a full
// 16-bit colour range shows the image; noise figures are real ones). Every pixel is a function of
// the knob, the camera's image number (from 1 since power-up, counting every read's images, so
// two reads differ as a camera's do) and the sensor position, so a test still computes each pixel
// it expects (SimLevelPixel). Unset, images keep the sensor's known pattern (SimPixelPattern.h).
//
//   pixel = clamp(Dark + round(Peak x scene(row)) + round(Noise x gauss(Seed, imageNo, row, col)))
//   scene = 1 - (1 - kSimLevelRampTop x ramp) x (1 - band): a ramp down the rows, 0 at the first
//           row and kSimLevelRampTop at the last, under a bright band that reaches 1 in the middle
//   ramp  = row / (rows - 1)
//   band  = exp(-d^2 / (2 s^2)), d the distance to the sensor's middle row in rows and
//           s = rows x kSimLevelBandSigmaShare
//   gauss: a standard normal value made from a hash of the four numbers (Box-Muller)
// The scene is level along each row: the statistics dock measures a row's pixels against that
// row's mean, so there only the read noise shows and "> 3 sigma" counts a few pixels, as on a real
// camera's flat field.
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
// The band's width as a share of the sensor's rows.
constexpr double kSimLevelBandSigmaShare = 1.0 / 8.0;

// The scene's brightness on a sensor row, 0 to 1; the same at every column.
double SimLevelScene(uint32_t anRow, uint32_t anSensorRows);
// The read noise of one pixel of one image, a standard normal value.
double SimLevelGauss(uint32_t anSeed, uint32_t anImageNo, uint32_t anRow, uint32_t anCol);
// One pixel of the camera's image anImageNo.
uint32_t SimLevelPixel(const tsSimImageLevel& arLevel, teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow,
                       uint32_t anCol, uint32_t anSensorRows);
// anCount pixels of a sensor row from anFirstCol.
void SimLevelRow(const tsSimImageLevel& arLevel, teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow,
                 uint32_t anFirstCol, size_t anCount, uint32_t anSensorRows, uint32_t* apPixels);
// Reads "DARK:PEAK:NOISE:SEED" (camsim's level key); false unless four numbers of at least 0, the
// noise at most kSimLevelMaxNoise.
bool ParseSimImageLevel(const std::string& acText, tsSimImageLevel& arLevel);

// Read noise beyond this is no camera's.
constexpr double kSimLevelMaxNoise = 1000.0;
