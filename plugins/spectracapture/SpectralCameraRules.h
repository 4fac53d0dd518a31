// SpectralCameraRules.h - the spectral camera's rules, free of Qt and of the camera library: when the
// cooling set-point counts as reached, how a model settles its bit depth, and the vertical bin codes
// the camera gets for its rows.
#pragma once

#include "vxtypes.h"

#include <cstdint>
#include <vector>

// The set-point before any is known: every temperature counts as having reached it.
constexpr float kNoSetpointC = -999.99f;
// A temperature closer than this to the set-point has reached it.
constexpr float kSetpointToleranceC = 0.15f;
// The heartbeat reports the sensor temperature in tenths of a degree.
constexpr float kHeartbeatTenthsPerDegree = 10.0f;

// The bit depths of the spectral cameras.
constexpr int kBitDepth12 = 12;
constexpr int kBitDepth10 = 10;
// The register that carries the bit depth of models that report it, and its 10-bit flag.
constexpr int kBitDepthRegister = 83;
constexpr uint32_t kBitDepth10Flag = 1u << 1;

// Vertical bin codes of a bin set (one per sensor row): bin, sum, send, discard.
constexpr uint8_t kBinCodeBin = 0;
constexpr uint8_t kBinCodeSum = 4;
constexpr uint8_t kBinCodeSend = 5;
constexpr uint8_t kBinCodeDiscard = 6;

// True when the set-point is unknown or the temperature lies strictly within the tolerance of it.
bool SetpointReached(float afSetpointC, float afTemperatureC);

// How a model settles its bit depth: fixed at 12, or read from the bit-depth register.
enum class teBitDepthSource
{
    Fixed12,
    Register
};
// By the beginning of the model text, as written or in lower case (as the CMV dock compares it):
// "Orivo8000" and "cmv8000" read the register; "Orivo300", "cmv300" and every other model are 12 bits.
teBitDepthSource BitDepthSourceOf(const TVXCameraHardware& acHardware);
// The depth the bit-depth register's value gives: 10 with its 10-bit flag, else 12.
int BitDepthFromRegister(uint32_t anValue);

// The codes sent for a sensor of anSensorRows rows: the list as given, padded with discard codes
// up to the sensor's rows (the camera takes one code per row, so a shorter list would leave rows
// without a code).
std::vector<uint8_t> BinCodesForSensor(const std::vector<uint8_t>& acCodes, int anSensorRows);
