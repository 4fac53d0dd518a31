// ReplyHandlers.cpp - replies that complete a waiting request. Each reply is checked against the
// size it must have before anything is copied; a reply too short (or, for bin sets, too long)
// ends its request as a failure, so the waiter never takes stale or partial data for an answer.
#include "camera/VXCamera.h"

#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"
#include "logging/Log.h"

#include <algorithm>
#include <cstring>

namespace
{
// Replies of a fixed size, copied whole into the one destination the getter gives.
struct tsFixedReply
{
    // The message id the table is searched by.
    uint32_t Id;
    // The pending entry this reply completes or fails.
    int Entry;
    // The bytes copied; a shorter payload fails the request, and extra bytes are ignored.
    int Bytes;
    bool ToSecond; // the destination is the entry's second one
};

// The two half-word replies (kRep65 and kRep71) write to the entry's second destination, and every
// other reply writes to the first.
constexpr tsFixedReply kFixedReplies[] = {
    {kRepCooling, kPendCooling, ReplyBytes::kWord, false},
    {kRep65, kPendReply65, ReplyBytes::kHalfWord, true},
    {kRepOffsetAck, kPendOffset, ReplyBytes::kAck, false},
    {kRepRead32, kPendRead32, ReplyBytes::kWord, false},
    {kRep71, kPendReply71, ReplyBytes::kHalfWord, true},
    {kRepReadoutNoise, kPendReadoutNoise, ReplyBytes::kTwoWords, false},
    {kRepNetworkConfig, kPendNetworkConfig, ReplyBytes::kNetworkConfig, false},
    {kRepShutterParams, kPendShutter, ReplyBytes::kThreeWords, false},
    {kRepImageIntervals, kPendImageIntervals, ReplyBytes::kFourWords, false},
    {kRepTargetTemp, kPendTargetTemp, ReplyBytes::kWord, false},
    {kRepMirroring, kPendMirroring, ReplyBytes::kTwoWords, false},
    {kRepTimingData, kPendTimingData, ReplyBytes::kTimingData, false},
    {kRepGpio, kPendGpio, ReplyBytes::kWord, false},
    {kRepTrigger, kPendTrigger, ReplyBytes::kWord, false},
    {kRepBinningSequence, kPendBinningSequence, ReplyBytes::kBinningSequence, false},
    {kRepGainConfig, kPendGainConfig, ReplyBytes::kGainConfig, false},
    {kRepPid, kPendPid, ReplyBytes::kThreeWords, false},
    {kRepControlFlags, kPendControlFlags, ReplyBytes::kTwoWords, false},
    {kRepTriggerMode, kPendTriggerMode, ReplyBytes::kThreeWords, false},
    {kRepCisCalibrationState, kPendCisCalibrationState, ReplyBytes::kWord, false},
    {kRepAreaEx, kPendAreaEx, ReplyBytes::kRegionBlock, false},
    {kRepAutoTriggerReArm, kPendAutoTriggerReArm, ReplyBytes::kWord, false},
    {kRepSimpleBinning, kPendSimpleBinning, ReplyBytes::kFourWords, false},
};

// A linear search where the first matching row wins; a null result makes the id unknown to
// HandleFixedReply.
const tsFixedReply* FindFixedReply(uint32_t anId)
{
    for (const tsFixedReply& lrReply : kFixedReplies)
        if (lrReply.Id == anId) return &lrReply;
    return nullptr;
}
} // namespace

// An unknown id is logged and dropped without failing any entry. A short reply fails its entry.
// Otherwise, exactly Bytes bytes go to the chosen destination, the copy is skipped when that
// destination is null, and the reply is counted.
bool tcVXCamera::HandleFixedReply(uint32_t anId, const uint8_t* apPayload, int anPayloadBytes)
{
    const tsFixedReply* lpReply = FindFixedReply(anId);
    if (lpReply == nullptr)
    {
        mpLog->LogError("%s unknown message id received - 0x%X (%d)", "tcVXCamera::CallBackParser", anId,
                        anId);
        return false;
    }
    if (anPayloadBytes < lpReply->Bytes)
    {
        DropFrame(anId, "reply shorter than its record");
        return FailEntry(lpReply->Entry);
    }
    tsPendingEntry& lrEntry = mEntries[lpReply->Entry];
    // With no request waiting, the reply is discarded and nothing is written.
    if (!lrEntry.Pending()) return false;
    void* lpDest = lpReply->ToSecond ? lrEntry.Dest2 : lrEntry.Dest1;
    if (lpDest != nullptr && lpReply->Bytes > 0)
        memcpy(lpDest, apPayload, static_cast<size_t>(lpReply->Bytes));
    return CompleteEntry(lpReply->Entry);
}

// mExposureMs is updated from every exposure reply of full size, even when no request waits for
// it. The raw word is then copied to the first destination if a request is pending.
bool tcVXCamera::HandleExposureReply(const uint8_t* apPayload, int anPayloadBytes)
{
    if (anPayloadBytes < ReplyBytes::kWord)
    {
        DropFrame(kRepExposure, "reply shorter than its record");
        return FailEntry(kPendExposure);
    }
    mExposureMs = static_cast<int>(GetU32LE(apPayload));
    tsPendingEntry& lrEntry = mEntries[kPendExposure];
    if (!lrEntry.Pending()) return false;
    if (lrEntry.Dest1) memcpy(lrEntry.Dest1, apPayload, ReplyBytes::kWord);
    return CompleteEntry(kPendExposure);
}

// Only a reply longer than the block fails. A shorter or empty reply is accepted, and the second
// destination receives its real length; for example, a 10-byte reply copies 10 bytes and stores
// 10.
bool tcVXCamera::HandleBinSetReply(int anEntry, const uint8_t* apPayload, int anPayloadBytes)
{
    // Destinations: a code block of BinSetBlock::kBytes, and the reply's length.
    if (anPayloadBytes > BinSetBlock::kBytes)
    {
        DropFrame(anEntry == kPendVerticalBinSet ? kRepBinSet : kRepHorBinSet,
                  "bin set longer than its block");
        return FailEntry(anEntry);
    }
    tsPendingEntry& lrEntry = mEntries[anEntry];
    if (!lrEntry.Pending()) return false;
    if (lrEntry.Dest1) memcpy(lrEntry.Dest1, apPayload, static_cast<size_t>(anPayloadBytes));
    if (lrEntry.Dest2) *static_cast<int*>(lrEntry.Dest2) = anPayloadBytes;
    return CompleteEntry(anEntry);
}

// The cached record takes up to one record's bytes from every hardware reply, waited for or not.
// Bytes beyond a short reply keep their earlier values.
bool tcVXCamera::HandleHardwareReply(const uint8_t* apPayload, int anPayloadBytes)
{
    memcpy(&mLastHardware, apPayload, static_cast<size_t>(std::min(anPayloadBytes, kHardwareRecordBytes)));
    tsPendingEntry& lrEntry = mEntries[kPendHardwareInfo];
    if (!lrEntry.Pending()) return false;
    if (lrEntry.Dest1 && lrEntry.Dest2)
    {
        // The getter bounds the size by one record.
        int* lpSize = static_cast<int*>(lrEntry.Dest2);
        // The copy is the smallest of the caller's size, the payload and one record, and never
        // below zero. A caller size of 200 with a 120-byte payload copies 120 bytes, provided the
        // record holds at least 120, and reports 120.
        const int lnCount = std::max(0, std::min({*lpSize, anPayloadBytes, kHardwareRecordBytes}));
        *lpSize = lnCount;
        memcpy(lrEntry.Dest1, apPayload, static_cast<size_t>(lnCount));
    }
    return CompleteEntry(kPendHardwareInfo);
}

bool tcVXCamera::HandleLoopbackReply(const uint8_t* apPayload, int anPayloadBytes)
{
    // A short reply fails the test's request, while a well-sized reply with no request pending is
    // only logged.
    if (anPayloadBytes < LoopbackBlock::kHeadBytes)
    {
        DropFrame(kRepLoopback, "loopback reply shorter than its head");
        return FailEntry(kPendLoopback);
    }
    tsPendingEntry& lrEntry = mEntries[kPendLoopback];
    if (!lrEntry.Pending())
    {
        mpLog->LogError("%s rogue loopback message found, length = %d", "tcVXCamera::CallBackParser",
                        anPayloadBytes);
        return false;
    }
    tsLoopbackTest* lpTest = static_cast<tsLoopbackTest*>(lrEntry.Dest1);
    if (lpTest != nullptr)
    {
        // The sum wraps as the camera's 32-bit words do.
        const uint32_t lnSum =
            static_cast<uint32_t>(lpTest->replySum) + GetU32LE(apPayload, LoopbackBlock::kRepliesWanted);
        lpTest->replySum = static_cast<int32_t>(lnSum);
        lpTest->repliesReceived += 1;
        // The echo is bounded by dataLength, clamped to 0..VX_LOOPBACK_MAX_DATA, and by the bytes
        // after the head. Each reply overwrites the start of replyBuffer.
        const int lnCapacity = std::clamp(lpTest->dataLength, 0, static_cast<int>(VX_LOOPBACK_MAX_DATA));
        const int lnEcho = std::min(anPayloadBytes - LoopbackBlock::kHeadBytes, lnCapacity);
        if (lpTest->replyBuffer != nullptr && lnEcho > 0)
            memcpy(lpTest->replyBuffer, apPayload + LoopbackBlock::kData, static_cast<size_t>(lnEcho));
    }
    return CompleteEntry(kPendLoopback);
}

bool tcVXCamera::HandleBinMaskReply(const uint8_t* apPayload, int anPayloadBytes)
{
    // Destinations: the half row in the caller's mask, the value word, and the half row's size.
    if (anPayloadBytes < BinMaskHalfRow::kReplyMinBytes)
    {
        DropFrame(kRepBinMask, "mask reply shorter than a half row");
        return FailEntry(kPendBinMask);
    }
    tsPendingEntry& lrEntry = mEntries[kPendBinMask];
    if (!lrEntry.Pending()) return false;
    // The half row's size comes from the entry's third destination, set with the request, and is
    // clamped to 0..kMaxDataBytes.
    const int lnBytes = std::clamp(static_cast<int>(lrEntry.Dest3), 0, BinMaskHalfRow::kMaxDataBytes);
    if (lrEntry.Dest1 && lnBytes > 0)
        memcpy(lrEntry.Dest1, apPayload + BinMaskHalfRow::kData, static_cast<size_t>(lnBytes));
    // The 16-bit value word is stored widened into the caller's int.
    if (lrEntry.Dest2) *static_cast<int*>(lrEntry.Dest2) = GetU16LE(apPayload, BinMaskHalfRow::kValue);
    return CompleteEntry(kPendBinMask);
}

// A non-zero camera status is passed through as the outcome. A zero status with exactly the
// requested data length copies the data and gives VXRC_OK. Anything else gives VXRC_BAD_ARG; for
// example, asking for 8 bytes and getting 6 copies nothing.
bool tcVXCamera::HandleParameterReply(const uint8_t* apPayload, int anPayloadBytes)
{
    // Destinations: the caller's buffer, and the length asked for (replaced by the outcome).
    if (anPayloadBytes < ParameterReplyBlock::kHeadBytes)
    {
        DropFrame(kRepParameter, "parameter reply shorter than its head");
        return FailEntry(kPendParameter);
    }
    tsPendingEntry& lrEntry = mEntries[kPendParameter];
    if (!lrEntry.Pending()) return false;
    int* lpOutcome = static_cast<int*>(lrEntry.Dest2);
    if (lpOutcome != nullptr)
    {
        const int32_t lnStatus = static_cast<int32_t>(GetU32LE(apPayload, ParameterReplyBlock::kStatus));
        const int lnDataBytes = anPayloadBytes - ParameterReplyBlock::kHeadBytes;
        if (lnStatus != 0)
            *lpOutcome = lnStatus;
        else if (lnDataBytes == *lpOutcome && lrEntry.Dest1 != nullptr)
        {
            memcpy(lrEntry.Dest1, apPayload + ParameterReplyBlock::kData, static_cast<size_t>(lnDataBytes));
            *lpOutcome = VXRC_OK;
        }
        else
            *lpOutcome = VXRC_BAD_ARG;
    }
    // The request completes even without an outcome destination, so the waiter always wakes for a
    // well-formed reply.
    return CompleteEntry(kPendParameter);
}
