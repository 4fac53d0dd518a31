// SimVerticalBinning.h - what a vertical bin set's codes (one per sensor row, from row 0) make of
// the sensor's rows in a binned read, as a CCD moves its charge: a Bin row is shifted into the row
// being built, a Sum row adds its pixels to it as well, a Send row sends the row built so far as
// one image row (the Send row itself is not read) and starts the next, and a Discard row drops the
// row built so far with its own. A region the binning set-up makes (Discard before it, Bin rows,
// Send on its last row) thus reads as the sum of its rows up to the Send row, and the spectral
// dock's default set (Discard on 49, Bin on 50, Sum on 51 to 58, Send on 59) sends one image row,
// the sum of rows 50 to 58. Rows built after the last Send are not sent. Codes the camera does not
// know pass without being read.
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
// (a Send with nothing built sends a row of zeros). Empty when the set holds no Send code among
// the codes it carries for the sensor's rows: a set the camera was never given.
std::vector<std::vector<uint16_t>> SimVerticalBinnedRows(const tsSimBinSet& arSet, uint16_t anSensorRows);
