// CameraMessages.cpp - messages the camera sends on its own: heartbeats, error texts and
// user-defined messages (ids 0xC0 and above), each to its callback.
#include "camera/VXCamera.h"

#include "commands/MessageIds.h"
#include "frame/ByteOrder.h"
#include "logging/Log.h"

#include <cstring>
#include <string>

namespace
{
constexpr int kHeartBeatBytes = static_cast<int>(sizeof(tsHeartBeatData));
constexpr size_t kErrorCode = 0;
constexpr size_t kErrorSubCode = 1;
constexpr size_t kErrorText = 2;
} // namespace

void tcVXCamera::HandleHeartBeat(const uint8_t* apPayload, int anPayloadBytes)
{
    if (anPayloadBytes < kHeartBeatBytes)
    {
        DropFrame(kRepHeartBeat, "heartbeat shorter than its record");
        return;
    }
    mLastBoardTemp = static_cast<int16_t>(GetU16LE(apPayload, offsetof(tsHeartBeatData, boardTemp)));
    mLastSensorTemp = static_cast<int16_t>(GetU16LE(apPayload, offsetof(tsHeartBeatData, CCDTemp)));
    const tfHeartBeatCallback lpCallback = mpHeartBeatCallback;
    // The record is packed (alignment 1), so it can be read in place in the receive buffer.
    if (lpCallback != nullptr)
        lpCallback(mHandle, reinterpret_cast<tsHeartBeatData*>(const_cast<uint8_t*>(apPayload)));
}

void tcVXCamera::HandleCameraError(const uint8_t* apPayload, int anPayloadBytes)
{
    if (anPayloadBytes <= static_cast<int>(kErrorText))
    {
        DropFrame(kRepCameraError, "error message without a text");
        return;
    }
    // The text must end within the payload; one that runs on would be read past it.
    const char* lpText = reinterpret_cast<const char*>(apPayload + kErrorText);
    const size_t lnRoom = static_cast<size_t>(anPayloadBytes) - kErrorText;
    const size_t lnTextBytes = strnlen(lpText, lnRoom);
    if (lnTextBytes == lnRoom)
    {
        DropFrame(kRepCameraError, "error text not terminated within the message");
        return;
    }
    const int lnCode = apPayload[kErrorCode];
    const int lnSubCode = apPayload[kErrorSubCode];
    const std::string lcText(lpText, lnTextBytes);
    mpLog->LogError("VXCAMERA: %d-%d %s", lnCode, lnSubCode, lcText.c_str());
    const tfErrorCallback lpCallback = mpErrorCallback;
    if (lpCallback != nullptr) lpCallback(mHandle, lnCode, lnSubCode, lcText.c_str());
}

void tcVXCamera::HandleUserDefined(const uint8_t* apFrame, int anPayloadBytes)
{
    const tfUserDefinedCallback lpCallback = mpUserDefinedCallback;
    if (lpCallback != nullptr) lpCallback(mHandle, apFrame, anPayloadBytes);
}
