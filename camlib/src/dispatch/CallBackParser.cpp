// CallBackParser.cpp - hands each received frame to what waits for it.
#include "camera/VXCamera.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"
#include "logging/Log.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr uint32_t kMsgExposureReply = 0x60;
constexpr uint32_t kMsgHardwareReply = 0x64;
constexpr uint32_t kMsgImage16 = 0x66;
constexpr uint32_t kMsgImage32 = 0x67;
constexpr uint32_t kMsgIgnored68 = 0x68;
constexpr uint32_t kMsgKeepAlive = 0x82;
constexpr int kPacketLogLevel = 15;
constexpr int kReplyLogLevel = 4;

bool IsStreamMessage(uint32_t anId)
{
    return anId == kMsgImage16 || anId == kMsgImage32 || anId == kMsgKeepAlive;
}
} // namespace

void tcVXCamera::CallBackParser(uint8_t* apFrame, bool abChecksumGood)
{
    const uint32_t lnId = GetCamMsgId(apFrame);
    const int lnSeqNo = GetCamMsgSeqNo(apFrame);
    const int lnPayloadBytes = GetCamMsgLength(apFrame);
    const uint8_t* lpPayload = apFrame + kCamHeaderBytes;
    mpLog->logDebug(IsStreamMessage(lnId) ? kPacketLogLevel : kReplyLogLevel,
                    "tcVXCamera::CallBackParser found msg id = %X, Seq_No = %d", lnId, lnSeqNo);
    if (!abChecksumGood)
    {
        mpLog->LogError("CallBackParser BAD CHKSUM - ID = %d, Seq_No = %d, cksum = 0x%X, length=%d", lnId, lnSeqNo,
                        GetCamMsgChecksum(apFrame), lnPayloadBytes);
        return;
    }
    if (GetCamMsgIdd(apFrame) != kCamIdd)
    {
        mpLog->LogError("CallbackParser IDD Error - Received 0x%02X, Expected 0x%02X, Dropping Message.",
                        GetCamMsgIdd(apFrame), kCamIdd);
        return;
    }

    bool lbCompleted = false;
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        switch (lnId)
        {
        case kMsgExposureReply:
        {
            if (lnPayloadBytes < 4) break;
            const uint32_t lnValue = GetU32LE(lpPayload);
            mExposureMs = static_cast<int>(lnValue);
            tsPendingEntry& lrEntry = mEntries[kPendExposure];
            if (!lrEntry.Pending()) break;
            if (lrEntry.Dest1) memcpy(lrEntry.Dest1, &lnValue, sizeof lnValue);
            lrEntry.Received += 1;
            lbCompleted = true;
            break;
        }
        case kMsgHardwareReply:
        {
            tsPendingEntry& lrEntry = mEntries[kPendHardwareInfo];
            memcpy(&mLastHardware, lpPayload, std::min<size_t>(lnPayloadBytes, sizeof mLastHardware));
            if (!lrEntry.Pending()) break;
            if (lrEntry.Dest1 && lrEntry.Dest2)
            {
                int* lpSize = static_cast<int*>(lrEntry.Dest2);
                const int lnCount = std::min(*lpSize, lnPayloadBytes);
                *lpSize = lnCount;
                memcpy(lrEntry.Dest1, lpPayload, static_cast<size_t>(lnCount));
            }
            lrEntry.Received += 1;
            lbCompleted = true;
            break;
        }
        case kMsgIgnored68:
        case kMsgKeepAlive:
            break;
        default:
            mpLog->LogError("%s unknown message id received - 0x%X (%d)", "tcVXCamera::CallBackParser", lnId, lnId);
            break;
        }
        if (!IsStreamMessage(lnId))
            mpLog->logDebug(1, "%s Done Handling Message %d", "tcVXCamera::CallBackParser", lnId);
    }
    if (lbCompleted) NotifyWaiters();
}
