// What the camera keeps for the calibration docks: GPIO pin modes and the state mask a read makes
// of them and of the input levels, the CIS calibration state through its commands, and a gain
// index outside the camera's list.
#include "SimHarness.h"
#include "SimMsgIds.h"

#include <gtest/gtest.h>

namespace
{
// The command codes sent as the single word of kSimCisCalibration; the steps below expect
// Calibrate and Load to leave state 1 and Clear to leave state 2.
constexpr uint32_t kCisCalibrate = 0;
constexpr uint32_t kCisLoad = 1;
constexpr uint32_t kCisClear = 2;

// Takes exactly one reply frame and reads its 4-byte payload as a little-endian mask. Any other
// payload size gives 0xDEAD, so the mask comparison fails instead of reading past a short payload.
uint32_t ReadGpio(tcSimHarness& arSim)
{
    arSim.Send(kSimGetGpio);
    const tsCutFrame lcReply = arSim.TakeOne();
    EXPECT_EQ(lcReply.MsgId, kSimGpioReply);
    return lcReply.Payload.size() == 4 ? GetU32LE(lcReply.Payload.data()) : 0xDEADu;
}
} // namespace

TEST(CalibrationState, GpioStateMaskFollowsModesAndInputLevels)
{
    struct tsCase
    {
        const char* Name;
        uint32_t Modes[4];
        uint32_t Levels;
        uint32_t Mask;
    };
    // Each case gives a mode per pin, the input levels and the expected mask. Mode 0 shows the
    // pin's level, 2 reads 1, and 1 and 3 to 6 read 0. In "mixed", pin 0 (mode 2) gives bit 0,
    // input pins 1 and 3 copy level bits 1 and 3 from 0b1010, and pin 2 (mode 1) gives 0, so the
    // mask is 0b1011.
    const tsCase kCases[] = {
        {"inputs show their levels", {0, 0, 0, 0}, 0b0101, 0b0101},
        {"HIGH 1, LOW 0", {2, 1, 2, 1}, 0b1111, 0b0101},
        {"shutter and timing outputs read 0", {3, 4, 5, 6}, 0b1111, 0},
        {"mixed", {2, 0, 1, 0}, 0b1010, 0b1011},
    };
    for (const tsCase& lrCase : kCases)
    {
        // A fresh harness for each case, so pin modes set by an earlier case cannot leak into this
        // mask.
        tcSimHarness lcSim;
        for (uint32_t lnPin = 0; lnPin < 4; ++lnPin) lcSim.Send(kSimSetGpio, U32s({lnPin, lrCase.Modes[lnPin]}));
        // Drops whatever the set requests produced, so that ReadGpio's TakeOne sees only the GPIO
        // reply.
        lcSim.Take();
        lcSim.Camera().UpdateState([&](tsSimState& arState) { arState.Gpio.InputLevels = lrCase.Levels; });
        EXPECT_EQ(ReadGpio(lcSim), lrCase.Mask) << lrCase.Name;
    }
}

TEST(CalibrationState, GpioPinOutsideTheCameraChangesNothing)
{
    tcSimHarness lcSim;
    // Pin 40 set HIGH; a mask of 0 afterwards shows that no pin took the mode.
    lcSim.Send(kSimSetGpio, U32s({40, 2}));
    lcSim.Take();
    EXPECT_EQ(ReadGpio(lcSim), 0u);
}

TEST(CalibrationState, CisStateFollowsItsCommands)
{
    tcSimHarness lcSim;
    EXPECT_EQ(lcSim.Camera().State().CisState, 0u);
    // Pairs of command and expected state; Clear is repeated to show that it returns to 2 after
    // Calibrate has moved the state to 1.
    const std::pair<uint32_t, uint32_t> kSteps[] = {{kCisClear, 2}, {kCisCalibrate, 1}, {kCisClear, 2}, {kCisLoad, 1}};
    for (const auto& lrStep : kSteps)
    {
        lcSim.Send(kSimCisCalibration, U32s({lrStep.first}));
        lcSim.Take();
        lcSim.Send(kSimCisCalibrationState);
        EXPECT_EQ(lcSim.TakeOne().Payload, U32s({lrStep.second})) << lrStep.first;
    }
}

TEST(CalibrationState, GainIndexOutsideTheListChangesNothing)
{
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.Gain.Count = 3; });
    // With Count 3 only indices 0 to 2 are valid. Index 3 and 0xFFFFFFFF must leave the index at
    // the 2 set by the first step. The final 0 shows that a valid index still takes effect after
    // refused ones.
    const std::pair<uint32_t, uint32_t> kSteps[] = {{2, 2}, {3, 2}, {0xFFFFFFFF, 2}, {0, 0}};
    for (const auto& lrStep : kSteps)
    {
        lcSim.Send(kSimSetGain, U32s({lrStep.first}));
        lcSim.Take();
        EXPECT_EQ(lcSim.Camera().State().Gain.CurrentIndex, lrStep.second) << lrStep.first;
    }
}
