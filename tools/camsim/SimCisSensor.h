// SimCisSensor.h - the CIS sensor: the CCD's images, registers and cooling, and area reads as a
// CIS camera makes them. It refuses an area whose bytes (16-bit pixels) it cannot transfer: more
// than 64 KiB is sent in equal blocks of 32 KiB to just under 64 KiB, a multiple of 8 bytes each,
// and only for widths that are a multiple of 64; an area whose bytes are not a multiple of 4 never
// goes. It bins what it reads by the simple binning last set (vertical factor A, horizontal
// factor B): each pixel the sum of A rows by B columns, the image rows / A by columns / B; a sum
// beyond 16 bits saturates at 65535. Its one test pattern is the sensor gradient (SimTestPattern.h).
// Cameras whose model begins with "Rook" (in either case) get it.
#pragma once

#include "SimCcdSensor.h"

#include <cstdint>

// Whether a CIS camera transfers an area of this many columns and rows.
bool SimCisAreaAccepted(uint32_t anCols, uint32_t anRows);

class tcSimCisSensor : public tcSimCcdSensor
{
public:
    bool ShapeAreaRead(const tsSimState& arState, tsSimImageShape& arShape) const override;
    tfSimTestPattern TestPattern(uint32_t anNumber) const override;
};

std::shared_ptr<const tcSimSensor> MakeSimCisSensor();
