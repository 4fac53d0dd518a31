// ParameterCommands.cpp - numbered camera parameters, the timing program and recording parameters.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"

#include <cstring>

namespace
{
// The get request carries only the parameter number, as one word.
constexpr int kParameterIdBytes = 4;
constexpr int kRecordingBytes = static_cast<int>(sizeof(tsRecordingParams));

bool ValidParameterLength(int anLength)
{
    // Lengths must be between 1 and VX_PARAMETER_MAX_BYTES; zero and negatives are refused.
    return anLength >= 1 && anLength <= VX_PARAMETER_MAX_BYTES;
}
} // namespace

int tcVXCamera::GetParameter(int anId, void* apBuffer, int anLength)
{
    LogEntered("GetParameter");
    if (!ValidParameterLength(anLength) || apBuffer == nullptr) return VXRC_BAD_ARG;
    // In: the length asked for; out (by the reply): 0, the camera's status, or -5.
    int lnOutcome = anLength;
    tcRequestFrame lcFrame(kReqGetParameter, kParameterIdBytes);
    lcFrame.PutU32(0, Word(anId));
    const int lnResult = SendAndWait(lcFrame.Data(), kPendParameter, apBuffer, &lnOutcome);
    // A send or wait failure takes priority; otherwise the caller gets the outcome the reply left
    // in lnOutcome.
    return lnResult != VXRC_OK ? lnResult : lnOutcome;
}

int tcVXCamera::SetParameter(int anId, const void* apData, int anLength)
{
    LogEntered("SetParameter");
    if (!ValidParameterLength(anLength) || apData == nullptr) return VXRC_BAD_ARG;
    // The payload is the id word followed by the data: a 6-byte parameter gives a 10-byte payload.
    tcRequestFrame lcFrame(kReqSetParameter, kParameterIdBytes + anLength);
    lcFrame.PutU32(0, Word(anId));
    lcFrame.PutBytes(kParameterIdBytes, apData, static_cast<size_t>(anLength));
    return SendMessage(lcFrame.Data());
}

int tcVXCamera::SetTimingData(const void* apData, int anLength)
{
    LogEntered("SetTimingData");
    if (anLength < 0 || anLength > VX_TIMING_DATA_BYTES) return VXRC_BAD_ARG;
    // A null pointer is accepted only with a zero length.
    if (apData == nullptr && anLength > 0) return VXRC_BAD_ARG;
    // The frame is always the full timing block; shorter data fills only its start.
    tcRequestFrame lcFrame(kReqSetTimingData, VX_TIMING_DATA_BYTES);
    lcFrame.PutBytes(0, apData, static_cast<size_t>(anLength));
    return SendMessage(lcFrame.Data());
}

// apSize is ignored, and apBuffer must hold a whole tsTimingData; with a null buffer the request
// is still made and its result returned.
int tcVXCamera::GetTimingData(void* apBuffer, int* /*apSize*/)
{
    LogEntered("GetTimingData");
    static_assert(ReplyBytes::kTimingData == sizeof(tsTimingData), "the timing reply is one timing block");
    tsTimingData lsBlock{};
    const int lnResult = AskCamera(*this, kReqGetTimingData, kPendTimingData, &lsBlock);
    if (lnResult == VXRC_OK && apBuffer != nullptr) memcpy(apBuffer, &lsBlock, sizeof lsBlock);
    return lnResult;
}

int tcVXCamera::SetRecording(const tsRecordingParams* apParams, int /*anUnused*/)
{
    LogEntered("SetRecording");
    if (apParams == nullptr) return VXRC_BAD_ARG;
    tcRequestFrame lcFrame(kReqSetRecording, kRecordingBytes);
    // Each field is written at its own struct offset, so the payload follows the struct layout.
    lcFrame.PutS32(offsetof(tsRecordingParams, value1), apParams->value1);
    lcFrame.PutS32(offsetof(tsRecordingParams, value2), apParams->value2);
    lcFrame.PutS32(offsetof(tsRecordingParams, value3), apParams->value3);
    // The text always ends within its field.
    lcFrame.PutBytes(offsetof(tsRecordingParams, text), apParams->text, VX_RECORDING_TEXT_BYTES - 1);
    return SendMessage(lcFrame.Data());
}
