// SpectralCameraRules.cpp - cooling, bit depth and bin code rules of the spectral camera.
#include "SpectralCameraRules.h"

#include "ModelPrefix.h"

#include <cmath>

bool SetpointReached(float afSetpointC, float afTemperatureC)
{
    // An exact comparison works here because the sentinel is always the same float constant.
    if (afSetpointC == kNoSetpointC) return true;
    // The test is strict. For a set-point of -6, a temperature of -5.9 (0.1 away) counts as
    // reached, and -5.8 (0.2 away) does not.
    return std::fabs(afTemperatureC - afSetpointC) < kSetpointToleranceC;
}

teBitDepthSource BitDepthSourceOf(const TVXCameraHardware& acHardware)
{
    if (ModelHasPrefix(acHardware, "Orivo8000") || ModelHasPrefix(acHardware, "cmv8000"))
        return teBitDepthSource::Register;
    return teBitDepthSource::Fixed12;
}

int BitDepthFromRegister(uint32_t anValue)
{
    // Only bit 1 counts: a value of 2 or 3 gives 10, and 0 or 1 gives 12.
    return (anValue & kBitDepth10Flag) != 0 ? kBitDepth10 : kBitDepth12;
}

std::vector<uint8_t> BinCodesForSensor(const std::vector<uint8_t>& acCodes, int anSensorRows)
{
    std::vector<uint8_t> lcCodes = acCodes;
    // Only pads. For example, 3 codes for 5 rows gain two discard codes. A longer list is kept
    // whole, and a row count of 0 or less leaves the list unchanged.
    if (anSensorRows > 0 && lcCodes.size() < static_cast<size_t>(anSensorRows))
        lcCodes.resize(static_cast<size_t>(anSensorRows), kBinCodeDiscard);
    return lcCodes;
}
