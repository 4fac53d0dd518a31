// SimRequestShape.h - whether a request frame's payload has the size its id calls for.
#pragma once

#include "commands/WireBlocks.h"

#include <cstddef>
#include <cstdint>

// Bounds of the variable-length requests.
constexpr size_t kSimParameterIdBytes = 4;
constexpr size_t kSimParameterMaxDataBytes = VX_PARAMETER_MAX_BYTES;
constexpr size_t kSimHardwareRecordBytes = sizeof(TVXCameraHardware);
constexpr size_t kSimLoopbackHeaderBytes = LoopbackBlock::kHeadBytes;
constexpr size_t kSimLoopbackMaxDataBytes = VX_LOOPBACK_MAX_DATA;

// True when the payload size fits the request id. Ids the camera does not know (user-defined ones
// included) take any payload.
bool IsSimRequestShapeValid(uint32_t anMsgId, const uint8_t* apPayload, size_t anPayloadBytes);
