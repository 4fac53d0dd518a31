// SimCcdSensor.h - the CCD sensor: images of the known pixel pattern (SimPixelPattern.h), the
// six test patterns of the capture docks' dialog (SimTestPattern.h),
// registers that read back what was written (0 until then), and a cooler that holds the sensor at
// the configured heartbeat reading, reporting its drive while cooling is on (a higher one while the
// fan is off).
#pragma once

#include "SimSensor.h"

#include <memory>

class tcSimCcdSensor : public tcSimSensor
{
public:
    void RowPixels(teSimImageKind aeKind, uint32_t anImageNo, uint32_t anRow, uint32_t anFirstCol,
                   size_t anCount, uint32_t* apPixels) const override;
    tfSimTestPattern TestPattern(uint32_t anNumber) const override;
    void WriteRegister(tsSimState& arState, uint32_t anAddress, uint32_t anValue) const override;
    uint32_t ReadRegister(const tsSimState& arState, uint32_t anAddress) const override;
    tsSimCoolingReading Cooling(const tsSimState& arState) const override;
};

std::shared_ptr<const tcSimSensor> MakeSimCcdSensor();
