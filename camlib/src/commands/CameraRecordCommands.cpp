// CameraRecordCommands.cpp - the camera's own records (hardware information, network settings),
// reset, and frames the caller builds itself.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/CamMsgHeader.h"

#include <cstring>

int tcVXCamera::SetCameraHardwareInfo(const TVXCameraHardware* apRecord, int* apSize)
{
    LogEntered("SetCameraHardwareInfo");
    if (apRecord == nullptr || apSize == nullptr || *apSize < 0) return VXRC_BAD_ARG;
    if (*apSize > kHardwareRecordBytes) *apSize = kHardwareRecordBytes;
    SendHardwareRecord(apRecord, *apSize);
    return VXRC_OK;
}

int tcVXCamera::SendHardwareRecord(const TVXCameraHardware* apRecord, int anBytes)
{
    tcRequestFrame lcFrame(kReqSetHardwareInfo, anBytes);
    lcFrame.PutBytes(0, apRecord, static_cast<size_t>(anBytes));
    return SendMessage(lcFrame.Data());
}

int tcVXCamera::GetNetworkConffig(tsNetworkConfig* apConfig)
{
    LogEntered("GetNetworkConffig");
    if (apConfig == nullptr) return VXRC_BAD_ARG;
    tsNetworkConfig lsConfig{};
    const int lnResult = AskCamera(*this, kReqGetNetworkConfig, kPendNetworkConfig, &lsConfig);
    if (lnResult == VXRC_OK) *apConfig = lsConfig;
    return lnResult;
}

int tcVXCamera::SetNetworkConfig(const tsNetworkConfig* apConfig)
{
    LogEntered("SetNetworkConfig");
    if (apConfig == nullptr) return VXRC_BAD_ARG;
    // The record's bytes as they are: its addresses are already in network byte order.
    tcRequestFrame lcFrame(kReqSetNetworkConfig, RequestBytes::kNetworkConfig);
    lcFrame.PutBytes(0, apConfig, sizeof *apConfig);
    // The send result: a record that never left must not be reported as sent.
    return SendMessage(lcFrame.Data());
}

int tcVXCamera::CameraReset()
{
    LogEntered("CameraReset");
    tcRequestFrame lcFrame(kReqCameraReset, 0);
    SendMessage(lcFrame.Data());
    return VXRC_OK;
}

int tcVXCamera::SendUserDefined(void* apFrame)
{
    LogEntered("SendUserDefined");
    if (apFrame == nullptr) return VXRC_BAD_ARG;
    // No camera takes a frame larger than its receive buffer.
    if (GetCamMsgLength(static_cast<const uint8_t*>(apFrame)) > kCamMaxPayloadBytes) return VXRC_BAD_SIZE;
    return SendMessage(static_cast<uint8_t*>(apFrame));
}
