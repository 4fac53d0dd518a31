// SimSetters.h - what the camera stores for each request that sets something.
#pragma once

#include "SimState.h"

#include <cstddef>
#include <cstdint>

// Stores what the request sets. The payload has the size its id calls for (IsSimRequestShapeValid).
// Returns false for ids that set nothing here (register writes go to the sensor, SimSensor.h).
bool ApplySimSetter(tsSimState& arState, uint32_t anMsgId, const uint8_t* apPayload, size_t anPayloadBytes);
