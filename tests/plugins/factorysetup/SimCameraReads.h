// SimCameraReads.h - what the simulated camera holds, read back as the tests compare it: the hardware
// record as the library's record type, the timing block as bytes.
#pragma once

#include "SimCamera.h"
#include "vxtypes.h"

#include <QByteArray>

#include <cstring>
#include <vector>

inline TVXCameraHardware SimHardware(const tcSimCamera& arCamera)
{
    TVXCameraHardware lsRecord;
    const tsSimState lsState = arCamera.State();
    std::memcpy(&lsRecord, lsState.Hardware.data(), sizeof lsRecord);
    return lsRecord;
}

inline QByteArray SimTiming(const tcSimCamera& arCamera)
{
    const std::vector<uint8_t> lcData = arCamera.State().TimingData;
    return QByteArray(reinterpret_cast<const char*>(lcData.data()), int(lcData.size()));
}
