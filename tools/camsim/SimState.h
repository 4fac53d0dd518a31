// SimState.h - everything a simulated camera remembers: its hardware record, what the setters
// stored (the getters echo it back), and the settings of its own behaviour (heartbeat and frame
// periods, heartbeat readings, image format code).
#pragma once

#include "SimCameraConfig.h"
#include "SimDacDarkLevel.h"
#include "SimGpio.h"
#include "SimImageLevel.h"
#include "SimPictures.h"
#include "commands/WireBlocks.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

constexpr size_t kSimBinSetCount = VX_BIN_SET_COUNT;
constexpr size_t kSimBinCodeBytes = BinSetBlock::kMaxCodes; // one code per sensor row or column
constexpr size_t kSimSequenceEntries = VX_BINNING_STEPS;
constexpr size_t kSimRegionCount = VX_MAX_REGIONS;
constexpr size_t kSimNetworkRecordBytes = sizeof(tsNetworkConfig);
constexpr size_t kSimTimingDataBytes = VX_TIMING_DATA_BYTES;
constexpr size_t kSimMaskHalfBytes = BinMaskHalfRow::kMaxDataBytes;
constexpr size_t kSimGainSlots = VX_GAIN_COUNT;
constexpr size_t kSimShearingWords = 4;
constexpr size_t kSimImageIntervalWords = 4;
constexpr size_t kSimTestPatternParams = VX_TEST_PATTERN_PARAMS;
constexpr size_t kSimRecordingBytes = sizeof(tsRecordingParams);
constexpr uint32_t kSimNoTriggerPin = 0xFFFFFFFF; // the library sends -1 for "none"
constexpr uint32_t kSimUsPerMs = 1000;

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

// Readings the heartbeat reports; the flags, the offset and the exposure time remaining come from
// the rest of the state and the running read.
struct tsSimHeartbeatReadings
{
    uint8_t ErrorByte = 0;
    int16_t BoardTempTenths = 250;
    int16_t CcdTempTenths = -200;
    uint16_t SubstrateSetting = 0;
    uint16_t ComputedMean = 0;
    float CoolingUsed = 0.5f; // reported while cooling is on, else 0
    // Reported in its place while cooling is on and the fan is off (0x48 with 0): the cooler works
    // harder without the fan, which the heartbeat has no field of its own for.
    float FanOffCoolingUsed = 1.0f;
    // With cooling on, each heartbeat moves CcdTempTenths this far toward TargetTempTenths
    // (SimCoolingStep.h); 0 keeps the reading fixed.
    int16_t CoolingStepTenths = 0;
};

// A heartbeat programme (SimHeartbeatProgramme.h): a list of readings sent one per heartbeat, the
// last then repeated, so a test knows every value it must see; without a list, optionally a cooling
// model in which the sensor temperature and the cooler drive follow the cooling switch.
struct tsSimHeartbeatProgramme
{
    std::vector<tsSimHeartbeatReadings> Readings;
    size_t Next = 0; // the reading the next heartbeat sends
    bool CoolingModel = false;
};

struct tsSimState
{
    tmSimHardwareRecord Hardware{};

    uint32_t ExposureMs = 0; // none set at power-up: the frame period paces reads (SimPacing.h)
    uint32_t ExposureUs = 0; // the exposure last sent in µs (VXSetExposureEx's value, VXSetExposure's ms x 1000)
    // CMV sensors (SimCmvSensor.h): exposure-1 register units per ms of exposure.
    uint32_t CmvUnitsPerMs = 100;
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
    tsSimGpio Gpio; // pin modes and input levels; a GPIO read answers SimGpioStateMask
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
    // The setter stores word 0, the frame interval that paces reads (0: none).
    std::array<uint32_t, kSimImageIntervalWords> ImageIntervals{};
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
    uint32_t CisState = 0; // 0 at power-up, 1 after calibrate or load, 2 after clear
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
    // The pace of reads while no exposure is set (SimPacing.h); 0: one whole image per Advance.
    uint32_t FramePeriodMs = 0;
    // Every pixel of the images takes this value instead of the pattern (cut to the pixel width),
    // so a test can make flat frames; the pattern while unset.
    std::optional<uint32_t> FlatPixelValue;
    // Sensor-sized frames the images show instead of the pattern or the flat value (SimPictures.h):
    // image n of a read shows frame (n - 1) mod count. Unset or empty: the pattern or flat value.
    tmSimPicturesPtr Pictures;
    // Area pixels follow the substrate DAC (SimDacDarkLevel.h) instead of the pattern or flat value.
    std::optional<tsSimDacDarkLevel> DacDarkLevel;
    // Images of a realistic scene with seeded read noise (SimImageLevel.h) instead of the pattern;
    // pictures and flat values still win.
    std::optional<tsSimImageLevel> ImageLevel;
    tsSimHeartbeatReadings Heartbeat;
    tsSimHeartbeatProgramme HeartbeatProgramme;
};

// A camera as it powers up: the configured hardware record, the whole sensor as the stored area,
// bin sets with one code per sensor row or column, and a network record on 127.0.0.2.
tsSimState MakeSimState(const tsSimCameraConfig& arConfig);
uint16_t SimSensorRows(const tsSimState& arState);
uint16_t SimSensorCols(const tsSimState& arState);
// The region block of one region: the area (VXSetCCDArea, and the whole sensor at power-up).
void SetSimSingleRegion(tsSimRegionBlock& arRegion, const tsSimArea& arArea);
