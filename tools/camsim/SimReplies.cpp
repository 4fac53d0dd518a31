// SimReplies.cpp - reply payloads from the camera state, in the layouts the library reads.
#include "SimReplies.h"

#include "SimBlockLayout.h"
#include "SimMsgIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"

#include <initializer_list>

namespace
{

// A parameter reply holds the id at byte 0, a status word at byte 4 and the parameter's data from
// byte 8.
constexpr size_t kParameterStatusOffset = 4;
constexpr size_t kParameterDataOffset = 8;
constexpr size_t kSequenceBytes = sizeof(tsBinningSequence);
constexpr size_t kGainConfigBytes = sizeof(tsGainConfig);
constexpr size_t kGainsOffset = 8;
constexpr size_t kMaskHalfRowBytes = BinMaskHalfRow::kBytes;

// A reply of u32 words.
tsSimFrame Words(uint32_t anReplyId, std::initializer_list<uint32_t> acWords)
{
    // The payload is one word per value, written little-end first in the order given.
    tsSimFrame lcReply(anReplyId, acWords.size() * SimBlock::kWord);
    size_t lnOffset = 0;
    for (uint32_t lnWord : acWords)
    {
        lcReply.PutU32(lnOffset, lnWord);
        lnOffset += SimBlock::kWord;
    }
    return lcReply;
}

// For an id that was never set, the reply is 8 bytes with kSimParameterUnknownStatus at the status
// offset and no data. For a known id, the stored bytes follow at offset 8 and the status word is
// not written.
tsSimFrame ParameterReply(const tsSimState& arState, uint32_t anId)
{
    const auto lpFound = arState.Parameters.find(anId);
    const size_t lnDataBytes = lpFound == arState.Parameters.end() ? 0 : lpFound->second.size();
    tsSimFrame lcReply(kSimParameterReply, kParameterDataOffset + lnDataBytes);
    lcReply.PutU32(0, anId);
    if (lpFound == arState.Parameters.end())
        lcReply.PutS32(kParameterStatusOffset, kSimParameterUnknownStatus);
    else
        lcReply.PutBytes(kParameterDataOffset, lpFound->second.data(), lnDataBytes);
    return lcReply;
}

template <size_t N>
void PutS32Array(tsSimFrame& arReply, size_t anOffset, const std::array<int32_t, N>& arValues)
{
    for (size_t i = 0; i < N; ++i)
        arReply.PutS32(anOffset + i * SimBlock::kWord, arValues[i]);
}

tsSimFrame RegionReply(const tsSimRegionBlock& arRegion)
{
    // Mode and count are single bytes at 0 and 1. The four signed arrays follow at the SimBlock
    // offsets, and every slot is written whatever the count says.
    tsSimFrame lcReply(kSimAreaExReply, RegionBlock::kBytes);
    lcReply.PutU8(0, arRegion.Mode);
    lcReply.PutU8(1, arRegion.Count);
    PutS32Array(lcReply, SimBlock::kRegionStartColsOffset, arRegion.StartCols);
    PutS32Array(lcReply, SimBlock::kRegionStartRowsOffset, arRegion.StartRows);
    PutS32Array(lcReply, SimBlock::kRegionColsOffset, arRegion.Cols);
    PutS32Array(lcReply, SimBlock::kRegionRowsOffset, arRegion.Rows);
    return lcReply;
}

tsSimFrame SequenceReply(const tsSimBinningSequence& arSequence)
{
    // The vertical entries start at byte 0 and the horizontal ones at their SimBlock offset. The
    // count goes in as a u16.
    tsSimFrame lcReply(kSimBinningSequenceReply, kSequenceBytes);
    lcReply.PutBytes(0, arSequence.Vertical.data(), kSimSequenceEntries);
    lcReply.PutBytes(SimBlock::kSequenceHorizontalOffset, arSequence.Horizontal.data(), kSimSequenceEntries);
    lcReply.PutU16(SimBlock::kSequenceCountOffset, arSequence.Count);
    return lcReply;
}

tsSimFrame GainReply(const tsSimGainConfig& arGain)
{
    // The count is word 0 and the current index is word 1. Every one of the kSimGainSlots gains
    // follows as a float from byte 8, including slots beyond Count.
    tsSimFrame lcReply(kSimGainConfigReply, kGainConfigBytes);
    lcReply.PutU32(0, arGain.Count);
    lcReply.PutU32(SimBlock::kWord, arGain.CurrentIndex);
    for (size_t i = 0; i < kSimGainSlots; ++i)
        lcReply.PutF32(kGainsOffset + i * SimBlock::kWord, arGain.Gains[i]);
    return lcReply;
}

// The codes of one set, as many as the set carries; an index beyond the sets gets no codes.
tsSimFrame BinSetReply(uint32_t anReplyId, const std::array<tsSimBinSet, kSimBinSetCount>& arSets,
                       uint32_t anIndex)
{
    // An out-of-range index gets a reply with the same id and an empty payload.
    if (anIndex >= kSimBinSetCount) return tsSimFrame(anReplyId, 0);
    const tsSimBinSet& lrSet = arSets[anIndex];
    // The payload is exactly CodeCount bytes, so its length tells the library how many codes the
    // set holds.
    tsSimFrame lcReply(anReplyId, lrSet.CodeCount);
    lcReply.PutBytes(0, lrSet.Codes.data(), lrSet.CodeCount);
    return lcReply;
}

tsSimFrame MaskReply(const tsSimState& arState, uint16_t anRow, uint16_t anHalf)
{
    tsSimFrame lcReply(kSimBinMaskReply, kMaskHalfRowBytes);
    const auto lpRow = arState.MaskRows.find(anRow);
    // Mask data is copied only for a row that was stored and a half that is one of the two known
    // values. (anHalf - kMaskFirstHalf) picks byte 0 or kSimMaskHalfBytes within the row. Row,
    // half and value are written either way, so the reply echoes the request.
    if (lpRow != arState.MaskRows.end() && (anHalf == SimBlock::kMaskFirstHalf || anHalf == SimBlock::kMaskSecondHalf))
        lcReply.PutBytes(0, lpRow->second.data() + (anHalf - SimBlock::kMaskFirstHalf) * kSimMaskHalfBytes,
                         kSimMaskHalfBytes);
    lcReply.PutU16(SimBlock::kMaskRowOffset, anRow);
    lcReply.PutU16(SimBlock::kMaskHalfOffset, anHalf);
    lcReply.PutU16(SimBlock::kMaskValueOffset, arState.MaskValue);
    return lcReply;
}

tsSimFrame Bytes(uint32_t anReplyId, const uint8_t* apData, size_t anBytes)
{
    tsSimFrame lcReply(anReplyId, anBytes);
    lcReply.PutBytes(0, apData, anBytes);
    return lcReply;
}
} // namespace

// The payload is read at fixed offsets without length checks. This depends on
// IsSimRequestShapeValid having accepted the request, which fixes the size for each id handled
// here.
bool BuildSimReply(const tsSimState& arState, uint32_t anMsgId, const uint8_t* apPayload,
                   size_t anPayloadBytes, tsSimFrame& arReply)
{
    (void)anPayloadBytes; // the shape check has already fixed it for every id below
    switch (anMsgId)
    {
    // Both exposure getters answer with ExposureMs, which either exposure setter sets to the raw
    // word it received.
    case kSimGetExposureEx:
    case kSimGetExposure:
        arReply = Words(kSimExposureReply, {arState.ExposureMs});
        break;
    case kSimGetParameter:
        arReply = ParameterReply(arState, GetU32LE(apPayload));
        break;
    case kSimGetSimpleBinning:
        // Float fields travel as their IEEE bit patterns, converted by SimFloatBits.
        arReply = Words(kSimSimpleBinningReply,
                        {arState.SimpleBinning.A, arState.SimpleBinning.B,
                         SimFloatBits(arState.SimpleBinning.C), SimFloatBits(arState.SimpleBinning.D)});
        break;
    case kSimGetAutoTriggerReArm:
        arReply = Words(kSimAutoTriggerReArmReply, {arState.AutoTriggerReArm});
        break;
    case kSimGetAreaEx:
        arReply = RegionReply(arState.Region);
        break;
    case kSimCisCalibrationState:
        arReply = Words(kSimCisStateReply, {arState.CisState});
        break;
    case kSimGetBinningSequence:
        arReply = SequenceReply(arState.BinningSequence);
        break;
    case kSimGetGainConfig:
        arReply = GainReply(arState.Gain);
        break;
    case kSimGetPid:
        arReply = Words(kSimPidReply, {SimFloatBits(arState.Pid.P), SimFloatBits(arState.Pid.I),
                                       SimFloatBits(arState.Pid.D)});
        break;
    case kSimGetControlFlags:
        arReply = Words(kSimControlFlagsReply, {arState.ControlFlag0, arState.ControlFlag1});
        break;
    case kSimGetCooling:
        arReply = Words(kSimCoolingReply, {arState.CoolingOn});
        break;
    case kSimGetBinParam:
        // The payload's single word is the set index; BinSetReply answers with no codes when it is
        // out of range.
        arReply = BinSetReply(kSimBinParamReply, arState.VerticalBinSets, GetU32LE(apPayload));
        break;
    case kSimGetHorBinParam:
        arReply = BinSetReply(kSimHorBinParamReply, arState.HorizontalBinSets, GetU32LE(apPayload));
        break;
    case kSimGetHardwareInfo:
        arReply = Bytes(kSimHardwareReply, arState.Hardware.data(), arState.Hardware.size());
        break;
    // This setter's state change is made by ApplySimSetter; here it only gets an empty
    // acknowledgement.
    case kSimSetCcdOffset:
        arReply = tsSimFrame(kSimOffsetAck, 0);
        break;
    case kSimGetReadoutNoise:
        arReply = Words(kSimReadoutNoiseReply, {arState.ReadoutNoise[0], arState.ReadoutNoise[1]});
        break;
    case kSimGetNetworkConfig:
        arReply = Bytes(kSimNetworkConfigReply, arState.Network.data(), arState.Network.size());
        break;
    case kSimGetBinMaskParam:
        // The mask request carries the row as a u16 at byte 0 and the half at byte 2.
        arReply = MaskReply(arState, GetU16LE(apPayload, 0), GetU16LE(apPayload, 2));
        break;
    case kSimGetShutterParams:
        arReply = Words(kSimShutterReply,
                        {arState.Shutter.OpenMs, arState.Shutter.CloseMs, arState.Shutter.ActiveHigh});
        break;
    case kSimGetImageIntervals:
        arReply = Words(kSimImageIntervalsReply, {arState.ImageIntervals[0], arState.ImageIntervals[1],
                                                  arState.ImageIntervals[2], arState.ImageIntervals[3]});
        break;
    case kSimGetTargetTemp:
        // The signed tenths go out as their two's-complement bits. For example, -200 is sent as
        // 0xFFFFFF38.
        arReply = Words(kSimTargetTempReply, {static_cast<uint32_t>(arState.TargetTempTenths)});
        break;
    case kSimGetMirroring:
        arReply = Words(kSimMirroringReply, {arState.MirrorHorizontal, arState.MirrorVertical});
        break;
    case kSimGetTimingData:
        arReply = Bytes(kSimTimingDataReply, arState.TimingData.data(), arState.TimingData.size());
        break;
    case kSimGetGpio:
        arReply = Words(kSimGpioReply, {SimGpioStateMask(arState.Gpio)});
        break;
    case kSimGetTrigger:
        arReply = Words(kSimTriggerReply, {arState.TriggerPin});
        break;
    case kSimGetTriggerMode:
        arReply = Words(kSimTriggerModeReply, {arState.TriggerMode.Mode, arState.TriggerMode.DelayMs,
                                               arState.TriggerMode.Polarity});
        break;
    // Setters, image reads, loopback, register reads and unknown ids get no plain reply.
    default:
        return false;
    }
    return true;
}
