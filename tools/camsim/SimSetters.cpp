// SimSetters.cpp - request payloads into the camera state.
#include "SimSetters.h"

#include "SimBlockLayout.h"
#include "SimFrame.h"
#include "SimMsgIds.h"
#include "SimRequestShape.h"
#include "frame/ByteOrder.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kHalfWord = 2;

// Bin-set block layout.
constexpr size_t kBinSetIndexOffset = 0;
// In the bin-set block, the set index is a u32 at byte 0, the code count a u16 at byte 6, and the
// codes start at byte 8.
constexpr size_t kBinSetCountOffset = 6;
constexpr size_t kBinSetCodesOffset = 8;

// WriteDAC layout.
constexpr size_t kDacValueOffset = 0;
// In the DAC request, the value is a u16 at byte 0 and the channel is the byte at offset 2.
constexpr size_t kDacChannelOffset = 2;

constexpr uint32_t kCisCalibrate = 0;
constexpr uint32_t kCisLoad = 1;
constexpr uint32_t kCisClear = 2;
// Calibrate and load both give state 1 and clear gives this state. Any other command leaves the
// state unchanged.
constexpr uint32_t kCisStateCleared = 2; // the state a camera reports after a clear

// This returns the anIndex-th little-endian u32 of the payload.
uint32_t Word(const uint8_t* apPayload, size_t anIndex)
{
    return GetU32LE(apPayload, anIndex * SimBlock::kWord);
}

// This returns the anIndex-th little-endian u16 of the payload.
uint16_t Half(const uint8_t* apPayload, size_t anIndex)
{
    return GetU16LE(apPayload, anIndex * kHalfWord);
}

template <size_t N>
void ReadS32Array(std::array<int32_t, N>& arOut, const uint8_t* apPayload, size_t anOffset)
{
    for (size_t i = 0; i < N; ++i)
        arOut[i] = static_cast<int32_t>(GetU32LE(apPayload, anOffset + i * SimBlock::kWord));
}

// The values are stored as sent, with no bounds. MakeSimRegionShape caps the count and cuts the
// bands to the sensor when a read uses them.
void StoreRegion(tsSimRegionBlock& arRegion, const uint8_t* apPayload)
{
    arRegion.Mode = apPayload[SimBlock::kRegionModeOffset];
    arRegion.Count = apPayload[SimBlock::kRegionCountOffset];
    ReadS32Array(arRegion.StartCols, apPayload, SimBlock::kRegionStartColsOffset);
    ReadS32Array(arRegion.StartRows, apPayload, SimBlock::kRegionStartRowsOffset);
    ReadS32Array(arRegion.Cols, apPayload, SimBlock::kRegionColsOffset);
    ReadS32Array(arRegion.Rows, apPayload, SimBlock::kRegionRowsOffset);
}

void StoreBinSet(std::array<tsSimBinSet, kSimBinSetCount>& arSets, const uint8_t* apPayload)
{
    const uint32_t lnIndex = GetU32LE(apPayload, kBinSetIndexOffset);
    if (lnIndex >= kSimBinSetCount) return; // no such set; the camera ignores it
    tsSimBinSet& lrSet = arSets[lnIndex];
    // A count above kSimBinCodeBytes keeps only kSimBinCodeBytes codes. Zero-filling first clears
    // any codes left from a longer earlier set.
    lrSet.CodeCount =
        static_cast<uint16_t>(std::min<size_t>(GetU16LE(apPayload, kBinSetCountOffset), kSimBinCodeBytes));
    lrSet.Codes.fill(0);
    std::memcpy(lrSet.Codes.data(), apPayload + kBinSetCodesOffset, lrSet.CodeCount);
}

void StoreMaskHalf(tsSimState& arState, const uint8_t* apPayload)
{
    const uint16_t lnRow = GetU16LE(apPayload, SimBlock::kMaskRowOffset);
    const uint16_t lnHalf = GetU16LE(apPayload, SimBlock::kMaskHalfOffset);
    // A row past the sensor or an unknown half is ignored entirely, and MaskValue is left
    // unchanged as well.
    if (lnRow >= SimSensorRows(arState) || (lnHalf != SimBlock::kMaskFirstHalf && lnHalf != SimBlock::kMaskSecondHalf)) return;
    auto& lrRow = arState.MaskRows[lnRow];
    // The half's bytes come from the start of the payload and go to byte 0 or kSimMaskHalfBytes of
    // the row. The other half of the row is left as it was.
    std::memcpy(lrRow.data() + (lnHalf - SimBlock::kMaskFirstHalf) * kSimMaskHalfBytes, apPayload, kSimMaskHalfBytes);
    arState.MaskValue = GetU16LE(apPayload, SimBlock::kMaskValueOffset);
}

void StoreSequence(tsSimBinningSequence& arSequence, const uint8_t* apPayload)
{
    std::memcpy(arSequence.Vertical.data(), apPayload + SimBlock::kSequenceVerticalOffset, kSimSequenceEntries);
    std::memcpy(arSequence.Horizontal.data(), apPayload + SimBlock::kSequenceHorizontalOffset, kSimSequenceEntries);
    arSequence.Count = GetU16LE(apPayload, SimBlock::kSequenceCountOffset);
}

void StoreCisCalibration(tsSimState& arState, uint32_t anCommand)
{
    if (anCommand == kCisCalibrate || anCommand == kCisLoad) arState.CisState = 1;
    if (anCommand == kCisClear) arState.CisState = kCisStateCleared;
}

} // namespace

// Payloads are read at fixed offsets; IsSimRequestShapeValid must have accepted the request first.
// Ids this function does not store return false.
bool ApplySimSetter(tsSimState& arState, uint32_t anMsgId, const uint8_t* apPayload, size_t anPayloadBytes)
{
    switch (anMsgId)
    {
    case kSimSetExposureEx:
    case kSimSetExposure:
        arState.ExposureMs = Word(apPayload, 0);
        // ExposureMs keeps the raw word from either request. ExposureUs takes the word as-is for
        // the Ex request, and multiplies it by kSimUsPerMs otherwise. For example, a plain 5
        // stores 5 × kSimUsPerMs.
        arState.ExposureUs = anMsgId == kSimSetExposureEx ? Word(apPayload, 0) : Word(apPayload, 0) * kSimUsPerMs;
        break;
    case kSimSetParameter:
        // The data after the 4-byte id replaces whatever was stored for that id. Its length is
        // whatever the shape check allowed, from 1 to kSimParameterMaxDataBytes.
        arState.Parameters[Word(apPayload, 0)].assign(apPayload + kSimParameterIdBytes,
                                                      apPayload + anPayloadBytes);
        break;
    case kSimSetSimpleBinning:
        arState.SimpleBinning = {Word(apPayload, 0), Word(apPayload, 1), SimBitsFloat(Word(apPayload, 2)),
                                 SimBitsFloat(Word(apPayload, 3))};
        break;
    case kSimSetAutoTriggerReArm:
        arState.AutoTriggerReArm = Word(apPayload, 0);
        break;
    case kSimSetAreaEx:
        StoreRegion(arState.Region, apPayload);
        break;
    case kSimSetRecording:
        std::memcpy(arState.Recording.data(), apPayload, kSimRecordingBytes);
        break;
    case kSimCisSetShutterMode:
        arState.CisShutterMode = Word(apPayload, 0);
        break;
    case kSimCisSelectChannel:
        arState.CisChannel = Word(apPayload, 0);
        break;
    case kSimCisCalibration:
        StoreCisCalibration(arState, Word(apPayload, 0));
        break;
    case kSimSetCooling:
        arState.CoolingOn = Word(apPayload, 0);
        break;
    // These are accepted and return true but change no state.
    case kSimCameraReset:
    case kSimClearCcd:
        break; // nothing to remember
    case kSimSetCcdArea:
        arState.StoredArea =
            tsSimArea{Half(apPayload, 0), Half(apPayload, 1), Half(apPayload, 2), Half(apPayload, 3)};
        // The area is the camera's one region of interest.
        SetSimSingleRegion(arState.Region, arState.StoredArea);
        break;
    case kSimSetBinParam:
        StoreBinSet(arState.VerticalBinSets, apPayload);
        break;
    case kSimSetHorBinParam:
        StoreBinSet(arState.HorizontalBinSets, apPayload);
        break;
    case kSimWriteDac:
        arState.DacValues[apPayload[kDacChannelOffset]] = GetU16LE(apPayload, kDacValueOffset);
        break;
    case kSimSetGain:
        // A camera ignores an index outside its list.
        if (Word(apPayload, 0) < std::min<uint32_t>(arState.Gain.Count, kSimGainSlots))
            arState.Gain.CurrentIndex = Word(apPayload, 0);
        break;
    case kSimSetPid:
        arState.Pid = {SimBitsFloat(Word(apPayload, 0)), SimBitsFloat(Word(apPayload, 1)),
                       SimBitsFloat(Word(apPayload, 2))};
        break;
    case kSimSetControlFlags:
        arState.ControlFlag0 = Word(apPayload, 0);
        arState.ControlFlag1 = Word(apPayload, 1);
        break;
    case kSimSetHardwareInfo:
        // A short record overwrites only its leading bytes; the rest of the stored record keeps
        // its earlier contents.
        std::memcpy(arState.Hardware.data(), apPayload, std::min(anPayloadBytes, kSimHardwareBytes));
        break;
    case kSimSetNetworkConfig:
        std::memcpy(arState.Network.data(), apPayload, kSimNetworkRecordBytes);
        break;
    case kSimSetBinMaskParam:
        StoreMaskHalf(arState, apPayload);
        break;
    case kSimSetShutterParams:
        arState.Shutter = {Word(apPayload, 0), Word(apPayload, 1), Word(apPayload, 2)};
        break;
    case kSimEnableFan:
        arState.FanOn = Word(apPayload, 0);
        break;
    case kSimSetShearingParams:
        for (size_t i = 0; i < kSimShearingWords; ++i)
            arState.Shearing[i] = Word(apPayload, i);
        break;
    case kSimSetImageInterval:
        // Only the first interval is set, and never below ShortestIntervalMs. For example, with a
        // shortest interval of 10, a request of 3 stores 10.
        arState.ImageIntervals[0] = std::max(Word(apPayload, 0), arState.ShortestIntervalMs);
        break;
    case kSimSetTargetTemp:
        // The word is taken back as signed tenths, so 0xFFFFFF38 stores -200.
        arState.TargetTempTenths = static_cast<int32_t>(Word(apPayload, 0));
        break;
    case kSimSetBinningSequence:
        StoreSequence(arState.BinningSequence, apPayload);
        break;
    case kSimSetMirroring:
        arState.MirrorHorizontal = Word(apPayload, 0);
        arState.MirrorVertical = Word(apPayload, 1);
        break;
    case kSimSetShutterOverride:
        arState.ShutterOverride = {{Word(apPayload, 0), Word(apPayload, 1)}};
        break;
    case kSimSetTimingData:
        arState.TimingData.assign(apPayload, apPayload + kSimTimingDataBytes);
        break;
    case kSimSetGpio:
        SetSimGpioMode(arState.Gpio, Word(apPayload, 0), Word(apPayload, 1));
        break;
    case kSimSetTrigger:
        arState.TriggerPin = Word(apPayload, 0);
        break;
    case kSimSetTestPattern:
        arState.TestPattern = Word(apPayload, 0);
        // Word 0 is the pattern number. Its parameters follow as u16 values from byte 4, two bytes
        // apart.
        for (size_t i = 0; i < kSimTestPatternParams; ++i)
            arState.TestPatternParams[i] = GetU16LE(apPayload, SimBlock::kWord + i * kHalfWord);
        break;
    case kSimSetTriggerMode:
        arState.TriggerMode = {Word(apPayload, 0), Word(apPayload, 1), Word(apPayload, 2)};
        break;
    case kSimSetCcdOffset:
        // BuildSimReply sends this request's empty acknowledgement; the offset and zero-mean
        // values are stored here.
        arState.Offset = Half(apPayload, 0);
        arState.OffsetZeroMean = Half(apPayload, 1);
        break;
    default:
        return false;
    }
    return true;
}
