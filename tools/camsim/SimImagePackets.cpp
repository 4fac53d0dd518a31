// SimImagePackets.cpp - image packet payloads.
#include "SimImagePackets.h"

#include "SimDacDarkLevel.h"

#include "SimMsgIds.h"
#include "SimPictures.h"
#include "SimSensor.h"
#include "SimVerticalBinning.h"

#include "frame/ByteOrder.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
// How far a LastBeyond packet reaches past the sensor's last column.
constexpr uint32_t kRangeOvershootCols = 8;

// The row and the inclusive column range that a packet's header states, which may differ from
// where its pixels come from.
struct tsPacketPlace
{
    uint32_t Row;
    uint32_t FirstCol;
    uint32_t LastCol;
};

// The most pixels of each kind that one packet's payload holds after its header.
size_t MaxPixels(teSimImageKind aeKind)
{
    switch (aeKind)
    {
    case teSimImageKind::Binned32:
        return kSimMaxPixels32;
    case teSimImageKind::Area8:
        return kSimMaxPixels8;
    case teSimImageKind::Area16:
        break;
    }
    return kSimMaxPixels16;
}

uint32_t PacketMsgId(teSimImageKind aeKind)
{
    switch (aeKind)
    {
    case teSimImageKind::Binned32:
        return kSimImage32;
    case teSimImageKind::Area8:
        return kSimImage8;
    case teSimImageKind::Area16:
        break;
    }
    return kSimImage16;
}

// Bytes per pixel in the payload: 4 for binned, 1 for 8-bit and 2 for 16-bit.
size_t PixelBytes(teSimImageKind aeKind)
{
    return aeKind == teSimImageKind::Binned32 ? 4 : (aeKind == teSimImageKind::Area8 ? 1 : 2);
}

// The place a packet states, misstated when it is the out-of-range packet.
tsPacketPlace Misplace(tsPacketPlace arPlace, teSimRangeFault aeFault, uint16_t anSensorRows,
                       uint16_t anSensorCols)
{
    // FirstBeyond keeps the plain width. Example on a 1024-column sensor with columns 0..99:
    // FirstBeyond states 1024..1123, and LastBeyond states 0..1031.
    const uint32_t lnWidth = arPlace.LastCol - arPlace.FirstCol + 1;
    switch (aeFault)
    {
    case teSimRangeFault::RowBeyond:
        // One past the last sensor row.
        arPlace.Row = anSensorRows;
        break;
    case teSimRangeFault::FirstBeyond:
        arPlace.FirstCol = anSensorCols;
        arPlace.LastCol = anSensorCols + lnWidth - 1;
        break;
    case teSimRangeFault::LastBeyond:
        arPlace.LastCol = anSensorCols - 1 + kRangeOvershootCols;
        break;
    case teSimRangeFault::LastBeforeFirst:
        // After the swap, 0..99 becomes first 99, last 0; the increment gives first 100, so the
        // last column is below the first even for a one-column packet (5..5 becomes 6..5).
        std::swap(arPlace.FirstCol, arPlace.LastCol);
        ++arPlace.FirstCol;
        break;
    case teSimRangeFault::None:
        break;
    }
    return arPlace;
}

// Pixels the packet carries: as many as its columns say, but never more than a packet holds, and
// the plain row's width when the columns are reversed.
size_t PixelCount(const tsPacketPlace& arPlace, size_t anPlainWidth, teSimImageKind aeKind)
{
    // Reversed columns: the payload still carries a plain row's worth of pixels.
    if (arPlace.LastCol < arPlace.FirstCol) return anPlainWidth;
    // A LastBeyond place can state more columns than fit, so the count is capped at the packet's
    // capacity.
    return std::min<size_t>(arPlace.LastCol - arPlace.FirstCol + 1, MaxPixels(aeKind));
}

// The largest value a pixel of the kind carries.
uint64_t PixelMax(teSimImageKind aeKind)
{
    // Used to saturate sums so they do not wrap when narrowed to the packet's pixel width.
    switch (aeKind)
    {
    case teSimImageKind::Binned32:
        return std::numeric_limits<uint32_t>::max();
    case teSimImageKind::Area8:
        return std::numeric_limits<uint8_t>::max();
    case teSimImageKind::Area16:
        break;
    }
    return std::numeric_limits<uint16_t>::max();
}

// anCount pixels of sensor row anRow from column anFirstCol as the image shows them: the test
// pattern the sensor draws, its pictures, its flat value, its level or the sensor's pattern.
void SourcePixels(const tsSimImageShape& arShape, uint32_t anImageNo, uint32_t anRow, uint32_t anFirstCol,
                  size_t anCount, const tcSimSensor& arSensor, uint16_t anSensorRows, uint16_t anSensorCols,
                  uint32_t* apPixels)
{
    // Test patterns and the level are numbered by the camera-wide image count; pictures and the
    // sensor use the number within the read.
    const uint32_t lnCameraImageNo = arShape.CameraImagesBefore + anImageNo;
    // If the sensor has no pattern for the setting's number, this is nullptr and the next source
    // below is used.
    const tfSimTestPattern lfPattern = arShape.TestPattern ? arSensor.TestPattern(arShape.TestPattern->Number) : nullptr;
    if (lfPattern != nullptr)
        lfPattern(*arShape.TestPattern, tsSimPatternPlace{anSensorRows, anSensorCols, lnCameraImageNo}, anRow,
                  anFirstCol, anCount, apPixels);
    else if (arShape.Pictures && !arShape.Pictures->empty())
        SimPictureRow(*arShape.Pictures, anImageNo, anSensorCols, anRow, anFirstCol, anCount, apPixels);
    else if (arShape.FlatValue)
        std::fill(apPixels, apPixels + anCount, *arShape.FlatValue);
    else if (arShape.Level && arShape.Kind != teSimImageKind::Area8)
        SimLevelRow(*arShape.Level, arShape.Kind, lnCameraImageNo, anRow, anFirstCol, anCount, anSensorRows, apPixels);
    else
        arSensor.RowPixels(arShape.Kind, anImageNo, anRow, anFirstCol, anCount, apPixels);
}

// Packet anIndex's pixels when they are sums: over its summed sensor rows (or its own row), and over
// ColumnsPerPixel columns each. A sum that does not fit the packet's pixel width saturates at its
// largest value, as a camera's binning does, rather than wrapping.
void SummedPixels(const tsSimImageShape& arShape, uint32_t anImageNo, uint32_t anOwnRow, uint32_t anFirstCol,
                  size_t anIndex, const tcSimSensor& arSensor, uint16_t anSensorRows, uint16_t anSensorCols,
                  std::vector<uint32_t>& arRow)
{
    // A ColumnsPerPixel of 0 is treated as 1.
    const size_t lnWide = std::max<size_t>(arShape.ColumnsPerPixel, 1);
    // Holds lnWide source columns for each output pixel, read in one run from anFirstCol.
    std::vector<uint32_t> lcSource(arRow.size() * lnWide);
    std::vector<uint64_t> lcSums(arRow.size(), 0);
    const auto AddRow = [&](uint32_t anRow)
    {
        SourcePixels(arShape, anImageNo, anRow, anFirstCol, lcSource.size(), arSensor, anSensorRows, anSensorCols,
                     lcSource.data());
        // Example: with ColumnsPerPixel 2, source pixels 0 and 1 go into sum 0, and pixels 2 and 3
        // into sum 1.
        for (size_t i = 0; i < lcSource.size(); ++i) lcSums[i / lnWide] += lcSource[i];
    };
    // A SummedRows entry with no sensor rows leaves every sum 0, and a packet beyond SummedRows
    // sums only its own row.
    if (anIndex < arShape.SummedRows.size())
        for (const uint16_t lnRow : arShape.SummedRows[anIndex].SensorRows) AddRow(lnRow);
    else
        AddRow(anOwnRow);
    const uint64_t lnMax = PixelMax(arShape.Kind);
    // Sums are 64-bit so adding rows cannot wrap: two Area16 rows of 40000 give 80000, stored as
    // 65535.
    for (size_t i = 0; i < arRow.size(); ++i) arRow[i] = uint32_t(std::min(lcSums[i], lnMax));
}

tsSimFrame BuildPacket(const tsSimImageShape& arShape, uint32_t anImageNo, const tsPacketPlace& arPlace,
                       size_t anPixels, uint16_t anNumber, uint16_t anCount, bool abLastImage, size_t anIndex,
                       const tcSimSensor& arSensor, uint16_t anSensorRows, uint16_t anSensorCols,
                       std::vector<uint32_t>& arRow)
{
    // For regions of interest the pixels come from PatternRows, while the header still states
    // arPlace.Row.
    const uint32_t lnPixelRow = anIndex < arShape.PatternRows.size() ? arShape.PatternRows[anIndex] : arPlace.Row;
    const bool lb32 = arShape.Kind == teSimImageKind::Binned32;
    // 32-bit packets have a longer header, which holds the two bin-set fields.
    const size_t lnHeader = lb32 ? kSimPacket32HeaderBytes : kSimPacketHeaderBytes;
    tsSimFrame lcPacket(PacketMsgId(arShape.Kind), lnHeader + anPixels * PixelBytes(arShape.Kind));
    // Binned packets always carry the binned format code, whatever format code the state holds.
    lcPacket.PutU8(kSimPacketFormatOffset, lb32 ? kSimBinnedFormatCode : arShape.FormatCode);
    lcPacket.PutU8(kSimPacketLastImageOffset, abLastImage ? 1 : 0);
    lcPacket.PutU16(kSimPacketNumberOffset, anNumber);
    lcPacket.PutU16(kSimPacketCountOffset, anCount);
    lcPacket.PutU16(kSimPacketRowOffset, static_cast<uint16_t>(arPlace.Row));
    lcPacket.PutU16(kSimPacketFirstColOffset, static_cast<uint16_t>(arPlace.FirstCol));
    lcPacket.PutU16(kSimPacketLastColOffset, static_cast<uint16_t>(arPlace.LastCol));
    // The auxiliary field holds the image number within the read, cut to 16 bits.
    lcPacket.PutU16(kSimPacketAuxOffset, static_cast<uint16_t>(anImageNo));
    if (lb32 && anIndex < arShape.SummedRows.size())
    {
        lcPacket.PutU16(kSimPacketVerticalSetOffset, arShape.SummedRows[anIndex].VerticalSet);
        lcPacket.PutU16(kSimPacketHorizontalSetOffset, arShape.SummedRows[anIndex].HorizontalSet);
    }
    else if (lb32)
    {
        // Without SummedRows the packet index picks a binning-sequence entry; past the sequence's
        // Count or its table, both sets are 0.
        const bool lbFromSequence = anIndex < arShape.Sequence.Count && anIndex < kSimSequenceEntries;
        lcPacket.PutU16(kSimPacketVerticalSetOffset, lbFromSequence ? arShape.Sequence.Vertical[anIndex] : 0);
        lcPacket.PutU16(kSimPacketHorizontalSetOffset,
                        lbFromSequence ? arShape.Sequence.Horizontal[anIndex] : 0);
    }
    // arRow is scratch space kept over the packets of an image.
    arRow.resize(anPixels);
    // Reversed columns read pixels from the smaller column: first 100, last 0 reads from column 0.
    const uint32_t lnFirstCol = std::min(arPlace.FirstCol, arPlace.LastCol);
    // Rows summed or columns binned go through SummedPixels; otherwise each packet's pixels are
    // read straight from the source.
    if (!arShape.SummedRows.empty() || arShape.ColumnsPerPixel > 1)
        SummedPixels(arShape, anImageNo, lnPixelRow, lnFirstCol, anIndex, arSensor, anSensorRows, anSensorCols, arRow);
    else
        SourcePixels(arShape, anImageNo, lnPixelRow, lnFirstCol, anPixels, arSensor, anSensorRows, anSensorCols,
                     arRow.data());
    // Straight into the payload, which was sized for exactly these pixels above.
    uint8_t* lpPixels = lcPacket.Payload.data() + lnHeader;
    // Each value is narrowed to the kind's width here; SummedPixels has already saturated sums to
    // fit.
    switch (arShape.Kind)
    {
    case teSimImageKind::Area16:
        for (size_t i = 0; i < anPixels; ++i)
            PutU16LE(lpPixels, 2 * i, static_cast<uint16_t>(arRow[i]));
        break;
    case teSimImageKind::Binned32:
        for (size_t i = 0; i < anPixels; ++i)
            PutU32LE(lpPixels, 4 * i, arRow[i]);
        break;
    case teSimImageKind::Area8:
        for (size_t i = 0; i < anPixels; ++i)
            lpPixels[i] = static_cast<uint8_t>(arRow[i]);
        break;
    }
    return lcPacket;
}

uint16_t Clip(uint32_t anValue, uint32_t anLimit)
{
    // Takes the smaller value, then narrows it to 16 bits.
    return static_cast<uint16_t>(std::min(anValue, anLimit));
}
} // namespace

tsSimImageShape MakeSimAreaShape(teSimImageKind aeKind, const tsSimArea& arArea, const tsSimState& arState)
{
    // An area with no rows or no columns means the stored area.
    const tsSimArea& lrArea = (arArea.Rows == 0 || arArea.Cols == 0) ? arState.StoredArea : arArea;
    const uint16_t lnSensorRows = SimSensorRows(arState);
    const uint16_t lnSensorCols = SimSensorCols(arState);
    tsSimImageShape lcShape;
    lcShape.Kind = aeKind;
    lcShape.FormatCode = arState.FormatCode;
    lcShape.FlatValue = SimAreaFlatValue(arState);
    lcShape.Pictures = arState.Pictures;
    lcShape.Level = arState.ImageLevel;
    lcShape.TestPattern = SimTestPatternOf(arState);
    // Returning here avoids the wrap of lnSensorRows - 1u; the shape keeps 0 rows, so no packets
    // are built.
    if (lnSensorRows == 0 || lnSensorCols == 0) return lcShape; // nothing to read
    // Example on a 512x1024 sensor: start row 600 with 100 rows clips to start 511 and 1 row;
    // 10000 columns from 0 in Area16 clips to min(1024, 8194) = 1024.
    lcShape.StartRow = Clip(lrArea.StartRow, lnSensorRows - 1u);
    lcShape.StartCol = Clip(lrArea.StartCol, lnSensorCols - 1u);
    lcShape.Rows = Clip(lrArea.Rows, lnSensorRows - lcShape.StartRow);
    lcShape.Cols =
        Clip(lrArea.Cols,
             static_cast<uint32_t>(std::min<size_t>(lnSensorCols - lcShape.StartCol, MaxPixels(aeKind))));
    return lcShape;
}

tsSimImageShape MakeSimBinnedShape(const tsSimState& arState)
{
    tsSimImageShape lcShape;
    lcShape.Kind = teSimImageKind::Binned32;
    lcShape.Sequence = arState.BinningSequence;
    lcShape.FlatValue = arState.FlatPixelValue;
    lcShape.Pictures = arState.Pictures;
    lcShape.Level = arState.ImageLevel;
    lcShape.TestPattern = SimTestPatternOf(arState);
    const uint16_t lnSensorRows = SimSensorRows(arState);
    // At least one entry and at most the table's size: an empty sequence gives one entry with sets
    // 0.
    const uint32_t lnEntries = std::max<uint32_t>(
        std::min<uint32_t>(arState.BinningSequence.Count, kSimSequenceEntries), 1);
    bool lbSends = false;
    for (uint32_t e = 0; e < lnEntries; ++e)
    {
        const bool lbFromSequence = e < arState.BinningSequence.Count;
        const uint8_t lnVertical = lbFromSequence ? arState.BinningSequence.Vertical[e] : 0;
        const uint8_t lnHorizontal = lbFromSequence ? arState.BinningSequence.Horizontal[e] : 0;
        std::vector<std::vector<uint16_t>> lcSent;
        // A vertical set number beyond the bin-set table sends no rows.
        if (lnVertical < kSimBinSetCount)
            lcSent = SimVerticalBinnedRows(arState.VerticalBinSets[lnVertical], lnSensorRows);
        lbSends = lbSends || !lcSent.empty();
        // An entry that sends nothing still gets a SummedRows entry, so later entries keep their
        // index order when other entries send.
        if (lcSent.empty()) lcSent.push_back({static_cast<uint16_t>(e)}); // the entry's own row, unbinned
        for (std::vector<uint16_t>& lrRows : lcSent)
            lcShape.SummedRows.push_back(tsSimSummedRow{std::move(lrRows), lnVertical, lnHorizontal});
    }
    // No set sends: each entry's own sensor row, as packets without sums carry it.
    if (!lbSends) lcShape.SummedRows.clear();
    // Never more packets than the sensor has rows.
    if (lcShape.SummedRows.size() > lnSensorRows) lcShape.SummedRows.resize(lnSensorRows);
    // Example: 3 entries, none sending, on a 512-row sensor give 3 rows; with SummedRows cleared,
    // packets 0..2 carry sensor rows 0..2, the entries' own numbers.
    lcShape.Rows = Clip(lbSends ? lcShape.SummedRows.size() : lnEntries, lnSensorRows);
    // Full sensor width, capped at the 4096 pixels a 32-bit packet holds.
    lcShape.Cols = Clip(SimSensorCols(arState), kSimMaxPixels32);
    return lcShape;
}

std::vector<tsSimFrame> BuildSimImagePackets(const tsSimImageShape& arShape, uint32_t anImageNo,
                                             bool abLastImage, const tsSimImageFaults& arFaults,
                                             uint16_t anSensorRows, uint16_t anSensorCols,
                                             const tcSimSensor& arSensor)
{
    std::vector<tsSimFrame> lcPackets;
    if (arShape.Rows == 0 || arShape.Cols == 0) return lcPackets;
    // ZeroPacketsPerImage changes only the count the packets announce; every packet is still
    // built.
    const uint16_t lnCount = arFaults.ZeroPacketsPerImage ? 0 : arShape.Rows;
    lcPackets.reserve(arShape.Rows);
    // Scratch row reused by BuildPacket across the image's packets.
    std::vector<uint32_t> lcRow;
    for (uint16_t i = 0; i < arShape.Rows; ++i)
    {
        const uint16_t lnNumber = static_cast<uint16_t>(i + 1);
        // The skipped packet leaves a gap, and the other packets keep their numbers; if the
        // missing packet is the last one, no packet of the image carries the last-image flag.
        if (lnNumber == arFaults.MissingPacket) continue;
        tsPacketPlace lcPlace{static_cast<uint32_t>(arShape.StartRow + i), arShape.StartCol,
                              arShape.StartCol + arShape.Cols - 1u};
        if (lnNumber == arFaults.OutOfRangePacket)
            lcPlace = Misplace(lcPlace, arFaults.RangeFault, anSensorRows, anSensorCols);
        // Only packet number Rows of the last image sets the last-image flag.
        const bool lbLastPacket = lnNumber == arShape.Rows;
        lcPackets.push_back(BuildPacket(arShape, anImageNo, lcPlace,
                                        PixelCount(lcPlace, arShape.Cols, arShape.Kind), lnNumber, lnCount,
                                        abLastImage && lbLastPacket, i, arSensor, anSensorRows, anSensorCols, lcRow));
    }
    return lcPackets;
}
