// Pictures a test hands the camera replace its pattern: image n of a read shows frame (n - 1) mod
// count, each packet taking the pixels at the row and columns it states, cut to its pixel width,
// for area and binned reads alike; without pictures the pattern (or flat value) comes back.
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"
#include "SimPixelPattern.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t kAboveSixteenBits = 0x12345;

// Frame f holds 1000 * (f + 1) + r * kTestCols + c at (r, c); frame 1 also has one value too wide
// for a 16-bit packet at (0, 0).
tmSimPictures ThreeFrames()
{
    tmSimPictures lcFrames(3, tmSimPicture(size_t{kTestRows} * kTestCols));
    for (size_t f = 0; f < lcFrames.size(); ++f)
        for (size_t i = 0; i < lcFrames[f].size(); ++i)
            lcFrames[f][i] = static_cast<uint32_t>(1000 * (f + 1) + i);
    lcFrames[1][0] = kAboveSixteenBits;
    return lcFrames;
}

uint32_t Expected(const tmSimPictures& arFrames, uint32_t anImageNo, uint32_t anRow, uint32_t anCol)
{
    return arFrames[(anImageNo - 1) % arFrames.size()][anRow * kTestCols + anCol];
}
} // namespace

TEST(Pictures, AreaImagesCycleThroughTheFramesAtTheirSensorPlaces)
{
    const tmSimPictures lcFrames = ThreeFrames();
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState([&](tsSimState& arState) { arState.Pictures = MakeSimPictures(lcFrames); });
    // A window at row 1, column 2, 2 x 5, four images: the fourth shows the first frame again.
    constexpr uint16_t kImages = 4;
    lcSim.Send(kSimReadCcdArea, U16s({1, 2, 2, 5, kImages, 0}));
    for (uint16_t i = 0; i < kImages; ++i)
        lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcPackets = lcSim.Take();
    ASSERT_EQ(lcPackets.size(), 2u * kImages);
    for (uint32_t lnImage = 1; lnImage <= kImages; ++lnImage)
        for (uint32_t r = 0; r < 2; ++r)
        {
            const tsCutFrame& lrPacket = lcPackets[(lnImage - 1) * 2 + r];
            ASSERT_EQ(lrPacket.MsgId, kSimImage16);
            for (uint32_t c = 0; c < 5; ++c)
                EXPECT_EQ(Pixel16(lrPacket, c), Expected(lcFrames, lnImage, 1 + r, 2 + c) & 0xFFFF)
                    << "image " << lnImage << " row " << r << " col " << c;
        }
}

TEST(Pictures, SixteenBitPacketsCutWideValuesAndBinnedPacketsKeepThem)
{
    const tmSimPictures lcFrames = ThreeFrames();
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState([&](tsSimState& arState) { arState.Pictures = MakeSimPictures(lcFrames); });
    // The second image of each read shows frame 1, whose (0, 0) is above 16 bits.
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 1, 3, 2, 0}));
    lcSim.Camera().Advance(0);
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcArea = lcSim.Take();
    ASSERT_EQ(lcArea.size(), 2u);
    EXPECT_EQ(Pixel16(lcArea[1], 0), kAboveSixteenBits & 0xFFFF);

    lcSim.Send(kSimReadCcdBinned, U16s({2, 0, 0, 0, 0, 0}));
    lcSim.Camera().Advance(0);
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcBinned = lcSim.Take();
    ASSERT_EQ(lcBinned.size(), 2u);
    ASSERT_EQ(lcBinned[1].MsgId, kSimImage32);
    EXPECT_EQ(Pixel32(lcBinned[0], 7), Expected(lcFrames, 1, 0, 7));
    EXPECT_EQ(Pixel32(lcBinned[1], 0), kAboveSixteenBits);
    EXPECT_EQ(Pixel32(lcBinned[1], kTestCols - 1), Expected(lcFrames, 2, 0, kTestCols - 1));
}

TEST(Pictures, ShortFramesReadZeroAndUnsetPicturesGiveThePatternBack)
{
    tcSimHarness lcSim;
    // One frame with only the first row: the second row reads 0.
    lcSim.Camera().UpdateState([](tsSimState& arState)
                               { arState.Pictures = MakeSimPictures({tmSimPicture(kTestCols, 9)}); });
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 2, 2, 1, 0}));
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcShort = lcSim.Take();
    ASSERT_EQ(lcShort.size(), 2u);
    EXPECT_EQ(Pixel16(lcShort[0], 1), 9);
    EXPECT_EQ(Pixel16(lcShort[1], 1), 0);

    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.Pictures.reset(); });
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 1, 2, 1, 0}));
    lcSim.Camera().Advance(0);
    EXPECT_EQ(Pixel16(lcSim.TakeOne(), 1), SimPixel16(1, 0, 1));
}
