// SimState.h - everything a simulated camera remembers: its hardware record, what the setters
// stored (the getters echo it back), and the settings of its own behaviour (heartbeat and frame
// periods, heartbeat readings, image format code).
#pragma once

#include "SimCameraConfig.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

constexpr size_t kSimBinSetCount = 8;
constexpr size_t kSimBinCodeBytes = 2048; // one code per sensor row or column
constexpr size_t kSimSequenceEntries = 16;
constexpr size_t kSimRegionCount = 16;
constexpr size_t kSimNetworkRecordBytes = 22;
constexpr size_t kSimTimingDataBytes = 4356;
constexpr size_t kSimMaskHalfBytes = 512;
constexpr size_t kSimGainSlots = 4;
constexpr size_t kSimShearingWords = 4;
constexpr size_t kSimImageIntervalWords = 4;
constexpr size_t kSimTestPatternParams = 32;
constexpr size_t kSimRecordingBytes = 268;
constexpr uint32_t kSimNoTriggerPin = 0xFFFFFFFF; // the library sends -1 for "none"

struct tsSimArea
{
    uint16_t StartRow = 0;
    uint16_t StartCol = 0;
    uint16_t Rows = 0;
    uint16_t Cols = 0;
};

struct tsSimBinSet
{
    uint16_t CodeCount = 0; // codes the last set carried; the reply carries as many
    std::array<uint8_t, kSimBinCodeBytes> Codes{};
};

struct tsSimBinningSequence
{
    std::array<uint8_t, kSimSequenceEntries> Vertical{};
    std::array<uint8_t, kSimSequenceEntries> Horizontal{};
    uint16_t Count = 0;
};

struct tsSimRegionBlock
{
    uint8_t Mode = 0;
    uint8_t Count = 0;
    std::array<int32_t, kSimRegionCount> StartCols{};
    std::array<int32_t, kSimRegionCount> StartRows{};
    std::array<int32_t, kSimRegionCount> Cols{};
    std::array<int32_t, kSimRegionCount> Rows{};
};

struct tsSimGainConfig
{
    uint32_t Count = kSimGainSlots;
    uint32_t CurrentIndex = 0;
    std::array<float, kSimGainSlots> Gains{{1.0f, 2.0f, 4.0f, 8.0f}}; // electrons per count
};

struct tsSimShutter
{
    uint32_t OpenMs = 0;
    uint32_t CloseMs = 0;
    uint32_t ActiveHigh = 0;
};

struct tsSimTriggerMode
{
    uint32_t Mode = 0;
    uint32_t DelayMs = 0;
    uint32_t Polarity = 0;
};

struct tsSimPid
{
    float P = 0.0f;
    float I = 0.0f;
    float D = 0.0f;
};

struct tsSimSimpleBinning
{
    uint32_t A = 1;
    uint32_t B = 1;
    float C = 1.0f;
    float D = 1.0f;
};

// Readings the heartbeat reports; the flags and the offset come from the rest of the state.
struct tsSimHeartbeatReadings
{
    uint8_t ErrorByte = 0;
    int16_t BoardTempTenths = 250;
    int16_t CcdTempTenths = -200;
    uint16_t SubstrateSetting = 0;
    uint16_t ComputedMean = 0;
    float CoolingUsed = 0.5f; // reported while cooling is on, else 0
    uint32_t ExposureRemainingMs = 0;
};

struct tsSimState
{
    tmSimHardwareRecord Hardware{};

    uint32_t ExposureMs = 100;
    tsSimArea StoredArea; // set by the area request; the whole sensor at start
    std::array<tsSimBinSet, kSimBinSetCount> VerticalBinSets;
    std::array<tsSimBinSet, kSimBinSetCount> HorizontalBinSets;
    tsSimBinningSequence BinningSequence;
    std::map<uint16_t, std::array<uint8_t, 2 * kSimMaskHalfBytes>> MaskRows; // rows ever set
    uint16_t MaskValue = 0;
    std::map<uint32_t, uint32_t> Registers; // unset addresses read 0
    std::map<uint8_t, uint16_t> DacValues;  // by channel
    std::array<uint8_t, kSimNetworkRecordBytes> Network{};
    tsSimGainConfig Gain;
    uint32_t GpioPinMask = 0; // bit n set: pin n was last set to a non-zero mode
    uint32_t TriggerPin = kSimNoTriggerPin;
    tsSimTriggerMode TriggerMode;
    std::map<uint32_t, std::vector<uint8_t>> Parameters;
    std::vector<uint8_t> TimingData = std::vector<uint8_t>(kSimTimingDataBytes, 0);
    uint32_t CoolingOn = 0;
    int32_t TargetTempTenths = -200;
    uint32_t MirrorHorizontal = 0;
    uint32_t MirrorVertical = 0;
    tsSimShutter Shutter;
    std::array<uint32_t, 2> ShutterOverride{};
    std::array<uint32_t, kSimImageIntervalWords> ImageIntervals{}; // the setter stores word 0
    // A camera settles on no interval shorter than it can do: the setter stores at least this in
    // word 0, so asking for 1 ms and reading back gives the shortest interval (0: stores as asked).
    uint32_t ShortestIntervalMs = 0;
    tsSimPid Pid;
    uint32_t ControlFlag0 = 0;
    uint32_t ControlFlag1 = 0;
    tsSimSimpleBinning SimpleBinning;
    uint32_t AutoTriggerReArm = 0;
    uint32_t CisShutterMode = 0;
    uint32_t CisChannel = 0;
    uint32_t CisState = 0; // 1 after calibrate or load, 0 after clear
    tsSimRegionBlock Region;
    uint16_t Offset = 0;
    uint16_t OffsetZeroMean = 0;
    uint32_t FanOn = 1;
    std::array<uint32_t, kSimShearingWords> Shearing{};
    uint32_t TestPattern = 0;
    std::array<uint16_t, kSimTestPatternParams> TestPatternParams{};
    std::array<uint8_t, kSimRecordingBytes> Recording{};
    std::array<uint32_t, 2> ReadoutNoise{{12, 14}};

    // The camera's own behaviour.
    uint8_t FormatCode = 0;            // image format code of 16-bit and 8-bit packets
    uint32_t HeartbeatPeriodMs = 1000; // 0: no heartbeats
    uint32_t FramePeriodMs = 0;        // 0: one whole image per Advance
    // Every pixel of the images takes this value instead of the pattern (cut to the pixel width),
    // so a test can make flat frames; the pattern while unset.
    std::optional<uint32_t> FlatPixelValue;
    tsSimHeartbeatReadings Heartbeat;
};

// A camera as it powers up: the configured hardware record, the whole sensor as the stored area,
// bin sets with one code per sensor row or column, and a network record on 127.0.0.2.
tsSimState MakeSimState(const tsSimCameraConfig& arConfig);
uint16_t SimSensorRows(const tsSimState& arState);
uint16_t SimSensorCols(const tsSimState& arState);
