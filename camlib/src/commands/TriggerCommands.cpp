// TriggerCommands.cpp - trigger pin and mode, automatic re-arm, general-purpose I/O.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"

int tcVXCamera::SetTrigger(int anPin)
{
    LogEntered("SetTrigger");
    // The pin goes out as one word, and the result of SendWords is returned as it is.
    return SendWords(*this, kReqSetTrigger, {Word(anPin)});
}

int tcVXCamera::GetTrigger(int* apPin)
{
    LogEntered("GetTrigger");
    if (apPin == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kWord] = {};
    const int lnResult = AskCamera(*this, kReqGetTrigger, kPendTrigger, lcReply);
    // *apPin is written only when the exchange succeeds; otherwise it keeps the caller's value.
    if (lnResult == VXRC_OK) *apPin = static_cast<int>(GetU32LE(lcReply));
    return lnResult;
}

int tcVXCamera::SetTriggerMode(int anMode, int anDelayMs, int anPolarity)
{
    LogEntered("SetTriggerMode");
    // Mode, delay in milliseconds and polarity go out as one word each, in the order
    // GetTriggerMode reads them back at offsets 0, 4 and 8.
    return SendWords(*this, kReqSetTriggerMode, {Word(anMode), Word(anDelayMs), Word(anPolarity)});
}

int tcVXCamera::GetTriggerMode(int* apMode, int* apDelayMs, int* apPolarity)
{
    LogEntered("GetTriggerMode");
    // All three outputs are required: a single null pointer refuses the call before anything is
    // sent.
    if (!apMode || !apDelayMs || !apPolarity) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kThreeWords] = {};
    const int lnResult = AskCamera(*this, kReqGetTriggerMode, kPendTriggerMode, lcReply);
    // On success the mode is folded to 0 or 1, so any nonzero mode the camera reports reads as 1,
    // while delay and polarity are passed on as their raw words.
    if (lnResult != VXRC_OK) return lnResult;
    *apMode = GetU32LE(lcReply, 0) != 0 ? 1 : 0;
    *apDelayMs = static_cast<int>(GetU32LE(lcReply, 4));
    *apPolarity = static_cast<int>(GetU32LE(lcReply, 8));
    return VXRC_OK;
}

int tcVXCamera::SetAutoTriggerReArm(int anEnable)
{
    LogEntered("SetAutoTriggerReArm");
    // The enable value goes out through Flag32, as SetControlFlags sends its flags, rather than
    // through Word.
    return SendWords(*this, kReqSetAutoTriggerReArm, {Flag32(anEnable)});
}

int tcVXCamera::GetAutoTriggerReArm(int* apEnable)
{
    LogEntered("GetAutoTriggerReArm");
    if (apEnable == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kWord] = {};
    const int lnResult = AskCamera(*this, kReqGetAutoTriggerReArm, kPendAutoTriggerReArm, lcReply);
    // Any nonzero reply word reads as 1, so *apEnable is always 0 or 1 after a successful reply.
    if (lnResult == VXRC_OK) *apEnable = GetU32LE(lcReply) != 0 ? 1 : 0;
    return lnResult;
}

int tcVXCamera::SetGPIO(int anPin, int anMode)
{
    LogEntered("SetGPIO");
    return SendWords(*this, kReqSetGpio, {Word(anPin), Word(anMode)});
}

int tcVXCamera::GetGPIO()
{
    LogEntered("GetGPIO");
    uint8_t lcReply[ReplyBytes::kWord] = {};
    // The result is the pin mask itself, so every failure is reported as the one code it has.
    if (AskCamera(*this, kReqGetGpio, kPendGpio, lcReply) != VXRC_OK) return VXRC_TIMEOUT;
    // On success the whole 32-bit reply word is the return value itself, cast to int.
    return static_cast<int>(GetU32LE(lcReply));
}
