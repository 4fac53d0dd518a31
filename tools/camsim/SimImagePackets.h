// SimImagePackets.h - the packets of one simulated image: one packet per row, pixels from the
// camera's sensor (SimSensor.h), with the image faults applied.
#pragma once

#include "SimFaults.h"
#include "SimFrame.h"
#include "SimImageKind.h"
#include "SimState.h"
#include "SimTestPattern.h"

#include "dispatch/ImagePacket.h"
#include "frame/CamMsgHeader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class tcSimSensor;

// Packet payload layout.
constexpr size_t kSimPacketFormatOffset = 0;
constexpr size_t kSimPacketLastImageOffset = 1;
constexpr size_t kSimPacketNumberOffset = 2;
constexpr size_t kSimPacketCountOffset = 4;
constexpr size_t kSimPacketRowOffset = 6;
constexpr size_t kSimPacketFirstColOffset = 8;
constexpr size_t kSimPacketLastColOffset = 10;
constexpr size_t kSimPacketAuxOffset = 14;
constexpr size_t kSimPacketHeaderBytes = ImagePacket::kPixels;
constexpr size_t kSimPacketVerticalSetOffset = 16;
constexpr size_t kSimPacketHorizontalSetOffset = 18;
constexpr size_t kSimPacket32HeaderBytes = ImagePacket::kPixels32;
constexpr uint8_t kSimBinnedFormatCode = 1;

// One row must fit one packet: at most 8194 16-bit, 4096 32-bit or 16388 8-bit pixels. Wider areas
// are cut to these widths; rows split over several packets are not simulated.
constexpr size_t kSimMaxPixels16 = (kCamMaxPayloadBytes - kSimPacketHeaderBytes) / 2;
constexpr size_t kSimMaxPixels32 = (kCamMaxPayloadBytes - kSimPacket32HeaderBytes) / 4;
constexpr size_t kSimMaxPixels8 = kCamMaxPayloadBytes - kSimPacketHeaderBytes;

// The pixels of one packet when they are sums: the sensor rows added up (none: a row of zeros),
// and for binned reads the bin sets of the binning-sequence step that made it.
struct tsSimSummedRow
{
    std::vector<uint16_t> SensorRows;
    uint8_t VerticalSet = 0;
    uint8_t HorizontalSet = 0;
};

// An image's place on the sensor. Rows is the packet count. For 32-bit images packet r carries the
// bin sets of binning-sequence entry r (or of its SummedRows entry).
struct tsSimImageShape
{
    teSimImageKind Kind = teSimImageKind::Area16;
    uint16_t StartRow = 0;
    uint16_t StartCol = 0;
    uint16_t Rows = 0;
    uint16_t Cols = 0;
    uint8_t FormatCode = 0;
    tsSimBinningSequence Sequence;
    std::optional<uint32_t> FlatValue; // the state's FlatPixelValue when the read started
    tmSimPicturesPtr Pictures;         // the state's Pictures when the read started
    std::optional<tsSimImageLevel> Level; // the state's ImageLevel when the read started
    // The test pattern drawn in place of the sensor's data (none: real data); a read under way
    // takes a new one from its next image.
    std::optional<tsSimTestPatternSetting> TestPattern;
    // Images the camera sent before this read: image n of the read is the camera's image
    // CameraImagesBefore + n, which numbers its read noise, so two reads differ as a camera's do.
    uint32_t CameraImagesBefore = 0;
    // Regions of interest (SimRegionShape.h): the sensor row whose pixels packet i carries; empty:
    // each packet carries the pixels of the row it names.
    std::vector<uint16_t> PatternRows;
    // Binned reads whose vertical sets send (SimVerticalBinning.h) and binned area reads: packet i
    // carries the sums of SummedRows[i]; empty: each packet carries one sensor row as above.
    std::vector<tsSimSummedRow> SummedRows;
    // Each pixel adds up this many neighbouring sensor columns, from StartCol on (simple binning);
    // Cols counts the sums. Sums beyond the packet's pixel width saturate at its largest value.
    uint16_t ColumnsPerPixel = 1;
};

// The area of a read cut to the sensor and to one packet per row; an empty area (no rows or no
// columns) stands for the stored area.
tsSimImageShape MakeSimAreaShape(teSimImageKind aeKind, const tsSimArea& arArea, const tsSimState& arState);
// A binned image, the sensor's full width: for each binning-sequence entry (one entry of sets 0
// when the sequence is empty) the rows its vertical set sends, or, when that set sends none, one
// row: the sensor row of the entry's number.
tsSimImageShape MakeSimBinnedShape(const tsSimState& arState);

// The packets of image anImageNo (from 1 within the read; also the packets' auxiliary value), with
// the pixels arSensor makes (or its test pattern, or the shape's pictures, flat value or level). abLastImage sets the last-image flag in the last packet.
std::vector<tsSimFrame> BuildSimImagePackets(const tsSimImageShape& arShape, uint32_t anImageNo,
                                             bool abLastImage, const tsSimImageFaults& arFaults,
                                             uint16_t anSensorRows, uint16_t anSensorCols,
                                             const tcSimSensor& arSensor);
