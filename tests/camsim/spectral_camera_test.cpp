// The simulator as a cooled spectral camera: each heartbeat steps the sensor temperature toward
// the set-point while cooling is on (a step of 0 keeps the reading), binned spectra show the peaks
// at their columns on the flat base, the bit-depth register answers, and the command line serves one.
#include "HeartbeatLayout.h"
#include "SimCommandLine.h"
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"
#include "SimLampSpectrum.h"
#include "SimSpectralCamera.h"
#include "SimVerticalBinning.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Used both as the heartbeat period and as the amount of each advance, so one advance in
// BeatTemperature should put exactly one heartbeat frame in the stream for TakeOne.
constexpr uint32_t kBeatMs = 10;

// Advances the simulated clock by one heartbeat period and returns the sensor temperature carried
// by the single frame that comes out. It fails the test if that frame is not a heartbeat.
int16_t BeatTemperature(tcSimHarness& arSim)
{
    arSim.Camera().Advance(kBeatMs);
    const tsCutFrame lcBeat = arSim.TakeOne();
    EXPECT_EQ(lcBeat.MsgId, kSimHeartbeat);
    // The field is read as unsigned little-endian and cast back to signed tenths, so a stored
    // 65511 comes back as -25.
    return static_cast<int16_t>(GetU16LE(lcBeat.Payload.data(), kHbSensorTempOffset));
}
} // namespace

// Trace of the first case: from 0 toward -25 in steps of 10 gives -10 and -20. The next step would
// reach -30, so the reading stops at -25 and stays there on later beats.
TEST(SpectralCamera, EachHeartbeatStepsTowardTheSetpointWhileCooling)
{
    struct tsCase
    {
        const char* Name;
        int16_t Start;
        int32_t Target;
        int16_t Step;
        bool Cooling;
        std::vector<int16_t> Readings;
    };
    // Each case lists one expected reading per heartbeat, in order. The second case shows that the
    // step also runs upward when the set-point is warmer than the start.
    const tsCase kCases[] = {
        {"down to the set-point, not past it", 0, -25, 10, true, {-10, -20, -25, -25}},
        {"up to a warmer set-point", -30, -5, 10, true, {-20, -10, -5, -5}},
        {"step 0 keeps the reading", 0, -25, 0, true, {0, 0, 0}},
        {"cooling off keeps the reading", 0, -25, 10, false, {0, 0}},
    };
    for (const tsCase& lrCase : kCases)
    {
        // A fresh harness per case keeps the temperature and cooling state of one case from
        // leaking into the next.
        tcSimHarness lcSim(SmallSensor());
        // Start, target and step are set before cooling is switched on, so the first heartbeat
        // already steps from the case's start.
        lcSim.Camera().UpdateState(
            [&](tsSimState& arState)
            {
                arState.HeartbeatPeriodMs = kBeatMs;
                arState.Heartbeat.CcdTempTenths = lrCase.Start;
                arState.TargetTempTenths = lrCase.Target;
                arState.Heartbeat.CoolingStepTenths = lrCase.Step;
            });
        // The last case sends no cooling command and expects the reading to stay at 0, so it
        // relies on the camera starting with cooling off.
        if (lrCase.Cooling) lcSim.Send(kSimSetCooling, U32s({1}));
        for (int16_t lnExpected : lrCase.Readings)
            EXPECT_EQ(BeatTemperature(lcSim), lnExpected) << lrCase.Name;
    }
}

TEST(SpectralCamera, SpectraShowThePeaksOnTheBase)
{
    constexpr uint16_t kRows = 4;
    constexpr uint16_t kCols = 32;
    tcSimHarness lcSim(SmallSensor(kRows, kCols));
    tsSimSpectralSetup lcSetup;
    // Base 100 with peaks given as column and height. Column 3 should read 100 + 50 = 150 and
    // column 20 should read 100 + 400 = 500. The third peak sits at column 37 on a 32-column
    // sensor, so it must neither appear nor wrap into a visible column.
    lcSetup.Spectrum = tsSimSpectrum{100, {{3, 50}, {20, 400}, {kCols + 5, 9}}}; // the last is off the sensor
    lcSim.Camera().UpdateState([&](tsSimState& arState) { MakeSimSpectralCamera(arState, lcSetup); });

    lcSim.Send(kSimReadCcdBinned, U16s({1, 0, 0, 0, 0, 0}));
    // Advancing by 0 ms lets the camera handle the queued request without moving the clock.
    lcSim.Camera().Advance(0);
    const tsCutFrame lcBinned = lcSim.TakeOne();
    ASSERT_EQ(lcBinned.MsgId, kSimImage32);
    for (uint32_t c = 0; c < kCols; ++c)
    {
        // Every column other than the two peak columns must show only the base of 100.
        const uint32_t lnExpected = c == 3 ? 150 : c == 20 ? 500 : 100;
        // A 32-bit packet holds 4 bytes per column after its header, so column c starts at header
        // + 4 × c.
        EXPECT_EQ(GetU32LE(lcBinned.Payload.data(), kSimPacket32HeaderBytes + 4 * c), lnExpected) << c;
    }

    // Every row is the same spectrum, also in area reads.
    lcSim.Send(kSimReadCcdArea, U16s({kRows - 1, 0, 1, kCols, 1, 0}));
    lcSim.Camera().Advance(0);
    const tsCutFrame lcArea = lcSim.TakeOne();
    // A 16-bit area packet holds 2 bytes per column, so column 20 starts 40 bytes after the header
    // and must show the 500 peak.
    EXPECT_EQ(GetU16LE(lcArea.Payload.data(), kSimPacketHeaderBytes + 2 * 20), 500);

    const tsSimState lsState = lcSim.Camera().State();
    // MakeSimSpectralCamera also sets the bit-depth register to the 10-bit flag, a set-point of
    // -60 tenths and a starting sensor temperature of 250 tenths.
    EXPECT_EQ(lsState.Registers.at(kSimBitDepthRegister), kSimBitDepth10Flag);
    EXPECT_EQ(lsState.TargetTempTenths, -60);
    EXPECT_EQ(lsState.Heartbeat.CcdTempTenths, 250);
}

TEST(SpectralCamera, TheLampsStayUnclippedInTenBitsOverTheDocksDefaultSum)
{
    // The spectral dock's default set: Discard on 3, 49 and 69, Sum on 51 to 58, Send on 59, Bin
    // elsewhere: one image row, the sum of rows 50 to 58.
    constexpr uint32_t kTenBitLimit = 1u << 10;
    // Rows 50 to 58 inclusive make 9 rows, so every column of the image row holds 9 row values.
    constexpr uint32_t kSummedRows = 9;
    const struct
    {
        const char* Name;
        tsSimSpectrum Spectrum;
    } kLamps[] = {{"neon", SimNeonLampSpectrum()}, {"xenon", SimXenonLampSpectrum()}};
    for (const auto& lrLamp : kLamps)
    {
        tcSimHarness lcSim(SmallSensor(kSimSpectralRows, kSimSpectralCols));
        lcSim.Camera().UpdateState(
            [&](tsSimState& arState)
            {
                MakeSimSpectralCamera(arState, tsSimSpectralSetup{lrLamp.Spectrum});
                tsSimBinSet& lrSet = arState.VerticalBinSets[0];
                // Filling every code with Bin first means any row not set below is binned.
                lrSet.Codes.fill(kSimBinCodeBin);
                lrSet.Codes[3] = lrSet.Codes[49] = lrSet.Codes[69] = kSimBinCodeDiscard;
                for (int r = 51; r <= 58; ++r) lrSet.Codes[r] = kSimBinCodeSum;
                lrSet.Codes[59] = kSimBinCodeSend;
            });
        lcSim.Send(kSimReadCcdBinned, U16s({1, 0, 0, 0, 0, 0}));
        lcSim.Camera().Advance(0);
        const tsCutFrame lcSpectrum = lcSim.TakeOne();
        ASSERT_EQ(lcSpectrum.MsgId, kSimImage32) << lrLamp.Name;
        // lnAnchor tracks the largest column value and lnOthers the largest of the rest. Trace for
        // 10, 30, 20: the anchor becomes 10, then 30 while 10 is demoted to the others, and then
        // 20 raises the others to 20.
        uint32_t lnAnchor = 0;
        uint32_t lnOthers = 0;
        for (uint32_t c = 0; c < kSimSpectralCols; ++c)
        {
            const uint32_t lnValue = Pixel32(lcSpectrum, c);
            // Each summed row carries the base, so no column can fall below 9 × base.
            EXPECT_GE(lnValue, kSummedRows * lrLamp.Spectrum.Base) << lrLamp.Name << " column " << c;
            if (lnValue > lnAnchor)
            {
                lnOthers = std::max(lnOthers, lnAnchor);
                lnAnchor = lnValue;
            }
            else
                lnOthers = std::max(lnOthers, lnValue);
        }
        // The brightest summed column must still fit in 10 bits, that is below 1024.
        EXPECT_LT(lnAnchor, kTenBitLimit) << lrLamp.Name;
        // The anchor line stands out: every other line under a quarter of it.
        EXPECT_LT(4 * lnOthers, lnAnchor) << lrLamp.Name;
        // The anchor must be exactly 9 × (base + tallest peak), so the tallest peak falls whole
        // into one column and the rows add without loss.
        EXPECT_EQ(lnAnchor, kSummedRows * (lrLamp.Spectrum.Base +
                                           std::max_element(lrLamp.Spectrum.Peaks.begin(), lrLamp.Spectrum.Peaks.end(),
                                                            [](const tsSimPeak& a, const tsSimPeak& b)
                                                            { return a.Height < b.Height; })
                                               ->Height))
            << lrLamp.Name;
    }
}

TEST(SpectralCamera, TheCommandLineServesOne)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    ASSERT_TRUE(ParseSimCommandLine({"--camera", "model=Orivo8000,rows=70,spectral=1"}, lcLine, lcError)) << lcError;
    ASSERT_EQ(lcLine.Cameras.size(), 1u);
    EXPECT_TRUE(lcLine.Cameras[0].Spectral);
    EXPECT_EQ(lcLine.Cameras[0].Config.Rows, kSimSpectralRows);
    // spectral=1 turns on spectral mode without choosing a lamp.
    EXPECT_EQ(lcLine.Cameras[0].Lamp, teSimLamp::None);
    // Values other than 1 or a lamp name, such as "yes", make parsing fail.
    EXPECT_FALSE(ParseSimCommandLine({"--camera", "spectral=yes"}, lcLine, lcError));
    ASSERT_TRUE(ParseSimCommandLine({"--camera", "model=Orivo8000,rows=70,spectral=neon"}, lcLine, lcError)) << lcError;
    EXPECT_TRUE(lcLine.Cameras[0].Spectral);
    EXPECT_EQ(lcLine.Cameras[0].Lamp, teSimLamp::Neon);
    ASSERT_TRUE(ParseSimCommandLine({"--camera", "model=Orivo8000,rows=70,spectral=xenon"}, lcLine, lcError)) << lcError;
    EXPECT_EQ(lcLine.Cameras[0].Lamp, teSimLamp::Xenon);
}
