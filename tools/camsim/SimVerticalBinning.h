// SimVerticalBinning.h - what a vertical bin set's codes (one per sensor row, from row 0) make of
// the sensor's rows in a binned read: a Sum row adds its pixels to the row being built, a Send row
// sends the row built so far as one image row and starts the next, a Discard row drops the row
// built so far, and a Bin row passes without being read. So the spectral dock's default set (Sum on
// rows 51 to 58, Send on 59) sends one image row, the sum of rows 51 to 58.
#pragma once

#include "SimState.h"

#include <cstdint>
#include <vector>

// The action codes of a bin set.
constexpr uint8_t kSimBinCodeBin = 0;
constexpr uint8_t kSimBinCodeSum = 4;
constexpr uint8_t kSimBinCodeSend = 5;
constexpr uint8_t kSimBinCodeDiscard = 6;

// The sensor rows summed into each image row the set sends, one list per Send code in row order
// (a Send with nothing summed sends a row of zeros). Empty when the set holds no Send code among
// the codes it carries for the sensor's rows: a set the camera was never given.
std::vector<std::vector<uint16_t>> SimVerticalBinnedRows(const tsSimBinSet& arSet, uint16_t anSensorRows);
