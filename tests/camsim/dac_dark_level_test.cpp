// The dark level that follows the substrate DAC: area frames at max(0, base - drop x DAC of channel
// 0) after a DAC write, the pattern while unset, the camsim key.
#include "SimCommandLine.h"
#include "SimDacDarkLevel.h"
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"
#include "SimPixelPattern.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

namespace
{
// The 16-bit value goes out low byte first, followed by the channel and a flag of 1, four bytes in
// all.
void WriteDac(tcSimHarness& arSim, uint8_t anChannel, uint16_t anValue)
{
    // Value (16 bits), channel, flag.
    arSim.Send(kSimWriteDac, tmBytes{uint8_t(anValue), uint8_t(anValue >> 8), anChannel, 1});
}
} // namespace

TEST(DacDarkLevel, AreaFramesFollowTheSubstrateDac)
{
    tcSimHarness lcSim;
    // A base of 3000 with a drop of 0.5 per DAC step gives a level of 3000 − 0.5 × DAC on channel
    // 0.
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.DacDarkLevel = tsSimDacDarkLevel{3000.0, 0.5}; });
    const struct
    {
        uint8_t Channel;
        uint16_t Dac;
        uint16_t Level;
    } kSteps[] = {
        {0, 1000, 2500}, {0, 4000, 1000}, {1, 100, 1000} /* another channel changes nothing */, {0, 4094, 953},
    };
    // Before any DAC write the DAC reads as 0, so the area frame already sits at the base of 3000.
    EXPECT_EQ(ReadAreaPixels(lcSim), std::vector<uint16_t>(kTestRows * kTestCols, 3000)) << "DAC 0";
    // Worked through the steps: DAC 1000 gives 3000 − 500 = 2500, DAC 4000 gives 1000, and a write
    // to channel 1 leaves it at 1000. DAC 4094 gives 3000 − 2047 = 953.
    for (const auto& lrStep : kSteps)
    {
        WriteDac(lcSim, lrStep.Channel, lrStep.Dac);
        // Take collects whatever the DAC write produced, so the area read that follows starts with
        // no earlier output pending.
        lcSim.Take();
        EXPECT_EQ(ReadAreaPixels(lcSim), std::vector<uint16_t>(kTestRows * kTestCols, lrStep.Level))
            << "channel " << int(lrStep.Channel) << " DAC " << lrStep.Dac;
    }
    // A drop past the base gives 0, not a wrapped value.
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.DacDarkLevel = tsSimDacDarkLevel{100.0, 1.0}; });
    // Channel 0 still holds 4094 here, so 100 − 1.0 × 4094 is negative and clamps to 0.
    EXPECT_EQ(ReadAreaPixels(lcSim), std::vector<uint16_t>(kTestRows * kTestCols, 0));
}

// With no dark level set in the state, a DAC write leaves the area frame as the ordinary pixel
// pattern.
TEST(DacDarkLevel, UnsetLeavesThePattern)
{
    tcSimHarness lcSim;
    WriteDac(lcSim, 0, 2000);
    lcSim.Take();
    const std::vector<uint16_t> lcPixels = ReadAreaPixels(lcSim);
    ASSERT_EQ(lcPixels.size(), size_t(kTestRows) * kTestCols);
    for (uint16_t lnRow = 0; lnRow < kTestRows; ++lnRow)
        for (uint16_t lnCol = 0; lnCol < kTestCols; ++lnCol)
            ASSERT_EQ(lcPixels[lnRow * kTestCols + lnCol], SimPixel16(1, lnRow, lnCol));
}

TEST(DacDarkLevel, CamsimKey)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    // The value is written as `base:drop`, with the two numbers split on the colon.
    ASSERT_TRUE(ParseSimCommandLine({"--camera", "darkdac=3000:0.5"}, lcLine, lcError)) << lcError;
    ASSERT_TRUE(lcLine.Cameras.at(0).DarkLevel);
    EXPECT_EQ(lcLine.Cameras[0].DarkLevel->Base, 3000.0);
    EXPECT_EQ(lcLine.Cameras[0].DarkLevel->DropPerDac, 0.5);
    // The refused forms are: a missing drop, an empty base, an empty drop, a negative base, a drop
    // that is not a number, and a NaN base. Each error must name `darkdac`.
    for (const char* lpBad : {"darkdac=3000", "darkdac=:1", "darkdac=1:", "darkdac=-1:1", "darkdac=1:x", "darkdac=nan:1"})
    {
        EXPECT_FALSE(ParseSimCommandLine({"--camera", lpBad}, lcLine, lcError)) << lpBad;
        EXPECT_NE(lcError.find("darkdac"), std::string::npos) << lpBad << " -> " << lcError;
    }
}
