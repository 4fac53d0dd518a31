// SimRequestShape.cpp - the payload size of every request id the camera knows.
#include "SimRequestShape.h"

#include "SimMsgIds.h"
#include "frame/ByteOrder.h"

namespace
{
// This pairs one request id with the exact payload size it must have.
struct tsFixedShape
{
    uint32_t MsgId;
    uint16_t PayloadBytes;
};

// These are the sizes in bytes of one to four u32 words.
constexpr uint16_t kU32 = 4;
constexpr uint16_t kTwoU32 = 8;
constexpr uint16_t kThreeU32 = 12;
constexpr uint16_t kFourU32 = 16;
constexpr uint16_t kAreaReadBytes = RequestBytes::kReadArea;
constexpr uint16_t kBinnedReadBytes = RequestBytes::kReadBinned;
constexpr uint16_t kMaskBinnedReadBytes = RequestBytes::kReadMaskBinned;
constexpr uint16_t kRegionBlockBytes = RegionBlock::kBytes;
constexpr uint16_t kRecordingBytes = sizeof(tsRecordingParams);
constexpr uint16_t kBinSetBlockBytes = BinSetBlock::kBytes;
constexpr uint16_t kNetworkRequestBytes = RequestBytes::kNetworkConfig;
constexpr uint16_t kBinMaskHalfRowBytes = BinMaskHalfRow::kBytes;
constexpr uint16_t kBinningSequenceBytes = sizeof(tsBinningSequence);
constexpr uint16_t kTimingDataBytes = VX_TIMING_DATA_BYTES;
constexpr uint16_t kTestPatternBytes = TestPatternBlock::kBytes;
// The loopback header holds the data length as a u16 at byte 2.
constexpr size_t kLoopbackDataLengthOffset = 2;

// Every listed id must arrive with exactly this payload size; getters that take no argument are
// listed with 0. The table is searched in order, so the first entry for an id decides.
constexpr tsFixedShape kFixedShapes[] = {
    {kSimSetExposureEx, kU32},
    {kSimSetSimpleBinning, kFourU32},
    {kSimSetAutoTriggerReArm, kU32},
    {kSimSetAreaEx, kRegionBlockBytes},
    {kSimSetRecording, kRecordingBytes},
    {kSimCisSetShutterMode, kU32},
    {kSimCisSelectChannel, kU32},
    {kSimCisCalibration, kU32},
    {kSimSetExposure, kU32},
    {kSimSetCooling, kU32},
    {kSimCameraReset, 0},
    {kSimClearCcd, kU32},
    {kSimSetCcdArea, kThreeU32},
    {kSimSetBinParam, kBinSetBlockBytes},
    {kSimWrite32Data, kTwoU32},
    {kSimWriteDac, kU32},
    {kSimSetGain, kU32},
    {kSimSetPid, kThreeU32},
    {kSimSetControlFlags, kTwoU32},
    {kSimSetNetworkConfig, kNetworkRequestBytes},
    {kSimSetBinMaskParam, kBinMaskHalfRowBytes},
    {kSimSetShutterParams, kThreeU32},
    {kSimEnableFan, kU32},
    {kSimSetShearingParams, kFourU32},
    {kSimSetImageInterval, kU32},
    {kSimAbortRead, 0},
    {kSimSetTargetTemp, kU32},
    {kSimSetHorBinParam, kBinSetBlockBytes},
    {kSimSetBinningSequence, kBinningSequenceBytes},
    {kSimSetMirroring, kTwoU32},
    {kSimSetShutterOverride, kTwoU32},
    {kSimSetTimingData, kTimingDataBytes},
    {kSimSetGpio, kTwoU32},
    {kSimSetTrigger, kU32},
    {kSimSetTestPattern, kTestPatternBytes},
    {kSimEnableNoOps, kTwoU32},
    {kSimSetTriggerMode, kThreeU32},
    {kSimGetExposureEx, 0},
    {kSimGetParameter, kU32},
    {kSimGetSimpleBinning, 0},
    {kSimGetAutoTriggerReArm, 0},
    {kSimGetAreaEx, 0},
    {kSimCisCalibrationState, 0},
    {kSimGetBinningSequence, 0},
    {kSimGetGainConfig, 0},
    {kSimGetPid, 0},
    {kSimGetControlFlags, 0},
    {kSimGetExposure, 0},
    {kSimGetCooling, 0},
    {kSimGetBinParam, kU32},
    {kSimGetHardwareInfo, 0},
    {kSimReadCcdArea, kAreaReadBytes},
    {kSimReadCcdBinned, kBinnedReadBytes},
    {kSimRead32Data, kU32},
    {kSimSetCcdOffset, kU32},
    {kSimGetReadoutNoise, 0},
    {kSimGetNetworkConfig, 0},
    {kSimGetBinMaskParam, kU32},
    {kSimReadCcdMaskBinned, kMaskBinnedReadBytes},
    {kSimGetShutterParams, 0},
    {kSimGetImageIntervals, 0},
    {kSimGetTargetTemp, 0},
    {kSimGetMirroring, 0},
    {kSimGetTimingData, 0},
    {kSimGetGpio, 0},
    {kSimGetTrigger, 0},
    {kSimGetHorBinParam, kU32},
    {kSimGetTriggerMode, 0},
};
} // namespace

bool IsSimRequestShapeValid(uint32_t anMsgId, const uint8_t* apPayload, size_t anPayloadBytes)
{
    switch (anMsgId)
    {
    // Set-parameter needs its 4-byte id plus 1 to kSimParameterMaxDataBytes bytes of data. A
    // payload of exactly 4 bytes, an id with no data, is refused.
    case kSimSetParameter:
        return anPayloadBytes > kSimParameterIdBytes &&
               anPayloadBytes <= kSimParameterIdBytes + kSimParameterMaxDataBytes;
    case kSimSetHardwareInfo:
        // A hardware record may be sent partly, from one byte up to the whole record.
        return anPayloadBytes >= 1 && anPayloadBytes <= kSimHardwareRecordBytes;
    case kSimLoopback:
    {
        // The header must be present before its length field can be read.
        if (anPayloadBytes < kSimLoopbackHeaderBytes) return false;
        const size_t lnDataBytes = GetU16LE(apPayload, kLoopbackDataLengthOffset);
        // The declared length must be within the limit and must match the bytes that actually
        // came. For example, a declared length of 10 needs a payload of exactly
        // kSimLoopbackHeaderBytes + 10.
        return lnDataBytes <= kSimLoopbackMaxDataBytes &&
               anPayloadBytes == kSimLoopbackHeaderBytes + lnDataBytes;
    }
    default:
        break;
    }
    // Only the three variable-length ids above bypass the table; every other id is looked up in
    // it.
    for (const tsFixedShape& lrShape : kFixedShapes)
        if (lrShape.MsgId == anMsgId) return anPayloadBytes == lrShape.PayloadBytes;
    // An id that is in neither place is accepted with any payload size.
    return true;
}
