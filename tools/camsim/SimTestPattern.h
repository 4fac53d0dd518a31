// SimTestPattern.h - the test patterns a simulated camera draws in place of its sensor's data
// while one is set (VXSetTestPattern: a pattern number and six values; 0 is real data). Which
// numbers a camera knows is its sensor's (tcSimSensor::TestPattern): the CCD and CMV sensors the
// six of the capture docks' dialog, the CIS sensor its one gradient; a number a sensor does not
// know shows real data. Each pattern is a function of the values, the sensor position and the
// camera's image number, so a test computes every pixel it expects. Values beyond a packet's
// pixel width are cut to it, as the camera's generator works at that width.
//   CCD, CMV 1 "DC Value"        every pixel value 0
//            2 "Continuous Ramp" (row x sensor columns + column) mod 65536 (CMV: mod 4096, its
//                                12 bits): one count more at every pixel in read order
//            3 "Gradient X"      Start + Step x (column mod n), n = (Stop - Start) / Step + 1:
//                                a saw tooth along each row from Start in steps of Step up to
//                                at most Stop, then from Start again; Start alone when Stop <=
//                                Start or Step is 0 (values 0 to 2: Start, Step Size, Stop)
//            4 "Gradient Y"      the same down the columns, by row
//            5 "Cross Hair"      Value 2 on every X-Steps-th column and every Y-Steps-th row
//                                (from 0; a step of 0 draws no such lines), Value 1 elsewhere
//            6 "Random"          Mean + round(Std x gauss(image, row, column)), clamped to 0 and
//                                up, with Std = the second value / 10: new in every image
//   CIS      1 "Sensor Gradient" (row + column) x 65535 / (rows + columns - 2), whole division:
//                                0 at the first pixel rising to 65535 at the last
#pragma once

#include "SimState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The CCD and CMV patterns, by the number the dialog sends.
constexpr uint32_t kSimPatternDcValue = 1;
constexpr uint32_t kSimPatternContinuousRamp = 2;
constexpr uint32_t kSimPatternGradientX = 3;
constexpr uint32_t kSimPatternGradientY = 4;
constexpr uint32_t kSimPatternCrossHair = 5;
constexpr uint32_t kSimPatternRandom = 6;
// The CIS pattern.
constexpr uint32_t kSimPatternSensorGradient = 1;
// Random's second value is ten times its standard deviation.
constexpr double kSimPatternRandomStdScale = 10.0;
// The seed of Random's noise (SimLevelGauss), fixed so a test computes it.
constexpr uint32_t kSimPatternRandomSeed = 0x7E57;

// A test pattern as the camera last got it.
struct tsSimTestPatternSetting
{
    uint32_t Number = 0;
    std::array<uint16_t, kSimTestPatternParams> Values{};
};

// Where a pattern is drawn: the sensor's size and the camera's image number (from 1 since power-up).
struct tsSimPatternPlace
{
    uint16_t SensorRows = 0;
    uint16_t SensorCols = 0;
    uint32_t CameraImageNo = 0;
};

// One pattern: anCount pixels of sensor row anRow from column anFirstCol.
using tfSimTestPattern = void (*)(const tsSimTestPatternSetting& arSetting, const tsSimPatternPlace& arPlace,
                                  uint32_t anRow, uint32_t anFirstCol, size_t anCount, uint32_t* apPixels);

// The pattern a CCD or CMV sensor draws for a number; none (real data) for 0 and unknown numbers.
tfSimTestPattern SimCcdTestPattern(uint32_t anNumber);
// The pattern a CMV sensor draws: the CCD's, its ramp wrapping at its 12 bits (mod 4096).
tfSimTestPattern SimCmvTestPattern(uint32_t anNumber);
// The pattern a CIS sensor draws for a number; none for 0 and unknown numbers.
tfSimTestPattern SimCisTestPattern(uint32_t anNumber);
// The state's test pattern; none while pattern 0 (real data) is set.
std::optional<tsSimTestPatternSetting> SimTestPatternOf(const tsSimState& arState);
