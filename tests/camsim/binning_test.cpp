// Binning as the camera does it: a binned read applies the vertical bin codes of each sequence step
// to the picture (Bin and Sum rows added into the row being built, Send rows sending it, Discard
// rows dropping it); a CIS camera bins its area reads by the simple binning factors, saturating
// sums beyond 16 bits, and refuses the areas it cannot transfer with an error message.
#include "SimCisSensor.h"
#include "SimHarness.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"
#include "SimVerticalBinning.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
constexpr uint16_t kSpectralRows = 70;
constexpr uint16_t kCols = 8;
constexpr uint16_t kCisRows = 256;
constexpr uint16_t kCisCols = 256;

// A picture whose pixel (r, c) is r * 1000 + c, so a sum of rows names the rows.
tmSimPicture RowNumbered(uint16_t anRows, uint16_t anCols)
{
    tmSimPicture lcPicture(size_t(anRows) * anCols);
    for (uint16_t r = 0; r < anRows; ++r)
        for (uint16_t c = 0; c < anCols; ++c) lcPicture[size_t(r) * anCols + c] = r * 1000u + c;
    return lcPicture;
}

// The spectral dock's default bin list: Discard on rows 3, 49 and 69, Sum on 51 to 58, Send on 59;
// Bin elsewhere.
std::map<uint16_t, uint8_t> DockDefaultCodes()
{
    std::map<uint16_t, uint8_t> lcCodes{{3, kSimBinCodeDiscard}, {49, kSimBinCodeDiscard}, {59, kSimBinCodeSend},
                                        {69, kSimBinCodeDiscard}};
    for (uint16_t r = 51; r <= 58; ++r) lcCodes[r] = kSimBinCodeSum;
    return lcCodes;
}

struct tsVerticalCase
{
    const char* Name;
    std::map<uint16_t, uint8_t> Codes; // rows not named carry 0 (Bin)
    std::vector<std::vector<uint16_t>> WantRows; // the rows summed into each image row
};

std::vector<uint16_t> RowsFromTo(uint16_t anFirst, uint16_t anLast)
{
    std::vector<uint16_t> lcRows;
    for (uint16_t r = anFirst; r <= anLast; ++r) lcRows.push_back(r);
    return lcRows;
}

const tsVerticalCase kVerticalCases[] = {
    // The Bin row 50 after the Discard on 49 starts the row that Sum rows 51 to 58 add to.
    {"DockDefault", DockDefaultCodes(), {RowsFromTo(50, 58)}},
    // A region as the binning set-up makes it (From 10 To 40): Discard before it, Send on its last row.
    {"SetupRegion", {{9, kSimBinCodeDiscard}, {40, kSimBinCodeSend}}, {RowsFromTo(10, 39)}},
    {"TwoBands",
     {{10, kSimBinCodeSum}, {11, kSimBinCodeSum}, {12, kSimBinCodeSend}, {20, kSimBinCodeSum}, {21, kSimBinCodeSend}},
     {RowsFromTo(0, 11), RowsFromTo(13, 20)}},
    {"DiscardDropsTheSumSoFar",
     {{5, kSimBinCodeSum}, {6, kSimBinCodeDiscard}, {7, kSimBinCodeSum}, {8, kSimBinCodeSend}},
     {{7}}},
    {"BinRowsAreShiftedIn",
     {{29, kSimBinCodeDiscard}, {30, kSimBinCodeSum}, {31, kSimBinCodeBin}, {32, kSimBinCodeSum}, {33, kSimBinCodeSend}},
     {{30, 31, 32}}},
    {"UnknownCodesPassUnread", {{9, kSimBinCodeDiscard}, {10, 7}, {11, kSimBinCodeBin}, {12, kSimBinCodeSend}}, {{11}}},
    {"SendWithNothingSummed", {{0, kSimBinCodeSend}}, {{}}},
};

class VerticalCodes : public ::testing::TestWithParam<tsVerticalCase>
{
};

TEST_P(VerticalCodes, ABinnedReadSendsTheSumsTheCodesSay)
{
    const tsVerticalCase& lrCase = GetParam();
    tcSimHarness lcSim(SmallSensor(kSpectralRows, kCols));
    lcSim.Camera().UpdateState(
        [&](tsSimState& arState)
        {
            arState.Pictures = MakeSimPictures({RowNumbered(kSpectralRows, kCols)});
            for (const auto& [lnRow, lnCode] : lrCase.Codes) arState.VerticalBinSets[0].Codes[lnRow] = lnCode;
        });
    lcSim.Send(kSimReadCcdBinned, U16s({1, 0, 0, 0, 0, 0}));
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcPackets = lcSim.Take();
    ASSERT_EQ(lcPackets.size(), lrCase.WantRows.size());
    for (size_t i = 0; i < lcPackets.size(); ++i)
    {
        EXPECT_EQ(GetU16LE(lcPackets[i].Payload.data(), kSimPacketRowOffset), i);
        EXPECT_EQ(GetU16LE(lcPackets[i].Payload.data(), kSimPacketCountOffset), lcPackets.size());
        for (uint16_t c = 0; c < kCols; ++c)
        {
            uint32_t lnWant = 0;
            for (const uint16_t lnRow : lrCase.WantRows[i]) lnWant += lnRow * 1000u + c;
            EXPECT_EQ(Pixel32(lcPackets[i], c), lnWant) << "image row " << i << ", column " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Binning, VerticalCodes, ::testing::ValuesIn(kVerticalCases),
                         [](const ::testing::TestParamInfo<tsVerticalCase>& arInfo) { return arInfo.param.Name; });

TEST(Binning, EachSequenceStepBinsWithItsOwnSetAndASetThatSendsNothingReadsItsRow)
{
    tcSimHarness lcSim(SmallSensor(kSpectralRows, kCols));
    lcSim.Camera().UpdateState(
        [&](tsSimState& arState)
        {
            arState.Pictures = MakeSimPictures({RowNumbered(kSpectralRows, kCols)});
            arState.VerticalBinSets[2].Codes[39] = kSimBinCodeDiscard;
            arState.VerticalBinSets[2].Codes[40] = kSimBinCodeSum;
            arState.VerticalBinSets[2].Codes[41] = kSimBinCodeSend;
            // Set 5 holds no Send: the step's own row (row 1) goes out unbinned.
            arState.BinningSequence.Count = 2;
            arState.BinningSequence.Vertical = {2, 5};
            arState.BinningSequence.Horizontal = {4, 6};
        });
    lcSim.Send(kSimReadCcdBinned, U16s({1, 0, 0, 0, 0, 0}));
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcPackets = lcSim.Take();
    ASSERT_EQ(lcPackets.size(), 2u);
    EXPECT_EQ(Pixel32(lcPackets[0], 3), 40003u);
    EXPECT_EQ(Pixel32(lcPackets[1], 3), 1003u);
    EXPECT_EQ(GetU16LE(lcPackets[0].Payload.data(), kSimPacketVerticalSetOffset), 2);
    EXPECT_EQ(GetU16LE(lcPackets[0].Payload.data(), kSimPacketHorizontalSetOffset), 4);
    EXPECT_EQ(GetU16LE(lcPackets[1].Payload.data(), kSimPacketVerticalSetOffset), 5);
    EXPECT_EQ(GetU16LE(lcPackets[1].Payload.data(), kSimPacketHorizontalSetOffset), 6);
}

tsSimCameraConfig CisCamera()
{
    tsSimCameraConfig lsConfig = SmallSensor(kCisRows, kCisCols);
    lsConfig.Model = "Rook7340";
    return lsConfig;
}

struct tsSimpleBinningCase
{
    const char* Name;
    uint32_t Vertical;
    uint32_t Horizontal;
};

const tsSimpleBinningCase kSimpleBinningCases[] = {
    {"None", 1, 1}, {"TwoRows", 2, 1}, {"FourColumns", 1, 4}, {"TwoByEight", 2, 8}};

class CisSimpleBinning : public ::testing::TestWithParam<tsSimpleBinningCase>
{
};

TEST_P(CisSimpleBinning, AreaReadsShrinkByTheFactorsAndSumTheirBlocks)
{
    const tsSimpleBinningCase& lrCase = GetParam();
    constexpr uint16_t kStartRow = 8;
    constexpr uint16_t kStartCol = 64;
    constexpr uint16_t kRows = 16;
    constexpr uint16_t kAreaCols = 64;
    tcSimHarness lcSim(CisCamera());
    // Small values, so sums stay within 16 bits: pixel (r, c) = r + c.
    tmSimPicture lcPicture(size_t(kCisRows) * kCisCols);
    for (uint16_t r = 0; r < kCisRows; ++r)
        for (uint16_t c = 0; c < kCisCols; ++c) lcPicture[size_t(r) * kCisCols + c] = r + c;
    lcSim.Camera().UpdateState(
        [&](tsSimState& arState)
        {
            arState.Pictures = MakeSimPictures({lcPicture});
            arState.SimpleBinning.A = lrCase.Vertical;
            arState.SimpleBinning.B = lrCase.Horizontal;
        });
    lcSim.Send(kSimReadCcdArea, U16s({kStartRow, kStartCol, kRows, kAreaCols, 1, 0}));
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcPackets = lcSim.Take();
    const uint32_t lnRows = kRows / lrCase.Vertical;
    const uint32_t lnCols = kAreaCols / lrCase.Horizontal;
    ASSERT_EQ(lcPackets.size(), lnRows);
    for (uint32_t i = 0; i < lnRows; ++i)
    {
        ASSERT_EQ(lcPackets[i].MsgId, kSimImage16);
        ASSERT_EQ(lcPackets[i].Payload.size(), kSimPacketHeaderBytes + 2 * lnCols);
        EXPECT_EQ(GetU16LE(lcPackets[i].Payload.data(), kSimPacketRowOffset), kStartRow + i);
        EXPECT_EQ(GetU16LE(lcPackets[i].Payload.data(), kSimPacketFirstColOffset), kStartCol);
        for (uint32_t j = 0; j < lnCols; ++j)
        {
            uint32_t lnWant = 0;
            for (uint32_t r = 0; r < lrCase.Vertical; ++r)
                for (uint32_t c = 0; c < lrCase.Horizontal; ++c)
                    lnWant += (kStartRow + i * lrCase.Vertical + r) + (kStartCol + j * lrCase.Horizontal + c);
            ASSERT_EQ(Pixel16(lcPackets[i], j), lnWant) << "row " << i << ", column " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Binning, CisSimpleBinning, ::testing::ValuesIn(kSimpleBinningCases),
                         [](const ::testing::TestParamInfo<tsSimpleBinningCase>& arInfo)
                         { return arInfo.param.Name; });

TEST(Binning, CisSumsBeyond16BitsSaturateInsteadOfWrapping)
{
    // Rows alternate between two levels, so a wrapped sum would stripe the image.
    struct tsCase
    {
        const char* Name;
        uint32_t Vertical;
        uint32_t Horizontal;
        uint32_t EvenRowLevel;
        uint32_t OddRowLevel;
        uint16_t Want;
    };
    const tsCase kCases[] = {
        {"fits", 2, 2, 10000, 6000, 32000},
        {"just fits", 2, 1, 65535, 0, 65535},
        {"one over", 2, 1, 65535, 1, 65535},
        {"far over: 2 x 2 of a bright scene", 2, 2, 60000, 50000, 65535},
        {"eight rows far over", 8, 1, 50000, 50000, 65535},
    };
    constexpr uint16_t kRows = 16;
    constexpr uint16_t kAreaCols = 64;
    for (const tsCase& lrCase : kCases)
    {
        tcSimHarness lcSim(CisCamera());
        tmSimPicture lcPicture(size_t(kCisRows) * kCisCols);
        for (size_t i = 0; i < lcPicture.size(); ++i)
            lcPicture[i] = (i / kCisCols) % 2 == 0 ? lrCase.EvenRowLevel : lrCase.OddRowLevel;
        lcSim.Camera().UpdateState(
            [&](tsSimState& arState)
            {
                arState.Pictures = MakeSimPictures({lcPicture});
                arState.SimpleBinning.A = lrCase.Vertical;
                arState.SimpleBinning.B = lrCase.Horizontal;
            });
        lcSim.Send(kSimReadCcdArea, U16s({0, 0, kRows, kAreaCols, 1, 0}));
        lcSim.Camera().Advance(0);
        const std::vector<tsCutFrame> lcPackets = lcSim.Take();
        ASSERT_EQ(lcPackets.size(), kRows / lrCase.Vertical) << lrCase.Name;
        for (const tsCutFrame& lrPacket : lcPackets)
            for (uint32_t j = 0; j < kAreaCols / lrCase.Horizontal; ++j)
                ASSERT_EQ(Pixel16(lrPacket, j), lrCase.Want) << lrCase.Name << ", column " << j;
    }
}

TEST(Binning, ACisCameraRefusesAnAreaItCannotTransferAndKeepsReading)
{
    tcSimHarness lcSim(CisCamera());
    // 3 x 3 pixels: 18 bytes, no multiple of 4.
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 3, 3, 1, 0}));
    lcSim.Camera().Advance(0);
    const tsCutFrame lcRefusal = lcSim.TakeOne();
    ASSERT_EQ(lcRefusal.MsgId, kSimErrorMessage);
    EXPECT_EQ(lcRefusal.Payload[0], kSimAreaRefusedErrorCode);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(lcRefusal.Payload.data() + 2)), kSimAreaRefusedErrorText);
    EXPECT_FALSE(lcSim.Camera().StreamActive());

    // An area it can transfer is read as asked; a CCD camera reads the refused one too.
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, 4, 64, 1, 0}));
    lcSim.Camera().Advance(0);
    EXPECT_EQ(lcSim.Take().size(), 4u);
    tcSimHarness lcCcd(SmallSensor(kCisRows, kCisCols));
    lcCcd.Send(kSimReadCcdArea, U16s({0, 0, 3, 3, 1, 0}));
    lcCcd.Camera().Advance(0);
    EXPECT_EQ(lcCcd.Take().size(), 3u);
}

TEST(Binning, TheCisTransferRule)
{
    struct tsArea
    {
        uint32_t Cols;
        uint32_t Rows;
        bool Accepted;
    };
    const tsArea kAreas[] = {
        {128, 256, true},   // 65536 bytes: sent whole
        {64, 1024, true},   // 131072 bytes in blocks of 32768
        {100, 1000, false}, // blocks of 40000 would do, but the width is no multiple of 64
        {3, 3, false},      // 18 bytes: no multiple of 4
        {1024, 1024, true}, // the whole sensor
        {96, 1024, false},  // over 64 KiB and the width no multiple of 64
        {2, 2, true},
    };
    for (const tsArea& lrArea : kAreas)
        EXPECT_EQ(SimCisAreaAccepted(lrArea.Cols, lrArea.Rows), lrArea.Accepted) << lrArea.Cols << " x " << lrArea.Rows;
}
} // namespace
