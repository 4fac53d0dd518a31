// CisCommands.cpp - requests of contact-image-sensor cameras: shutter mode, channel, calibration.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"

// Each CIS setter sends one u32 word and returns the send result without waiting for any reply.
int tcVXCamera::CISSetShutterMode(int anMode)
{
    LogEntered("CISSetShutterMode");
    return SendWords(*this, kReqCisSetShutterMode, {Word(anMode)});
}

int tcVXCamera::CISCalibration(int anOperation)
{
    LogEntered("CISCalibration");
    return SendWords(*this, kReqCisCalibration, {Word(anOperation)});
}

int tcVXCamera::CISSelectChannel(int anChannel)
{
    LogEntered("CISSelectChannel");
    return SendWords(*this, kReqCisSelectChannel, {Word(anChannel)});
}

// Asks with an empty request, then reads one little-endian word from the reply; *apState is
// written only on success.
int tcVXCamera::CISCalibrationState(int* apState)
{
    LogEntered("CISCalibrationState");
    if (apState == nullptr) return VXRC_BAD_ARG;
    uint8_t lcReply[ReplyBytes::kWord] = {};
    const int lnResult = AskCamera(*this, kReqCisCalibrationState, kPendCisCalibrationState, lcReply);
    // The word's bits are taken as a signed int, so 0xFFFFFFFF reads as -1.
    if (lnResult == VXRC_OK) *apState = static_cast<int>(GetU32LE(lcReply));
    return lnResult;
}
