// SpectralCameraRules.cpp - cooling, bit depth and bin code rules of the spectral camera.
#include "SpectralCameraRules.h"

#include <cctype>
#include <cmath>
#include <cstring>

namespace
{
// True when acText begins with acPrefix, letter case aside.
bool BeginsWith(const char* acText, const char* acPrefix)
{
    const size_t lnLength = std::strlen(acPrefix);
    for (size_t i = 0; i < lnLength; ++i)
    {
        if (acText[i] == '\0') return false;
        if (std::tolower(static_cast<unsigned char>(acText[i])) !=
            std::tolower(static_cast<unsigned char>(acPrefix[i])))
            return false;
    }
    return true;
}
} // namespace

bool SetpointReached(float afSetpointC, float afTemperatureC)
{
    if (afSetpointC == kNoSetpointC) return true;
    return std::fabs(afTemperatureC - afSetpointC) < kSetpointToleranceC;
}

teBitDepthSource BitDepthSourceOf(const char* acModel)
{
    if (BeginsWith(acModel, "Orivo8000") || BeginsWith(acModel, "cmv8000")) return teBitDepthSource::Register;
    return teBitDepthSource::Fixed12;
}

int BitDepthFromRegister(uint32_t anValue)
{
    return (anValue & kBitDepth10Flag) != 0 ? kBitDepth10 : kBitDepth12;
}

std::vector<uint8_t> BinCodesForSensor(const std::vector<uint8_t>& acCodes, int anSensorRows)
{
    std::vector<uint8_t> lcCodes = acCodes;
    if (anSensorRows > 0 && lcCodes.size() < static_cast<size_t>(anSensorRows))
        lcCodes.resize(static_cast<size_t>(anSensorRows), kBinCodeDiscard);
    return lcCodes;
}
