// ImagePacket.h - layout of the image packets (0x66 16-bit, 0x67 32-bit, 0x88 8-bit): offsets
// within the payload, little-endian.
#pragma once

#include "frame/CamMsgHeader.h"

#include <cstddef>

namespace ImagePacket
{
constexpr size_t kFormat = 0;            // u8: image format code (16-bit and 8-bit kinds)
constexpr size_t kLastImage = 1;         // u8: non-zero when this image ends the requested sequence
constexpr size_t kNumber = 2;            // u16: this packet's number; equal to the count for the last
constexpr size_t kCount = 4;             // u16: packets per image
constexpr size_t kRow = 6;               // u16: sensor row
constexpr size_t kFirstCol = 8;          // u16
constexpr size_t kLastCol = 10;          // u16
constexpr size_t kAux = 14;              // u16: auxiliary value
constexpr size_t kPixels = 16;           // 16-bit and 8-bit pixels
constexpr size_t kVerticalBinSet = 16;   // u16, 32-bit kind
constexpr size_t kHorizontalBinSet = 18; // u16, 32-bit kind
constexpr size_t kPixels32 = kCamPacket32HeadBytes; // 32-bit pixels
} // namespace ImagePacket
