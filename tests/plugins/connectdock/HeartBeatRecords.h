// HeartBeatRecords.h - heartbeat and hardware records for the connection dock's heartbeat tests.
#pragma once

#include "vxtypes.h"

#include <QVarLengthArray>

#include <cstring>

// The points of one heartbeat plot, as the dock hands them out.
typedef QVarLengthArray<double, 256> tmPoints;

inline tsHeartBeatData MakeHeartBeat(int16_t anBoardTenths, int16_t anCcdTenths, float arCooling)
{
    tsHeartBeatData lsData{};
    lsData.boardTemp = anBoardTenths;
    lsData.CCDTemp = anCcdTenths;
    lsData.coolingUsed = arCooling;
    return lsData;
}

// The model's bytes are copied as given, up to the field's 16 bytes (no NUL when they fill it).
inline TVXCameraHardware MakeHardware(const char* acModel, uint16_t anSerial)
{
    TVXCameraHardware lsHardware{};
    std::memcpy(lsHardware.ModelNumber, acModel, strnlen(acModel, sizeof(lsHardware.ModelNumber)));
    lsHardware.SerialNumber = anSerial;
    return lsHardware;
}
