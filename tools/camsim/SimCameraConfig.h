// SimCameraConfig.h - what a simulated camera is built with: its hardware record fields and its
// sensor, and the 100-byte hardware record written field by field (little-endian, as on the wire).
#pragma once

#include "vxtypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

constexpr size_t kSimHardwareBytes = sizeof(TVXCameraHardware);
using tmSimHardwareRecord = std::array<uint8_t, kSimHardwareBytes>;

class tcSimSensor;

// Field offsets of the hardware record.
constexpr size_t kSimHwModelOffset = 0;
constexpr size_t kSimHwModelBytes = 16;
constexpr size_t kSimHwSerialOffset = 16;
constexpr size_t kSimHwManufacturerOffset = 18;
constexpr size_t kSimHwManufacturerBytes = 24;
constexpr size_t kSimHwRowsOffset = 42;
constexpr size_t kSimHwColsOffset = 46;
constexpr size_t kSimHwFpgaVersionOffset = 48;
constexpr size_t kSimHwDspVersionOffset = 50;
constexpr size_t kSimHwThermistorBetaOffset = 54;
constexpr size_t kSimHwTecMaxCurrentOffset = 56;
constexpr size_t kSimHwMaskedRowsBottomOffset = 60;
constexpr size_t kSimHwMaskedRowsTopOffset = 62;
constexpr size_t kSimHwPixelWidthOffset = 64;
constexpr size_t kSimHwPixelHeightOffset = 68;

struct tsSimCameraConfig
{
    std::string Model = "SIM-1024"; // cut to 15 characters, NUL-terminated in the record
    uint16_t SerialNumber = 1;
    std::string Manufacturer = "Pravix Simulator"; // cut to 23 characters
    uint16_t Rows = 256;
    uint16_t Cols = 1024;
    uint16_t FpgaVersion = 0x0102; // high byte major, low byte minor
    uint16_t DspVersion = 0x0103;
    uint16_t ThermistorBeta = 3950;
    uint16_t TecMaxCurrentMa = 1500;
    uint16_t MaskedRowsBottom = 0;
    uint16_t MaskedRowsTop = 0;
    uint32_t PixelWidthNm = 13500;
    uint32_t PixelHeightNm = 13500;
    // The sensor's behaviour (SimSensor.h); the CCD sensor when unset.
    std::shared_ptr<const tcSimSensor> Sensor;
};

tmSimHardwareRecord MakeSimHardwareRecord(const tsSimCameraConfig& arConfig);
uint16_t SimHardwareRows(const tmSimHardwareRecord& arRecord);
uint16_t SimHardwareCols(const tmSimHardwareRecord& arRecord);
