// CannedReplies.h - a LoopCamera that answers like a camera: the hardware record, and a reply of
// the right id and size (zero-filled, or echoing where the reply echoes) to every request that
// waits for one.
#pragma once

#include "LoopCamera.h"

#include <map>

// Answers each request that waits for a reply; other requests get nothing back.
tcLoopCamera::tfResponder CannedResponder(const TVXCameraHardware& arSensor);

// Initializes the camera with the sensor record, then clears what it wrote.
// False when Initialize failed.
bool InitializeWithSensor(tcLoopCamera& arCamera, const TVXCameraHardware& arSensor);

// A responder that answers one request id with fixed frames, and everything else as CannedResponder.
tcLoopCamera::tfResponder OverrideResponder(const TVXCameraHardware& arSensor,
                                            std::map<uint32_t, std::vector<tmBytes>> acReplies);
