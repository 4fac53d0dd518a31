// SimPixelPattern.h - the pixel values of simulated images, so a test can compute every pixel it
// expects. anImageNo is the image's number within its read (the first image is 1); row and column
// are sensor coordinates, as the packet states them.
//   16-bit: (imageNo * 7 + row * 31 + col) mod 65536
//   32-bit: 70000 + imageNo * 7 + row * 31 + col (mod 2^32): above 65535, so a 16-bit cut shows
//   8-bit:  (imageNo * 7 + row * 31 + col) mod 256
#pragma once

#include <cstdint>

constexpr uint32_t kSimPatternImageStep = 7;
constexpr uint32_t kSimPatternRowStep = 31;
constexpr uint32_t kSimPattern32Base = 70000;

inline uint32_t SimPatternBase(uint32_t anImageNo, uint32_t anRow, uint32_t anCol)
{
    return anImageNo * kSimPatternImageStep + anRow * kSimPatternRowStep + anCol;
}

inline uint16_t SimPixel16(uint32_t anImageNo, uint32_t anRow, uint32_t anCol)
{
    return static_cast<uint16_t>(SimPatternBase(anImageNo, anRow, anCol));
}

inline uint32_t SimPixel32(uint32_t anImageNo, uint32_t anRow, uint32_t anCol)
{
    return kSimPattern32Base + SimPatternBase(anImageNo, anRow, anCol);
}

inline uint8_t SimPixel8(uint32_t anImageNo, uint32_t anRow, uint32_t anCol)
{
    return static_cast<uint8_t>(SimPatternBase(anImageNo, anRow, anCol));
}
