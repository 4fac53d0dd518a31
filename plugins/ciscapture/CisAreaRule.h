// CisAreaRule.h - which readout areas a CIS camera can deliver: a small area (at most 64 KiB of
// 16-bit pixels) always, a larger one only when its bytes split into equal blocks of 32 KiB to
// just under 64 KiB in steps of 8 bytes and its width is a multiple of 64. Qt-free.
#pragma once

#include <cstdint>

enum class teCisArea
{
    Refused = -1, // the camera cannot deliver it
    Blocks = 0,   // delivered in blocks
    Small = 1     // delivered whole
};

// Counted in 64 bits: the sensor size comes from the camera, and width x height x 2 of a large
// sensor overflows an int.
teCisArea CheckCisArea(int64_t anWidth, int64_t anHeight);
