// Image streaming: packets of area reads (16-bit), binned reads (32-bit) and 8-bit images, their
// headers and pixel pattern, counted and continuous reads, abort, and frame pacing.
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"
#include "SimPixelPattern.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <gtest/gtest.h>

namespace
{
// A packet's header fields.
struct tsPacketHeader
{
    uint8_t Format;
    uint8_t LastImage;
    uint16_t Number;
    uint16_t Count;
    uint16_t Row;
    uint16_t FirstCol;
    uint16_t LastCol;
    uint16_t Aux;
};

// Reads each header field at its own offset, the 16-bit ones little-endian and the format and
// last-image flags as single bytes. The initialisers are positional, so their order must match the
// struct's field order.
tsPacketHeader ReadPacket(const tsCutFrame& arFrame)
{
    const uint8_t* lpPayload = arFrame.Payload.data();
    return tsPacketHeader{lpPayload[kSimPacketFormatOffset],
                    lpPayload[kSimPacketLastImageOffset],
                    GetU16LE(lpPayload, kSimPacketNumberOffset),
                    GetU16LE(lpPayload, kSimPacketCountOffset),
                    GetU16LE(lpPayload, kSimPacketRowOffset),
                    GetU16LE(lpPayload, kSimPacketFirstColOffset),
                    GetU16LE(lpPayload, kSimPacketLastColOffset),
                    GetU16LE(lpPayload, kSimPacketAuxOffset)};
}

// Builds the six 16-bit words of an area read: start row, start column, rows, columns, image count
// and a trailing zero. An image count of 0 reads continuously until an abort.
tmBytes OffsetAreaRead(uint16_t anStartRow, uint16_t anStartCol, uint16_t anRows, uint16_t anCols,
                 uint16_t anFrames)
{
    return U16s({anStartRow, anStartCol, anRows, anCols, anFrames, 0});
}

// Checks one 16-bit image: its packets in order, their headers and every pixel.
void ExpectArea16Image(const std::vector<tsCutFrame>& arPackets, uint32_t anImageNo, bool abLastImage,
                       uint16_t anStartRow, uint16_t anStartCol, uint16_t anRows, uint16_t anCols)
{
    // An area image sends one packet per row, so the packet count equals the row count.
    ASSERT_EQ(arPackets.size(), anRows);
    for (uint16_t i = 0; i < anRows; ++i)
    {
        const tsCutFrame& lrFrame = arPackets[i];
        ASSERT_EQ(lrFrame.MsgId, kSimImage16);
        // The payload is the header plus two bytes per column.
        ASSERT_EQ(lrFrame.Payload.size(), kSimPacketHeaderBytes + 2u * anCols);
        const tsPacketHeader lcPacket = ReadPacket(lrFrame);
        EXPECT_EQ(lcPacket.Number, i + 1);
        EXPECT_EQ(lcPacket.Count, anRows);
        // Row carries the absolute sensor row, not the row within the area.
        EXPECT_EQ(lcPacket.Row, anStartRow + i);
        EXPECT_EQ(lcPacket.FirstCol, anStartCol);
        // LastCol is inclusive: a start column of 2 with 4 columns gives 5.
        EXPECT_EQ(lcPacket.LastCol, anStartCol + anCols - 1);
        // Aux carries the image number of the read, counted from 1.
        EXPECT_EQ(lcPacket.Aux, anImageNo);
        // Only the final row's packet of the last image carries the flag; every earlier packet has
        // it clear.
        EXPECT_EQ(lcPacket.LastImage != 0, abLastImage && i + 1 == anRows) << "packet " << i + 1;
        // Each pixel is checked against the pattern for this image number, absolute row and
        // absolute column.
        for (uint16_t c = 0; c < anCols; ++c)
            ASSERT_EQ(GetU16LE(lrFrame.Payload.data(), kSimPacketHeaderBytes + 2u * c),
                      SimPixel16(anImageNo, lcPacket.Row, anStartCol + c))
                << "image " << anImageNo << " row " << lcPacket.Row << " col " << c;
    }
}
} // namespace

TEST(Images, CountedAreaReadSendsOneImagePerAdvanceAndFlagsTheLastPacketOfTheLastImage)
{
    tcSimHarness lcSim;
    lcSim.Send(kSimReadCcdArea, OffsetAreaRead(1, 2, 3, 4, 3));
    // Sending the request alone produces no packets; only Advance sends images.
    EXPECT_TRUE(lcSim.Take().empty()) << "images come with the clock";
    for (uint32_t lnImage = 1; lnImage <= 3; ++lnImage)
    {
        EXPECT_TRUE(lcSim.Camera().StreamActive());
        // With no frame period set, each Advance(0) sends exactly one image.
        lcSim.Camera().Advance(0);
        ExpectArea16Image(lcSim.Take(), lnImage, lnImage == 3, 1, 2, 3, 4);
    }
    // The stream ends after the third image, so further time sends nothing.
    EXPECT_FALSE(lcSim.Camera().StreamActive());
    lcSim.Camera().Advance(10);
    EXPECT_TRUE(lcSim.Take().empty());
}

TEST(Images, ContinuousReadRunsUntilAborted)
{
    tcSimHarness lcSim;
    lcSim.Send(kSimReadCcdArea, OffsetAreaRead(0, 0, 2, kTestCols, 0));
    for (uint32_t lnImage = 1; lnImage <= 4; ++lnImage)
    {
        lcSim.Camera().Advance(1);
        ExpectArea16Image(lcSim.Take(), lnImage, false, 0, 0, 2, kTestCols);
    }
    // The abort stops the stream at once, without waiting for the clock.
    lcSim.Send(kSimAbortRead);
    EXPECT_FALSE(lcSim.Camera().StreamActive());
    lcSim.Camera().Advance(100);
    EXPECT_TRUE(lcSim.Take().empty());
}

TEST(Images, FramePeriodPacesTheImages)
{
    tcSimHarness lcSim;
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.FramePeriodMs = 100; });
    lcSim.Send(kSimReadCcdArea, OffsetAreaRead(0, 0, 1, 4, 5));
    // With a 100 ms frame period the first image falls due at 100 ms, so 99 ms gives nothing.
    lcSim.Camera().Advance(99);
    EXPECT_TRUE(lcSim.Take().empty());
    lcSim.Camera().Advance(1);
    ExpectArea16Image(lcSim.Take(), 1, false, 0, 0, 1, 4);
    // Advancing from 100 to 350 ms passes the images due at 200 and 300 ms. Each is one row, so
    // two packets arrive.
    lcSim.Camera().Advance(250); // images at 200 and 300
    const std::vector<tsCutFrame> lcPackets = lcSim.Take();
    ASSERT_EQ(lcPackets.size(), 2u);
    EXPECT_EQ(ReadPacket(lcPackets[0]).Aux, 2);
    EXPECT_EQ(ReadPacket(lcPackets[1]).Aux, 3);
}

namespace
{
struct tsAreaCase
{
    const char* Name;
    tsSimArea Request;
    tsSimArea Expected;
};

// The stored area (set first) is (2, 3, 4, 5); the sensor is 8 x 16.
const tsAreaCase kAreaCases[] = {
    {"AsRequested", {1, 1, 2, 3}, {1, 1, 2, 3}},
    {"NoRowsMeansStoredArea", {0, 0, 0, 5}, {2, 3, 4, 5}},
    {"NoColsMeansStoredArea", {1, 1, 2, 0}, {2, 3, 4, 5}},
    {"CutAtTheSensorEdge", {6, 10, 5, 20}, {6, 10, 2, 6}},
    {"StartBeyondTheSensor", {9, 40, 3, 3}, {7, 15, 1, 1}},
};

// An empty fixture whose only job is to carry the tsAreaCase parameter.
class AreaReadShape : public ::testing::TestWithParam<tsAreaCase>
{
};
} // namespace

TEST_P(AreaReadShape, ReadsTheRequestedAreaWithinTheSensor)
{
    const tsAreaCase& lrCase = GetParam();
    tcSimHarness lcSim;
    // Stores the area (2, 3, 4, 5) as four 16-bit words and a 32-bit zero. A request with zero
    // rows or zero columns falls back to this stored area.
    lcSim.Send(kSimSetCcdArea, Cat({U16s({2, 3, 4, 5}), U32s({0})}));
    const tsSimArea& lrArea = lrCase.Request;
    lcSim.Send(kSimReadCcdArea, OffsetAreaRead(lrArea.StartRow, lrArea.StartCol, lrArea.Rows, lrArea.Cols, 1));
    lcSim.Camera().Advance(0);
    // Edge cases clip to the 8 x 16 sensor. A start row of 6 with 5 rows keeps rows 6..7; a start
    // column of 10 with 20 columns keeps 10..15. Starts beyond the sensor clamp to row 7 and
    // column 15, one pixel each.
    const tsSimArea& lrWant = lrCase.Expected;
    ExpectArea16Image(lcSim.Take(), 1, true, lrWant.StartRow, lrWant.StartCol, lrWant.Rows, lrWant.Cols);
}

// The name generator gives each instance its case's Name, so failures point at the case.
INSTANTIATE_TEST_SUITE_P(Images, AreaReadShape, ::testing::ValuesIn(kAreaCases),
                         [](const ::testing::TestParamInfo<tsAreaCase>& arInfo)
                         { return arInfo.param.Name; });

TEST(Images, BinnedReadsSendThirtyTwoBitPacketsWithTheSequencesBinSets)
{
    // Both binned requests are run; the plain one takes six words and the mask one two. The first
    // word, 2, is the image count in both.
    for (uint32_t lnRequest : {kSimReadCcdBinned, kSimReadCcdMaskBinned})
    {
        SCOPED_TRACE(lnRequest);
        tcSimHarness lcSim;
        lcSim.Camera().UpdateState(
            [](tsSimState& arState)
            {
                // A two-set sequence gives two rows, one packet each. Each packet reports the
                // vertical and horizontal set used for its row.
                arState.BinningSequence.Count = 2;
                arState.BinningSequence.Vertical[0] = 3;
                arState.BinningSequence.Horizontal[0] = 5;
                arState.BinningSequence.Vertical[1] = 1;
                arState.BinningSequence.Horizontal[1] = 7;
            });
        lcSim.Send(lnRequest, lnRequest == kSimReadCcdBinned ? U16s({2, 0, 0, 0, 0, 0}) : U16s({2, 0}));
        // Two advances send both images, 2 images x 2 packets = 4.
        lcSim.Camera().Advance(0);
        lcSim.Camera().Advance(0);
        const std::vector<tsCutFrame> lcPackets = lcSim.Take();
        ASSERT_EQ(lcPackets.size(), 4u);
        const uint16_t kWantSets[2][2] = {{3, 5}, {1, 7}};
        for (size_t i = 0; i < lcPackets.size(); ++i)
        {
            const tsCutFrame& lrFrame = lcPackets[i];
            ASSERT_EQ(lrFrame.MsgId, kSimImage32);
            ASSERT_EQ(lrFrame.Payload.size(), kSimPacket32HeaderBytes + 4u * kTestCols);
            const tsPacketHeader lcPacket = ReadPacket(lrFrame);
            // Packet i belongs to image i / 2 + 1 and covers row i % 2. For example, packet 3 is
            // image 2, row 1.
            const uint32_t lnImage = static_cast<uint32_t>(i / 2 + 1);
            EXPECT_EQ(lcPacket.Number, i % 2 + 1);
            EXPECT_EQ(lcPacket.Count, 2);
            EXPECT_EQ(lcPacket.Row, i % 2);
            EXPECT_EQ(lcPacket.FirstCol, 0);
            EXPECT_EQ(lcPacket.LastCol, kTestCols - 1);
            EXPECT_EQ(lcPacket.Aux, lnImage);
            EXPECT_EQ(lcPacket.LastImage != 0, i == 3);
            EXPECT_EQ(GetU16LE(lrFrame.Payload.data(), kSimPacketVerticalSetOffset), kWantSets[i % 2][0]);
            EXPECT_EQ(GetU16LE(lrFrame.Payload.data(), kSimPacketHorizontalSetOffset), kWantSets[i % 2][1]);
            for (uint16_t c = 0; c < kTestCols; ++c)
            {
                const uint32_t lnPixel = GetU32LE(lrFrame.Payload.data(), kSimPacket32HeaderBytes + 4u * c);
                ASSERT_EQ(lnPixel, SimPixel32(lnImage, lcPacket.Row, c));
                // The pixels exceed 0xFFFF, which a 16-bit packet could not carry.
                ASSERT_GT(lnPixel, 0xFFFFu);
            }
        }
    }
}

TEST(Images, EightBitImageCoversTheStoredAreaAndEndsItsRead)
{
    tcSimHarness lcSim;
    lcSim.Send(kSimSetCcdArea, Cat({U16s({1, 2, 3, 4}), U32s({0})}));
    // Stream8BitImage sends synchronously, without Advance. It covers the stored area: rows 1..3
    // and columns 2..5, as image 1.
    ASSERT_TRUE(lcSim.Camera().Stream8BitImage());
    const std::vector<tsCutFrame> lcPackets = lcSim.Take();
    ASSERT_EQ(lcPackets.size(), 3u);
    for (size_t i = 0; i < lcPackets.size(); ++i)
    {
        ASSERT_EQ(lcPackets[i].MsgId, kSimImage8);
        // The payload is the header plus one byte per pixel for the 4 columns.
        ASSERT_EQ(lcPackets[i].Payload.size(), kSimPacketHeaderBytes + 4u);
        const tsPacketHeader lcPacket = ReadPacket(lcPackets[i]);
        EXPECT_EQ(lcPacket.Row, 1 + i);
        EXPECT_EQ(lcPacket.FirstCol, 2);
        EXPECT_EQ(lcPacket.LastCol, 5);
        EXPECT_EQ(lcPacket.Count, 3);
        // The single 8-bit image ends its read, so its final packet carries the last-image flag.
        EXPECT_EQ(lcPacket.LastImage != 0, i == 2);
        for (uint16_t c = 0; c < 4; ++c)
            EXPECT_EQ(lcPackets[i].Payload[kSimPacketHeaderBytes + c], SimPixel8(1, lcPacket.Row, 2 + c));
    }
}

TEST(Images, FormatCodeComesFromTheState)
{
    tcSimHarness lcSim;
    // The format byte of every packet is copied from the state's FormatCode.
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.FormatCode = 3; });
    lcSim.Send(kSimReadCcdArea, OffsetAreaRead(0, 0, 1, 2, 1));
    lcSim.Camera().Advance(0);
    EXPECT_EQ(ReadPacket(lcSim.TakeOne()).Format, 3);
}

TEST(Images, RowsAreCutToWhatOnePacketHolds)
{
    // A 9000-column row is more than one packet holds. The row is cut to kSimMaxPixels16 pixels,
    // the payload fills kCamMaxPayloadBytes exactly, and the frame's Code stays 0.
    tcSimHarness lcSim(SmallSensor(2, 9000));
    lcSim.Send(kSimReadCcdArea, OffsetAreaRead(0, 0, 1, 9000, 1));
    lcSim.Camera().Advance(0);
    const tsCutFrame lcPacket = lcSim.TakeOne();
    EXPECT_EQ(lcPacket.Code, 0);
    EXPECT_EQ(ReadPacket(lcPacket).LastCol, kSimMaxPixels16 - 1);
    EXPECT_EQ(lcPacket.Payload.size(), kCamMaxPayloadBytes);
}
