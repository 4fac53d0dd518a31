// BinMaskCommands.cpp - the bin mask: one byte per sensor pixel, carried half a row per frame.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"

#include <chrono>
#include <thread>

namespace
{
// The camera takes mask frames one at a time: a short pause before each.
constexpr std::chrono::milliseconds kMaskFramePause{1};
// The read request carries the row as a u16 at offset 0 and the half as a u16 at offset 2, four
// bytes in all.
constexpr int kGetMaskPayloadBytes = 4;
} // namespace

// Walks the caller's row-major mask row by row and sends each row as two frames, first half then
// second, each tagged with its row, its half and anValue; it returns VXRC_OK once every frame has
// been handed to SendMessage, whatever each send returned.
int tcVXCamera::SetBinMaskParam(const unsigned char* apMask, int anValue)
{
    LogEntered("SetBinMaskParam");
    const tsImageShape lsSensor = SensorShape();
    // apMask must hold Rows times Cols bytes, and a width above kMaxCols is refused before
    // anything is sent.
    if (apMask == nullptr || lsSensor.Cols > BinMaskHalfRow::kMaxCols) return VXRC_BAD_ARG;
    // Each frame carries Cols / 2 bytes by integer division: a 1024-column sensor gives 512 bytes
    // per half row.
    const size_t lnHalfBytes = static_cast<size_t>(lsSensor.Cols / 2);
    for (int lnRow = 0; lnRow < lsSensor.Rows; ++lnRow)
    {
        // The offset is computed in size_t so that Rows times Cols cannot overflow int: row 3 of a
        // 1024-wide mask starts at byte 3072.
        const unsigned char* lpRow = apMask + static_cast<size_t>(lnRow) * static_cast<size_t>(lsSensor.Cols);
        for (int lnHalf : {BinMaskHalfRow::kFirstHalf, BinMaskHalfRow::kSecondHalf})
        {
            // With two frames per row, a 512-row sensor spends at least 1024 ms in these pauses
            // alone.
            std::this_thread::sleep_for(kMaskFramePause);
            // The frame is always sized to the full half-row block, whatever the sensor width.
            tcRequestFrame lcFrame(kReqSetBinMask, BinMaskHalfRow::kBytes);
            lcFrame.PutBytes(BinMaskHalfRow::kData,
                             lpRow + (lnHalf == BinMaskHalfRow::kFirstHalf ? 0 : lnHalfBytes), lnHalfBytes);
            lcFrame.PutU16(BinMaskHalfRow::kRow, static_cast<uint16_t>(lnRow));
            lcFrame.PutU16(BinMaskHalfRow::kHalf, static_cast<uint16_t>(lnHalf));
            lcFrame.PutU16(BinMaskHalfRow::kValue, static_cast<uint16_t>(anValue));
            SendMessage(lcFrame.Data());
        }
    }
    return VXRC_OK;
}

// Sends one request per half row and waits for each reply to land straight in the caller's buffer,
// at the same place the set call would have read it from; the value handed back is the one from
// the last half row that answered.
int tcVXCamera::GetBinMaskParam(unsigned char* apMask, int /*anUnused*/, int* apValue)
{
    LogEntered("GetBinParam");
    const tsImageShape lsSensor = SensorShape();
    if (apMask == nullptr || lsSensor.Cols > BinMaskHalfRow::kMaxCols) return VXRC_BAD_ARG;
    const size_t lnHalfBytes = static_cast<size_t>(lsSensor.Cols / 2);
    bool lbAnyReply = false;
    int lnValue = 0;
    for (int lnRow = 0; lnRow < lsSensor.Rows; ++lnRow)
    {
        unsigned char* lpRow = apMask + static_cast<size_t>(lnRow) * static_cast<size_t>(lsSensor.Cols);
        for (int lnHalf : {BinMaskHalfRow::kFirstHalf, BinMaskHalfRow::kSecondHalf})
        {
            tcRequestFrame lcFrame(kReqGetBinMask, kGetMaskPayloadBytes);
            lcFrame.PutU16(0, static_cast<uint16_t>(lnRow));
            lcFrame.PutU16(2, static_cast<uint16_t>(lnHalf));
            unsigned char* lpHalf = lpRow + (lnHalf == BinMaskHalfRow::kFirstHalf ? 0 : lnHalfBytes);
            int lnHalfValue = 0;
            // The reply bytes go to lpHalf and the value to lnHalfValue; the last two arguments
            // are a count of one reply and the half row's byte count.
            const int lnResult = SendAndWait(lcFrame.Data(), kPendBinMask, lpHalf, &lnHalfValue, 1,
                                             static_cast<intptr_t>(lnHalfBytes));
            // A mask with a hole in it is no mask: the first half row that failed ends the read.
            if (lnResult != VXRC_OK)
            {
                // On failure, *apValue gets the last answered half row's value, or stays untouched
                // if none answered, and half rows already read stay in apMask.
                if (lbAnyReply && apValue) *apValue = lnValue;
                return lnResult;
            }
            lbAnyReply = true;
            lnValue = lnHalfValue;
        }
    }
    // With zero sensor rows no request is sent, VXRC_OK is returned and *apValue is left as it
    // was.
    if (lbAnyReply && apValue) *apValue = lnValue;
    return VXRC_OK;
}
