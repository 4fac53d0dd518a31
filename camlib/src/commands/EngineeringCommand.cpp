// EngineeringCommand.cpp - the engineering sub-commands: each maps one record onto one operation.
#include "camera/VXCamera.h"

#include "logging/Log.h"

#include <cstdint>

namespace
{
// Records of the sub-commands, as callers lay them out.
struct tsRegisterRecord
{
    // Both register sub-commands use this record: a read fills Value, a write sends it.
    int32_t Address;
    int32_t Value;
};
struct tsDacRecord
{
    int32_t Channel;
    int32_t Value;
    // The trailing byte pads the DAC record out to 12 bytes.
    uint8_t Flag;
};
struct tsPidRecord
{
    float P;
    float I;
    float D;
};
// These asserts pin the layouts that callers fill byte for byte.
static_assert(sizeof(tsRegisterRecord) == 8, "register record: two ints");
static_assert(sizeof(tsDacRecord) == 12, "DAC record: int, int, byte");
static_assert(sizeof(tsPidRecord) == 12, "PID record: three floats");
} // namespace

// anCommand decides which record type apRecord is taken as, so the caller must pass the record
// that matches; nothing checks this beyond the null test.
int tcVXCamera::EngineeringCommand(int anCommand, void* apRecord)
{
    LogEntered("EngineeringCommand");
    if (apRecord == nullptr) return VXRC_BAD_ARG;
    switch (anCommand)
    {
    case ENGCMD_READ32:
    {
        tsRegisterRecord* lpRecord = static_cast<tsRegisterRecord*>(apRecord);
        int lnValue = 0;
        const int lnResult = Read32Data(lpRecord->Address, &lnValue);
        // The record's Value is changed only when the read succeeds.
        if (lnResult == VXRC_OK) lpRecord->Value = lnValue;
        return lnResult;
    }
    case ENGCMD_WRITE32:
    {
        const tsRegisterRecord* lpRecord = static_cast<const tsRegisterRecord*>(apRecord);
        return Write32Data(lpRecord->Address, lpRecord->Value);
    }
    case ENGCMD_SETDAC:
    {
        const tsDacRecord* lpRecord = static_cast<const tsDacRecord*>(apRecord);
        return WriteDAC(lpRecord->Channel, lpRecord->Value, lpRecord->Flag);
    }
    case ENGCMD_LOOPBACK:
        return SendLoopbackData(static_cast<tsLoopbackTest*>(apRecord));
    case ENGCMD_SETHWPARAMS:
        // The send result (unlike VXSetCameraHardwareInfo): the factory page must not report a
        // record as written that never left.
        LogEntered("SetCameraHardwareInfo");
        // The full record size is always sent, with no caller-given size to clamp.
        return SendHardwareRecord(static_cast<const TVXCameraHardware*>(apRecord), kHardwareRecordBytes);
    case ENGCMD_SETPID:
    {
        const tsPidRecord* lpRecord = static_cast<const tsPidRecord*>(apRecord);
        return SetPID(lpRecord->P, lpRecord->I, lpRecord->D);
    }
    case ENGCMD_GETPID:
    {
        tsPidRecord* lpRecord = static_cast<tsPidRecord*>(apRecord);
        // The camera's gains are written straight into the caller's record fields.
        return GetPID(&lpRecord->P, &lpRecord->I, &lpRecord->D);
    }
    case ENGCMD_SETFLAGS:
        return SetControlFlags(static_cast<const unsigned char*>(apRecord));
    default:
        // An unknown sub-command sends nothing.
        return VXRC_BAD_ARG;
    }
}
