// TemperatureCommands.cpp - cooling, target temperature, fan, the cooler's PID loop, and the
// temperatures of the last heartbeat.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"

#include <cmath>
#include <cstdint>

namespace
{
// Target temperatures travel as signed tenths of a degree, so -18.3 degrees is sent as -183 and
// read back as -183 / 10.
constexpr double kTenthsPerDegree = 10.0;
} // namespace

int tcVXCamera::SetCooling(int anOn)
{
    LogEntered("SetCooling");
    SendWords(*this, kReqSetCooling, {Word(anOn)});
    return VXRC_OK;
}

int tcVXCamera::GetCoolParam(int* apOn)
{
    LogEntered("GetCoolParam");
    if (apOn == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kWord] = {};
    const int lnResult = AskCamera(*this, kReqGetCooling, kPendCooling, lcReply);
    if (lnResult == VXRC_OK) *apOn = static_cast<int>(GetU32LE(lcReply));
    return lnResult;
}

int tcVXCamera::GetCCDTemp(short* apTenths)
{
    LogEntered("GetCCDTemp");
    // No request is sent: the value comes from mLastSensorTemp, in tenths of a degree, and is only
    // as recent as that member's last update.
    if (apTenths == nullptr) return VXRC_BAD_ARG;
    *apTenths = mLastSensorTemp;
    return VXRC_OK;
}

int tcVXCamera::GetBoardTemp(short* apTenths)
{
    LogEntered("GetBoardTemp");
    // As with the sensor temperature, the camera is not asked; the value is mLastBoardTemp as it
    // stands, in tenths.
    if (apTenths == nullptr) return VXRC_BAD_ARG;
    *apTenths = mLastBoardTemp;
    return VXRC_OK;
}

int tcVXCamera::SetCCDTargetTemp(float afDegrees)
{
    LogEntered("SetCCDTargetTemp");
    // Tenths of a degree, truncated toward zero; a value that fits no s32 has no encoding. The
    // product is taken in single precision: widening first would turn -18.3f into -182.99999...
    // and send a tenth less than the caller's one-decimal value.
    const double lfTenths = std::trunc(static_cast<double>(afDegrees * static_cast<float>(kTenthsPerDegree)));
    // trunc leaves NaN and infinities non-finite, so they are refused here along with anything
    // outside the s32 range; 3e9 degrees gives 3e10 tenths and returns VXRC_BAD_ARG.
    if (!std::isfinite(lfTenths) || lfTenths < INT32_MIN || lfTenths > INT32_MAX) return VXRC_BAD_ARG;
    // The s32 is sent as its two's-complement word, so -183 goes out as 0xFFFFFF49.
    return SendWords(*this, kReqSetTargetTemp, {static_cast<uint32_t>(static_cast<int32_t>(lfTenths))});
}

int tcVXCamera::GetCCDTargetTemp(float* apDegrees)
{
    LogEntered("GetCCDTargetTemp");
    if (apDegrees == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kWord] = {};
    const int lnResult = AskCamera(*this, kReqGetTargetTemp, kPendTargetTemp, lcReply);
    // The word is taken as signed before the division, so 0xFFFFFF49 gives -183 / 10 = -18.3; read
    // unsigned, it would become about 429 million degrees.
    if (lnResult == VXRC_OK)
        *apDegrees = static_cast<float>(static_cast<int32_t>(GetU32LE(lcReply)) / kTenthsPerDegree);
    return lnResult;
}

int tcVXCamera::EnableFan(int anOn)
{
    LogEntered("SetCCDOffset");
    return SendWords(*this, kReqEnableFan, {Word(anOn)});
}

int tcVXCamera::SetPID(float afP, float afI, float afD)
{
    LogEntered("SetPID");
    tcRequestFrame lcFrame(kReqSetPid, ReplyBytes::kThreeWords);
    lcFrame.PutF32(0, afP);
    lcFrame.PutF32(4, afI);
    lcFrame.PutF32(8, afD);
    return SendMessage(lcFrame.Data());
}

int tcVXCamera::GetPID(float* apP, float* apI, float* apD)
{
    LogEntered("GetPID");
    if (!apP || !apI || !apD) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kThreeWords] = {};
    const int lnResult = AskCamera(*this, kReqGetPid, kPendPid, lcReply);
    // The three reply words are turned into floats by WordAsFloat in the same P, I, D order that
    // SetPID writes them.
    if (lnResult != VXRC_OK) return lnResult;
    *apP = WordAsFloat(GetU32LE(lcReply, 0));
    *apI = WordAsFloat(GetU32LE(lcReply, 4));
    *apD = WordAsFloat(GetU32LE(lcReply, 8));
    return VXRC_OK;
}
