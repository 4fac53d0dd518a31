// SimCmvSensor.cpp - the CMV sensor's registers, and the choice of sensor by model name.
#include "SimCmvSensor.h"

#include "SimCameraConfig.h"
#include "SimCisSensor.h"

#include <cstring>
#include <string>

namespace
{
// Maps the CMV sensor's exposure registers onto the last exposure sent, and picks a sensor for a
// model name. ReadRegister hands every address to the CCD sensor's registers except three exposure
// registers, whose first address depends on whether the hardware record's model begins with
// CMV300. SimSensorForModel tests its prefixes in order, so a CMV300 name also gets the CMV
// sensor.
constexpr uint32_t kCmv300FirstExposureRegister = 42;
constexpr uint32_t kCmvFirstExposureRegister = 41;
constexpr uint32_t kExposureRegisterCount = 3;
constexpr uint32_t kByteBits = 8;
constexpr uint32_t kByteMask = 0xFF;
constexpr uint64_t kLargest24Bits = 0xFFFFFF;
const char* const kCmv300Upper = "CMV300";
const char* const kCmv300Lower = "cmv300";
const char* const kCmvUpper = "CMV";
const char* const kCmvLower = "cmv";
const char* const kCisUpper = "Rook";
const char* const kCisLower = "rook";

// True when the first anBytes of acText begin with acPrefix; a prefix longer than anBytes never
// matches.
bool StartsWith(const char* acText, size_t anBytes, const char* acPrefix)
{
    const size_t lnLength = std::strlen(acPrefix);
    return lnLength <= anBytes && std::strncmp(acText, acPrefix, lnLength) == 0;
}

bool IsCmv300(const tsSimState& arState)
{
    // The model is read in place from the hardware record, and only its first kSimHwModelBytes
    // bytes are compared.
    const char* lpModel = reinterpret_cast<const char*>(arState.Hardware.data() + kSimHwModelOffset);
    return StartsWith(lpModel, kSimHwModelBytes, kCmv300Upper) ||
           StartsWith(lpModel, kSimHwModelBytes, kCmv300Lower);
}
} // namespace

uint32_t tcSimCmvSensor::ReadRegister(const tsSimState& arState, uint32_t anAddress) const
{
    const uint32_t lnFirst = IsCmv300(arState) ? kCmv300FirstExposureRegister : kCmvFirstExposureRegister;
    // Before any exposure is sent (ExposureUs 0), or outside the three exposure addresses, the
    // register reads as a CCD register.
    if (arState.ExposureUs == 0 || anAddress < lnFirst || anAddress >= lnFirst + kExposureRegisterCount)
        return tcSimCcdSensor::ReadRegister(arState, anAddress);
    // The exposure is converted to sensor units through CmvUnitsPerMs and kSimUsPerMs, then
    // clamped to the largest 24-bit value.
    const uint64_t lnUnits = std::min<uint64_t>(
        uint64_t(arState.ExposureUs) * arState.CmvUnitsPerMs / kSimUsPerMs, kLargest24Bits);
    // One byte per address, low byte first: units 0x123456 read 0x56 at the first register, 0x34
    // at the next and 0x12 at the last.
    return static_cast<uint32_t>((lnUnits >> (kByteBits * (anAddress - lnFirst))) & kByteMask);
}

tfSimTestPattern tcSimCmvSensor::TestPattern(uint32_t anNumber) const
{
    return SimCmvTestPattern(anNumber);
}

std::shared_ptr<const tcSimSensor> MakeSimCmvSensor()
{
    return std::make_shared<tcSimCmvSensor>();
}

std::shared_ptr<const tcSimSensor> SimSensorForModel(const std::string& acModel)
{
    // Only all-upper or all-lower prefixes match, so a name beginning "Cmv" falls through to the
    // CCD sensor.
    if (StartsWith(acModel.c_str(), acModel.size(), kCmvUpper) ||
        StartsWith(acModel.c_str(), acModel.size(), kCmvLower))
        return MakeSimCmvSensor();
    if (StartsWith(acModel.c_str(), acModel.size(), kCisUpper) ||
        StartsWith(acModel.c_str(), acModel.size(), kCisLower))
        return MakeSimCisSensor();
    return MakeSimCcdSensor();
}
