// AreaCommands.cpp - the readout area: single area, regions (area-ex), and clearing the sensor.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"
#include "logging/Log.h"

#include <algorithm>
#include <climits>

namespace
{
// SetCCDArea fills only the first 8 of its 12 payload bytes, with four 16-bit values. The rest
// stays as the frame was built.
constexpr int kSetAreaPayloadBytes = 12;
constexpr int kClearPayloadBytes = 4;
constexpr int kMaxClearCycles = 255; // one byte on the wire

struct tsArea
{
    int StartRow;
    int StartCol;
    int Rows;
    int Cols;
};

// The area that covers the regions: least origin, rows stacked, widest region.
tsArea CoveringArea(int anCount, const int* apStartRows, const int* apStartCols, const int* apRows,
                    const int* apCols)
{
    // The origin starts at INT_MAX so the first region sets it. For example, regions (row 10, col
    // 0, 100 rows, 512 cols) and (row 300, col 20, 50 rows, 1024 cols) give origin (10, 0), 150
    // rows and 1024 columns.
    tsArea lsArea{INT_MAX, INT_MAX, 0, 0};
    long long lnRows = 0;
    for (int lnRegion = 0; lnRegion < anCount; ++lnRegion)
    {
        lsArea.StartRow = std::min(lsArea.StartRow, apStartRows[lnRegion]);
        lsArea.StartCol = std::min(lsArea.StartCol, apStartCols[lnRegion]);
        lnRows += apRows[lnRegion];
        lsArea.Cols = std::max(lsArea.Cols, apCols[lnRegion]);
    }
    // The row sum is kept in long long and clamped to the int range. A total above INT_MAX is
    // stored as INT_MAX.
    lsArea.Rows = static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, lnRows)));
    return lsArea;
}
} // namespace

int tcVXCamera::ClearCCD(int anClearCycles, int anSecond)
{
    LogEntered("ClearCCD");
    // The cycle count must fit its one wire byte (0 to 255). anSecond is only checked for being
    // non-negative and is not placed in the frame. The call returns VXRC_OK whatever SendMessage
    // returns.
    if (anClearCycles < 0 || anSecond < 0 || anClearCycles > kMaxClearCycles) return VXRC_BAD_ARG;
    tcRequestFrame lcFrame(kReqClearCcd, kClearPayloadBytes);
    lcFrame.PutU8(0, static_cast<uint8_t>(anClearCycles));
    SendMessage(lcFrame.Data());
    return VXRC_OK;
}

int tcVXCamera::SetCCDArea(int anStartRow, int anStartCol, int anRows, int anCols)
{
    LogEntered("SetCCDArea");
    tcRequestFrame lcFrame(kReqSetCcdArea, kSetAreaPayloadBytes);
    // Each value is cast to 16 bits, so 70000 goes out as 4464. The stored area below keeps the
    // full int.
    lcFrame.PutU16(0, static_cast<uint16_t>(anStartRow));
    lcFrame.PutU16(2, static_cast<uint16_t>(anStartCol));
    lcFrame.PutU16(4, static_cast<uint16_t>(anRows));
    lcFrame.PutU16(6, static_cast<uint16_t>(anCols));
    {
        // The stored area is updated before the send, so GetCCDArea reports it even when the frame
        // is not written.
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        mAreaStartRow = anStartRow;
        mAreaStartCol = anStartCol;
        mAreaRows = anRows;
        mAreaCols = anCols;
    }
    return SendMessage(lcFrame.Data());
}

int tcVXCamera::GetCCDArea(int* apStartRow, int* apStartCol, int* apRows, int* apCols)
{
    LogEntered("GetCCDArea");
    // GetCCDArea answers from the stored area under the camera lock and skips any null output
    // pointer.
    std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
    if (apStartRow) *apStartRow = mAreaStartRow;
    if (apStartCol) *apStartCol = mAreaStartCol;
    if (apRows) *apRows = mAreaRows;
    if (apCols) *apCols = mAreaCols;
    return VXRC_OK;
}

int tcVXCamera::SetAreaEx(int anCount, const int* apStartRows, const int* apStartCols, const int* apRows,
                          const int* apCols)
{
    LogEntered("SetAreaEx");
    if (anCount < 0 || anCount > VX_MAX_REGIONS) return VXRC_BAD_ARG;
    // Null arrays are accepted only when the count is 0.
    if (anCount > 0 && (!apStartRows || !apStartCols || !apRows || !apCols)) return VXRC_BAD_ARG;
    tcRequestFrame lcFrame(kReqSetAreaEx, RegionBlock::kBytes);
    // The block holds one count byte, then separate column arrays of 4-byte values. Region i sits
    // at offset 4*i within each array.
    lcFrame.PutU8(RegionBlock::kCount, static_cast<uint8_t>(anCount));
    // Only the regions given are read; the rest of the block stays 0.
    for (int lnRegion = 0; lnRegion < anCount; ++lnRegion)
    {
        const size_t lnAt = 4 * static_cast<size_t>(lnRegion);
        lcFrame.PutS32(RegionBlock::kStartCols + lnAt, apStartCols[lnRegion]);
        lcFrame.PutS32(RegionBlock::kStartRows + lnAt, apStartRows[lnRegion]);
        lcFrame.PutS32(RegionBlock::kCols + lnAt, apCols[lnRegion]);
        lcFrame.PutS32(RegionBlock::kRows + lnAt, apRows[lnRegion]);
    }
    // With no regions, the stored area keeps its previous value.
    if (anCount > 0)
    {
        const tsArea lsArea = CoveringArea(anCount, apStartRows, apStartCols, apRows, apCols);
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        mAreaStartRow = lsArea.StartRow;
        mAreaStartCol = lsArea.StartCol;
        mAreaRows = lsArea.Rows;
        mAreaCols = lsArea.Cols;
    }
    SendMessage(lcFrame.Data());
    return VXRC_OK;
}

int tcVXCamera::GetAreaEx(int* apMode, int* apCount, int* apStartRows, int* apStartCols, int* apRows,
                          int* apCols)
{
    LogEntered("GetExposure");
    // Every output pointer is required, and a missing one fails before any request is sent.
    if (!apMode || !apCount || !apStartRows || !apStartCols || !apRows || !apCols) return VXRC_BAD_ARG;
    uint8_t lcBlock[ReplyBytes::kRegionBlock] = {};
    // AskCamera fills lcBlock from the reply to kPendAreaEx. On any other result the call returns
    // before writing an output.
    const int lnResult = AskCamera(*this, kReqGetAreaEx, kPendAreaEx, lcBlock);
    if (lnResult != VXRC_OK) return lnResult;
    const int lnCount = lcBlock[RegionBlock::kCount];
    if (lnCount > VX_MAX_REGIONS)
    {
        // The caller's arrays hold 16 regions: a larger count could send it past their end.
        mpLog->LogError("%s region count %d above %d", "tcVXCamera::GetAreaEx", lnCount, VX_MAX_REGIONS);
        return VXRC_FAILED;
    }
    // All VX_MAX_REGIONS slots are copied, not just lnCount of them, so each caller array must
    // hold VX_MAX_REGIONS entries.
    for (int lnRegion = 0; lnRegion < VX_MAX_REGIONS; ++lnRegion)
    {
        const size_t lnAt = 4 * static_cast<size_t>(lnRegion);
        apStartCols[lnRegion] = static_cast<int32_t>(GetU32LE(lcBlock, RegionBlock::kStartCols + lnAt));
        apStartRows[lnRegion] = static_cast<int32_t>(GetU32LE(lcBlock, RegionBlock::kStartRows + lnAt));
        apCols[lnRegion] = static_cast<int32_t>(GetU32LE(lcBlock, RegionBlock::kCols + lnAt));
        apRows[lnRegion] = static_cast<int32_t>(GetU32LE(lcBlock, RegionBlock::kRows + lnAt));
    }
    *apMode = lcBlock[RegionBlock::kMode];
    *apCount = lnCount;
    // The stored area follows the camera's reported regions, just as SetAreaEx does. A count of 0
    // leaves the stored area unchanged.
    if (lnCount > 0)
    {
        const tsArea lsArea = CoveringArea(lnCount, apStartRows, apStartCols, apRows, apCols);
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        mAreaStartRow = lsArea.StartRow;
        mAreaStartCol = lsArea.StartCol;
        mAreaRows = lsArea.Rows;
        mAreaCols = lsArea.Cols;
    }
    return VXRC_OK;
}
