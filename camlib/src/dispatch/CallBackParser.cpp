// CallBackParser.cpp - every received frame: header checks, then the camera lock and the handler
// for its id. Replies complete waiting requests, packets build images, messages reach callbacks.
#include "camera/VXCamera.h"

#include "commands/MessageIds.h"
#include "frame/CamMsgHeader.h"
#include "logging/Log.h"

namespace
{
// Stream messages log at the highest of these three levels (15), other replies log at 4, and the
// end-of-handling line logs at 1.
constexpr int kPacketLogLevel = 15;
constexpr int kReplyLogLevel = 4;
constexpr int kDoneLogLevel = 1;

// Only 16-bit and 32-bit image packets and keep-alives count as stream traffic. They get the
// packet log level and no "done" line, while kRepImage8 logs at the reply level.
bool IsStreamMessage(uint32_t anId)
{
    return anId == kRepImage16 || anId == kRepImage32 || anId == kRepKeepAlive;
}
} // namespace

// Called once per received frame, with the checksum verdict already made. A bad checksum is
// dropped first, then a wrong IDD; each is counted in mDroppedFrames before any handler runs. Only
// frames that pass both checks are dispatched under mCameraLock.
void tcVXCamera::CallBackParser(uint8_t* apFrame, bool abChecksumGood)
{
    const uint32_t lnId = GetCamMsgId(apFrame);
    const int lnSeqNo = GetCamMsgSeqNo(apFrame);
    mpLog->logDebug(IsStreamMessage(lnId) ? kPacketLogLevel : kReplyLogLevel,
                    "tcVXCamera::CallBackParser found msg id = %X, Seq_No = %d", lnId, lnSeqNo);
    if (!abChecksumGood)
    {
        mpLog->LogError("CallBackParser BAD CHKSUM - ID = %d, Seq_No = %d, cksum = 0x%X, length=%d", lnId,
                        lnSeqNo, GetCamMsgChecksum(apFrame), GetCamMsgLength(apFrame));
        ++mDroppedFrames;
        return;
    }
    if (GetCamMsgIdd(apFrame) != kCamIdd)
    {
        mpLog->LogError("CallbackParser IDD Error - Received 0x%02X, Expected 0x%02X, Dropping Message.",
                        GetCamMsgIdd(apFrame), kCamIdd);
        ++mDroppedFrames;
        return;
    }

    bool lbCompleted = false;
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        // Handlers read and change the pending entries and image state, so dispatch runs while the
        // camera lock is held.
        lbCompleted = DispatchFrame(lnId, apFrame);
        if (!IsStreamMessage(lnId))
            mpLog->logDebug(kDoneLogLevel, "%s Done Handling Message %d", "tcVXCamera::CallBackParser", lnId);
    }
    // Waiters are woken only when a handler reports a completed or failed request, and only after
    // the guard's scope has ended.
    if (lbCompleted) NotifyWaiters();
}

// Returns true only when the handler finished a pending request. Heartbeats, camera errors,
// ignored ids and keep-alives never complete one.
bool tcVXCamera::DispatchFrame(uint32_t anId, const uint8_t* apFrame)
{
    // The length comes from the header, and the payload starts right after the kCamHeaderBytes
    // header.
    const int lnPayloadBytes = GetCamMsgLength(apFrame);
    const uint8_t* lpPayload = apFrame + kCamHeaderBytes;
    switch (anId)
    {
    case kRepExposure:
        return HandleExposureReply(lpPayload, lnPayloadBytes);
    case kRepBinSet:
        // Both bin-set replies share one handler and differ only in the pending entry they fill.
        return HandleBinSetReply(kPendVerticalBinSet, lpPayload, lnPayloadBytes);
    case kRepHorBinSet:
        return HandleBinSetReply(kPendHorizontalBinSet, lpPayload, lnPayloadBytes);
    case kRepHardwareInfo:
        return HandleHardwareReply(lpPayload, lnPayloadBytes);
    case kRepImage16:
        return HandleImagePacket(kImage16, apFrame);
    case kRepImage32:
        return HandleImagePacket(kImage32, apFrame);
    case kRepImage8:
        return HandleImagePacket(kImage8, apFrame);
    case kRepIgnored68:
    case kRepKeepAlive:
        return false;
    case kRepHeartBeat:
        HandleHeartBeat(lpPayload, lnPayloadBytes);
        return false;
    case kRepLoopback:
        return HandleLoopbackReply(lpPayload, lnPayloadBytes);
    case kRepCameraError:
        HandleCameraError(lpPayload, lnPayloadBytes);
        return false;
    case kRepBinMask:
        return HandleBinMaskReply(lpPayload, lnPayloadBytes);
    case kRepParameter:
        return HandleParameterReply(lpPayload, lnPayloadBytes);
    default:
        break;
    }
    // Ids matched by a case above are handled there whatever their value. Remaining ids at or
    // above kRepUserDefinedFirst go to the user callback, and all others go to the fixed-reply
    // table.
    if (anId >= kRepUserDefinedFirst)
    {
        HandleUserDefined(apFrame, lnPayloadBytes);
        return false;
    }
    return HandleFixedReply(anId, lpPayload, lnPayloadBytes);
}

// A reply for an entry with no pending request changes nothing and returns false, so late or
// unsolicited replies wake no one.
bool tcVXCamera::CompleteEntry(int anEntry)
{
    tsPendingEntry& lrEntry = mEntries[anEntry];
    if (!lrEntry.Pending()) return false;
    lrEntry.CountOne();
    return true;
}

// The destinations are cleared before the state changes, so no later reply writes into the
// caller's memory. Returning true makes the parser wake the waiter to see kEntryFailed.
bool tcVXCamera::FailEntry(int anEntry)
{
    tsPendingEntry& lrEntry = mEntries[anEntry];
    if (!lrEntry.Pending()) return false;
    lrEntry.ClearDestinations();
    lrEntry.State = kEntryFailed;
    lrEntry.EndRequest();
    return true;
}

// Counts a malformed frame and logs it with its id and reason; the caller decides whether the
// entry fails.
void tcVXCamera::DropFrame(uint32_t anId, const char* acWhy)
{
    ++mDroppedFrames;
    mpLog->LogError("%s dropping message id 0x%X: %s", "tcVXCamera::CallBackParser", anId, acWhy);
}
