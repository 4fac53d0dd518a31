// SimRequestShape.h - whether a request frame's payload has the size its id calls for.
#pragma once

#include <cstddef>
#include <cstdint>

// Bounds of the variable-length requests.
constexpr size_t kSimParameterIdBytes = 4;
constexpr size_t kSimParameterMaxDataBytes = 2048;
constexpr size_t kSimHardwareRecordBytes = 100;
constexpr size_t kSimLoopbackHeaderBytes = 12;
constexpr size_t kSimLoopbackMaxDataBytes = 1024;

// True when the payload size fits the request id. Ids the camera does not know (user-defined ones
// included) take any payload.
bool IsSimRequestShapeValid(uint32_t anMsgId, const uint8_t* apPayload, size_t anPayloadBytes);
