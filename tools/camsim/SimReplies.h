// SimReplies.h - the reply the camera sends to each request that asks for one.
#pragma once

#include "SimFrame.h"
#include "SimState.h"

#include <cstddef>
#include <cstdint>

// Status of a parameter reply for a parameter that was never set.
constexpr int32_t kSimParameterUnknownStatus = 1;

// Builds the reply to a request whose payload has the size its id calls for. Returns false for
// requests that get no plain reply (setters, image reads, loopback, unknown ids) and for register
// reads, which the sensor answers (SimSensor.h).
bool BuildSimReply(const tsSimState& arState, uint32_t anMsgId, const uint8_t* apPayload,
                   size_t anPayloadBytes, tsSimFrame& arReply);
