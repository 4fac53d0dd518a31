// ExposureCommands.cpp - exposure time, shutter timing and override, image intervals.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"

namespace
{
// Byte offsets of the three words in the shutter reply.
constexpr size_t kShutterOpen = 0;
constexpr size_t kShutterClose = 4;
constexpr size_t kShutterActiveHigh = 8;
} // namespace

int tcVXCamera::SetExposure(int anExposureMs)
{
    LogEntered("SetExposure");
    // The value is kept in mExposureMs before sending, and VXRC_OK is returned whatever the send
    // does.
    mExposureMs = anExposureMs;
    SendWords(*this, kReqSetExposure, {Word(anExposureMs)});
    return VXRC_OK;
}

int tcVXCamera::SetExposureEx(int anValue)
{
    LogEntered("SetExposureEx");
    // This writes the same field as SetExposure, so mExposureMs holds whichever of the two was
    // called last.
    mExposureMs = anValue;
    SendWords(*this, kReqSetExposureEx, {Word(anValue)});
    return VXRC_OK;
}

int tcVXCamera::GetExposure(int* apValue)
{
    LogEntered("GetExposure");
    if (apValue == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kWord] = {};
    const int lnResult = AskCamera(*this, kReqGetExposure, kPendExposure, lcReply);
    if (lnResult == VXRC_OK) *apValue = static_cast<int>(GetU32LE(lcReply));
    return lnResult;
}

int tcVXCamera::GetExposureEx(long* apValue)
{
    LogEntered("GetExposureEx");
    if (apValue == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kWord] = {};
    // This shares the pending entry kPendExposure with GetExposure.
    const int lnResult = AskCamera(*this, kReqGetExposureEx, kPendExposure, lcReply);
    // The word is taken as int32_t before widening, so its sign survives: 0xFFFFFFFF gives -1 even
    // where long is 64 bits.
    if (lnResult == VXRC_OK) *apValue = static_cast<int32_t>(GetU32LE(lcReply));
    return lnResult;
}

int tcVXCamera::SetShutterCloseDelay(int anOpenMs, int anCloseMs, int anActiveHigh)
{
    LogEntered("SetShutterCloseDelay");
    // The three words go out as open, close, active-high, and VXRC_OK is returned whatever the
    // send does.
    SendWords(*this, kReqSetShutterParams, {Word(anOpenMs), Word(anCloseMs), Word(anActiveHigh)});
    return VXRC_OK;
}

// Each output pointer is optional and skipped when null; if the request fails, none of them is
// written.
int tcVXCamera::GetShutterParams(int* apOpenMs, int* apCloseMs, int* apActiveHigh)
{
    LogEntered("GetShutterDelay");
    uint8_t lcReply[ReplyBytes::kThreeWords] = {};
    const int lnResult = AskCamera(*this, kReqGetShutterParams, kPendShutter, lcReply);
    if (lnResult != VXRC_OK) return lnResult;
    if (apOpenMs) *apOpenMs = static_cast<int>(GetU32LE(lcReply, kShutterOpen));
    if (apCloseMs) *apCloseMs = static_cast<int>(GetU32LE(lcReply, kShutterClose));
    if (apActiveHigh) *apActiveHigh = static_cast<int>(GetU32LE(lcReply, kShutterActiveHigh));
    return VXRC_OK;
}

int tcVXCamera::GetShutterDelay(int* apCloseMs)
{
    // Unlike GetShutterParams, this requires its one output, then reuses it with the other two
    // outputs left null.
    if (apCloseMs == nullptr) return VXRC_BAD_ARG;
    return GetShutterParams(nullptr, apCloseMs, nullptr);
}

int tcVXCamera::SetShutterOverride(int anFirst, int anSecond)
{
    LogEntered("SetShutterOverride");
    return SendWords(*this, kReqSetShutterOverride, {Word(anFirst), Word(anSecond)});
}

int tcVXCamera::SetImageInterval(int anIntervalMs)
{
    LogEntered("SetImageInterval");
    return SendWords(*this, kReqSetImageInterval, {Word(anIntervalMs)});
}

int tcVXCamera::GetImageIntervals(int* apA, int* apB, int* apC, int* apD)
{
    LogEntered("GetImageIntervals");
    uint8_t lcReply[ReplyBytes::kFourWords] = {};
    const int lnResult = AskCamera(*this, kReqGetImageIntervals, kPendImageIntervals, lcReply);
    if (lnResult != VXRC_OK) return lnResult;
    // The four outputs take the words at offsets 0, 4, 8 and 12, with null ones skipped.
    int* lpOut[] = {apA, apB, apC, apD};
    for (size_t lnIndex = 0; lnIndex < 4; ++lnIndex)
        if (lpOut[lnIndex]) *lpOut[lnIndex] = static_cast<int>(GetU32LE(lcReply, 4 * lnIndex));
    return VXRC_OK;
}
