// CommandTable.h - every camera operation with the request frames it must send, byte for byte.
// The rows name only the camera interface and the sensor record, not a transport, so the same
// table can run against any camera that answers requests.
#pragma once

#include "FrameBytes.h"
#include "camera/VXCamera.h"

#include <functional>
#include <string>
#include <vector>

struct tsExpectedFrame
{
    uint32_t Id;
    tmBytes Payload;
};

struct tsCommandRow
{
    std::string Name;
    std::function<int(tcVXCamera&)> Invoke;
    std::vector<tsExpectedFrame> Frames; // in the order sent
    int Result;                          // against a camera that answers every request
};

// Rows for a camera initialized with this sensor record; its stored area is the full sensor.
std::vector<tsCommandRow> CommandRequestRows(const TVXCameraHardware& arSensor);
