// CmvSensorRules.h - what differs between CMV sensors, by model name: where the HDR bit and the two
// exposure times sit in the sensor's 8-bit registers, how region columns are aligned, and the
// special models (the CMV8000's bit-depth register, the CMV800's default window). Qt-free.
#pragma once

#include "vxtypes.h"

#include <cstdint>
#include <optional>

struct tsCmvSensorRules
{
    int HdrRegister = 40;       // bit 1 (kCmvHdrBit) set: HDR interleaved mode
    int Exposure1Register = 41; // low byte; middle and high byte follow
    int Exposure2Register = 44; // likewise
    int ColumnStep = 16;        // start column and width are multiples of it
    int FirstColumnMask = 31;   // first bits cleared from a width whose pixel total is not a multiple of 64
};

// The HDR bit of the HDR register.
constexpr int kCmvHdrBit = 0x2;
// Register 83 of the CMV8000: bit 1 set means 10-bit pixels, clear 12-bit.
constexpr int kCmvBitDepthRegister = 83;
constexpr int kCmvTenBitFlag = 0x2;
constexpr int kCmvTenBitDepth = 10;
constexpr int kCmvTwelveBitDepth = 12;
// An exposure time register triple holds 24 bits, low byte first.
constexpr int kCmvExposureBytes = 3;
constexpr uint32_t kCmvExposureMaxUnits = 0xFFFFFF;
// The pixel total of a region read must be a multiple of this.
constexpr int64_t kCmvPixelGranule = 64;
// The CMV800's default window: 800 x 600 in the middle of its sensor.
constexpr int kCmv800WindowCol = 1280;
constexpr int kCmv800WindowRow = 948;
constexpr int kCmv800WindowWidth = 800;
constexpr int kCmv800WindowHeight = 600;

tsCmvSensorRules CmvRulesFor(const TVXCameraHardware& acHardware);
bool IsCmv8000(const TVXCameraHardware& acHardware);
bool IsCmv800(const TVXCameraHardware& acHardware);

// Start column and width after alignment for a read of anTotalRows rows: both rounded down to the
// column step, then the width's low bits cleared (mask, then 2 x mask + 1, ...) until width x rows
// is a multiple of 64. The width may end up 0.
struct tsCmvColumns
{
    int StartCol = 0;
    int Width = 0;
};
tsCmvColumns AlignCmvColumns(int anStartCol, int anWidth, int64_t anTotalRows,
                             const tsCmvSensorRules& acRules);

// Exposure 2 in sensor units: exposure 2 in ms times the units per ms that exposure 1 shows
// (anExposure1Units / afExposure1Ms), truncated; beyond 24 bits it is the largest 24-bit value.
// None when exposure 1 is 0 ms (no units per ms to scale by).
std::optional<uint32_t> CmvExposure2Units(uint32_t anExposure1Units, double afExposure1Ms,
                                          double afExposure2Ms);
