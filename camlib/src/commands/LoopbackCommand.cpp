// LoopbackCommand.cpp - the loopback test: frames of a chosen pattern that the camera echoes.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "logging/Log.h"

#include <algorithm>
#include <random>

namespace
{
enum teLoopbackMode
{
    kModeEachAwaited = 0,
    kModeLastAwaited = 1
};
enum teFillPattern
{
    kFillRamp = 1,
    kFillAlternating = 2,
    kFillRandom = 3
};
constexpr int kManyRepliesDefault = 10000; // replies asked for when the frame count is 0
constexpr int kMaxRepliesWanted = 0xFFFF;
constexpr uint8_t kAlternateHigh = 0xFF;
constexpr int kByteValues = 256;

// The caller may change the frame count from another thread to stop an endless run.
int CurrentFrameCount(const tsLoopbackTest& arTest)
{
    return __atomic_load_n(&arTest.frameCount, __ATOMIC_RELAXED);
}

void FillData(tcRequestFrame& arFrame, const tsLoopbackTest& arTest, int anLength, std::minstd_rand& arRandom)
{
    uint8_t* lpData = arFrame.Payload() + LoopbackBlock::kData;
    switch (arTest.fillPattern)
    {
    case kFillRamp:
        for (int lnByte = 0; lnByte < anLength; ++lnByte)
            lpData[lnByte] = static_cast<uint8_t>(lnByte % kByteValues);
        break;
    case kFillAlternating:
        for (int lnByte = 0; lnByte < anLength; ++lnByte)
            lpData[lnByte] = (lnByte % 2) ? kAlternateHigh : 0;
        break;
    case kFillRandom:
        for (int lnByte = 0; lnByte < anLength; ++lnByte)
            lpData[lnByte] = static_cast<uint8_t>(arRandom());
        break;
    default:
        if (arTest.data != nullptr) memcpy(lpData, arTest.data, static_cast<size_t>(anLength));
        break;
    }
}
} // namespace

int tcVXCamera::SendLoopbackData(tsLoopbackTest* apTest)
{
    LogEntered("SendLoopbackData");
    // The reply count goes to the camera as a u16.
    if (apTest == nullptr || apTest->frameCount < 0 || apTest->frameCount > kMaxRepliesWanted)
        return VXRC_BAD_ARG;
    if (InOwnCallback()) return VXRC_FAILED; // its replies could never be dispatched
    tsLoopbackTest& lrTest = *apTest;
    const int lnLength = std::clamp<int>(lrTest.dataLength, 0, VX_LOOPBACK_MAX_DATA);
    std::minstd_rand lcRandom(std::random_device{}());

    // One frame asking for n replies (none: sent without waiting). 0, or the first failure.
    auto lfSendFrame = [&](int anReplies) -> int
    {
        tcRequestFrame lcFrame(kReqLoopback, LoopbackBlock::kHeadBytes + lnLength);
        lcFrame.PutU16(LoopbackBlock::kRepliesWanted, static_cast<uint16_t>(anReplies));
        lcFrame.PutU16(LoopbackBlock::kDataLength, static_cast<uint16_t>(lnLength));
        lcFrame.PutU32(LoopbackBlock::kFillPattern, static_cast<uint32_t>(lrTest.fillPattern));
        FillData(lcFrame, lrTest, lnLength, lcRandom);
        if (anReplies == 0)
        {
            const int lnSent = SendMessage(lcFrame.Data());
            if (lnSent == VXRC_OK) ++lrTest.framesSent;
            return lnSent;
        }
        // The outcome is this frame's own, whatever loopback another thread starts once it ends.
        tsRequestOutcome lsOutcome;
        if (ArmRequest(kPendLoopback, anReplies, apTest, nullptr, 0, &lsOutcome) != VXRC_OK) return VXRC_FAILED;
        // A frame that never left gets no replies: waiting for them would only end in time-outs.
        if (SendMessage(lcFrame.Data()) != VXRC_OK)
        {
            CancelRequest(kPendLoopback, lsOutcome.Generation);
            return VXRC_FAILED;
        }
        ++lrTest.framesSent;
        return WaitForOutcome(lsOutcome);
    };

    int lnResult = VXRC_OK;
    if (lrTest.mode == kModeEachAwaited || lrTest.mode == kModeLastAwaited)
    {
        const int lnFrames = lrTest.frameCount;
        const bool lbEndless = lnFrames == 0;
        for (int lnFrame = 0; lbEndless ? CurrentFrameCount(lrTest) == 0 : lnFrame < lnFrames; ++lnFrame)
        {
            const bool lbAwait = lrTest.mode == kModeEachAwaited || (!lbEndless && lnFrame == lnFrames - 1);
            lnResult = lfSendFrame(lbAwait ? 1 : 0);
            if (lnResult != VXRC_OK) break;
        }
    }
    else
    {
        lnResult = lfSendFrame(lrTest.frameCount == 0 ? kManyRepliesDefault : lrTest.frameCount);
    }

    // The record left the entry when each awaited frame ended; clearing here could take the record
    // of a loopback another thread has started since.
    return lnResult;
}
