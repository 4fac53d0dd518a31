// PixelCheck.h - comparing a captured image buffer with the simulator's pixel pattern. Buffers hold
// the whole sensor, row after row; an image fills only the rows and columns of its area.
#pragma once

#include "CallbackCapture.h"

#include <cstdint>
#include <string>

struct tsPixelArea
{
    int StartRow = 0;
    int StartCol = 0;
    int Rows = 0;
    int Cols = 0;
};

// Fills a caller's 16-bit buffer, so that pixels no packet wrote stand out.
constexpr uint16_t kUntouchedPixel16 = 0xEEEE;

// Empty when every pixel of the area holds the 16-bit pattern of image anImageNo (and, when
// abOutsideUntouched, every pixel outside it still holds kUntouchedPixel16); else the first
// mismatch and how many there are.
std::string CheckArea16(const tsCapturedImage& arImage, uint32_t anImageNo, const tsPixelArea& arArea,
                        bool abOutsideUntouched);
// The same for a binned image: 32-bit pixels, rows 0 .. anRows-1, every column.
std::string CheckBinned32(const tsCapturedImage& arImage, uint32_t anImageNo, int anRows);
