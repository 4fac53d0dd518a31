// SimCmvSensor.h - the CMV sensor: the CCD sensor's images, test patterns (its ramp in 12 bits) and
// cooling, and 8-bit registers that
// read back what was written, except the exposure-1 registers, which hold the exposure last sent in
// the sensor's units (tsSimState::CmvUnitsPerMs per ms, 24 bits, low byte first) once an exposure
// has been sent. Where they sit goes by the model name, as on the camera: 42 to 44 on a CMV300, 41
// to 43 on every other CMV sensor.
#pragma once

#include "SimCcdSensor.h"

class tcSimCmvSensor : public tcSimCcdSensor
{
public:
    uint32_t ReadRegister(const tsSimState& arState, uint32_t anAddress) const override;
    tfSimTestPattern TestPattern(uint32_t anNumber) const override;
};

std::shared_ptr<const tcSimSensor> MakeSimCmvSensor();

// The sensor a camera of the model has when its configuration names none: CMV for names beginning
// with "CMV", CIS for names beginning with "Rook" (in either case), else the CCD.
std::shared_ptr<const tcSimSensor> SimSensorForModel(const std::string& acModel);
