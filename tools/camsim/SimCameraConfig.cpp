// SimCameraConfig.cpp - the hardware record writer.
#include "SimCameraConfig.h"

#include "frame/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace
{
// Copies the text into a fixed field, leaving room for the terminating NUL.
void PutText(tmSimHardwareRecord& arRecord, size_t anOffset, size_t anFieldBytes, const std::string& acText)
{
    // One byte is always left for the NUL. For example, a 20-character model keeps 15 characters
    // in the 16-byte field. anFieldBytes must be at least 1, or the subtraction wraps.
    const size_t lnBytes = std::min(acText.size(), anFieldBytes - 1);
    // No NUL is written here; the terminator and padding come from the record being zero-filled
    // when it is created.
    std::memcpy(arRecord.data() + anOffset, acText.data(), lnBytes);
}
} // namespace

tmSimHardwareRecord MakeSimHardwareRecord(const tsSimCameraConfig& arConfig)
{
    // Value-initialisation zeroes the whole record, so text terminators, the gaps at 44–45, 52–53
    // and 58–59, and the bytes after 72 are all 0.
    tmSimHardwareRecord lcRecord{};
    uint8_t* lpRecord = lcRecord.data();
    PutText(lcRecord, kSimHwModelOffset, kSimHwModelBytes, arConfig.Model);
    // Multi-byte fields are little-endian; serial 1 becomes bytes 01 00 at offsets 16–17.
    PutU16LE(lpRecord, kSimHwSerialOffset, arConfig.SerialNumber);
    PutText(lcRecord, kSimHwManufacturerOffset, kSimHwManufacturerBytes, arConfig.Manufacturer);
    PutU16LE(lpRecord, kSimHwRowsOffset, arConfig.Rows);
    PutU16LE(lpRecord, kSimHwColsOffset, arConfig.Cols);
    PutU16LE(lpRecord, kSimHwFpgaVersionOffset, arConfig.FpgaVersion);
    PutU16LE(lpRecord, kSimHwDspVersionOffset, arConfig.DspVersion);
    PutU16LE(lpRecord, kSimHwThermistorBetaOffset, arConfig.ThermistorBeta);
    PutU16LE(lpRecord, kSimHwTecMaxCurrentOffset, arConfig.TecMaxCurrentMa);
    PutU16LE(lpRecord, kSimHwMaskedRowsBottomOffset, arConfig.MaskedRowsBottom);
    PutU16LE(lpRecord, kSimHwMaskedRowsTopOffset, arConfig.MaskedRowsTop);
    PutU32LE(lpRecord, kSimHwPixelWidthOffset, arConfig.PixelWidthNm);
    PutU32LE(lpRecord, kSimHwPixelHeightOffset, arConfig.PixelHeightNm);
    return lcRecord;
}

// Reads the same offset MakeSimHardwareRecord writes, so configured rows round-trip.
uint16_t SimHardwareRows(const tmSimHardwareRecord& arRecord)
{
    return GetU16LE(arRecord.data(), kSimHwRowsOffset);
}

uint16_t SimHardwareCols(const tmSimHardwareRecord& arRecord)
{
    return GetU16LE(arRecord.data(), kSimHwColsOffset);
}
