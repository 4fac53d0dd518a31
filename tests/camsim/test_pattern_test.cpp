// Test patterns: while a pattern is set each simulated sensor draws it in place of its data (the
// CCD and CMV sensors the dialog's six, the CIS sensor its gradient), with the dialog's values;
// pattern 0 and numbers a sensor does not know show real data; a read under way switches at its
// next image.
#include "SimHarness.h"
#include "SimImageLevel.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"
#include "SimPixelPattern.h"
#include "SimTestPattern.h"
#include "SimVerticalBinning.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr uint16_t kRows = 8;
constexpr uint16_t kCols = 64; // 8 x 64 x 2 bytes: an area a CIS camera transfers

tsSimCameraConfig Camera(const char* acModel)
{
    tsSimCameraConfig lsConfig = SmallSensor(kRows, kCols);
    lsConfig.Model = acModel;
    return lsConfig;
}

void SetPattern(tcSimHarness& arSim, uint32_t anPattern, std::vector<uint16_t> acValues = {})
{
    tmBytes lcPayload = U32s({anPattern});
    acValues.resize(VX_TEST_PATTERN_PARAMS, 0);
    for (const uint16_t lnValue : acValues) lcPayload = Cat({lcPayload, U16s({lnValue})});
    arSim.Send(kSimSetTestPattern, lcPayload);
    arSim.Take(); // the acknowledgement
}

// The first anCount pixels of sensor row anRow in a one-image area read of the whole sensor.
std::vector<uint16_t> FirstPixels(const std::vector<uint16_t>& arImage, uint16_t anRow, size_t anCount)
{
    if (arImage.size() < size_t(anRow + 1) * kCols) return {};
    const auto lpRow = arImage.begin() + ptrdiff_t(anRow) * kCols;
    return {lpRow, lpRow + ptrdiff_t(anCount)};
}

struct tsPatternCase
{
    const char* Name;
    const char* Model;
    uint32_t Pattern;
    std::vector<uint16_t> Values;
    std::vector<uint16_t> WantRow0; // the first pixels of row 0
    std::vector<uint16_t> WantRow1; // and of row 1
};

// The sensor gradient's step on an 8 x 64 CIS sensor: 65535 over rows + columns - 2 = 70 places.
constexpr uint16_t CisGradient(uint32_t anPlace)
{
    return uint16_t(anPlace * 65535u / 70u);
}

const tsPatternCase kPatternCases[] = {
    {"CcdDcValue", "CCD1000", 1, {1234}, {1234, 1234, 1234}, {1234, 1234, 1234}},
    {"CcdContinuousRamp", "CCD1000", 2, {}, {0, 1, 2, 3}, {64, 65, 66, 67}},
    {"CmvContinuousRamp", "CMV8000", 2, {}, {0, 1, 2, 3}, {64, 65, 66, 67}},
    // Start 100, step 10, stop 120: 100, 110, 120, then round again.
    {"CcdGradientX", "CCD1000", 3, {100, 10, 120}, {100, 110, 120, 100, 110}, {100, 110, 120, 100, 110}},
    {"CmvGradientY", "CMV8000", 4, {100, 10, 120}, {100, 100, 100}, {110, 110, 110}},
    {"GradientStopBelowStartIsFlat", "CCD1000", 3, {500, 10, 20}, {500, 500, 500}, {500, 500, 500}},
    // Background 10, lines 900 on every third column and every second row.
    {"CcdCrossHair", "CCD1000", 5, {10, 900, 3, 2}, {900, 900, 900, 900, 900}, {900, 10, 10, 900, 10}},
    // Start 0, step 7, stop 20: 0, 7, 14, then round again (21 would pass the stop).
    {"GradientStepNotDividingTheSpan", "CCD1000", 3, {0, 7, 20}, {0, 7, 14, 0, 7}, {0, 7, 14, 0, 7}},
    {"CrossHairWithoutRowLines", "CMV8000", 5, {10, 900, 3, 0}, {900, 10, 10, 900}, {900, 10, 10, 900}},
    {"CisSensorGradient", "Rook7340", 1, {},
     {0, CisGradient(1), CisGradient(2), CisGradient(3)}, {CisGradient(1), CisGradient(2), CisGradient(3)}},
};

class TestPatterns : public ::testing::TestWithParam<tsPatternCase>
{
};

TEST_P(TestPatterns, TheSensorDrawsThePatternInPlaceOfItsDataAndRealDataAgainAtPattern0)
{
    const tsPatternCase& lrCase = GetParam();
    tcSimHarness lcSim(Camera(lrCase.Model));
    lcSim.Camera().UpdateState([](tsSimState& arState) { arState.ImageLevel = tsSimImageLevel{1000, 20000, 4.0, 1}; });
    SetPattern(lcSim, lrCase.Pattern, lrCase.Values);
    const std::vector<uint16_t> lcPattern = ReadAreaPixels(lcSim, kRows, kCols);
    ASSERT_EQ(lcPattern.size(), size_t(kRows) * kCols);
    EXPECT_EQ(FirstPixels(lcPattern, 0, lrCase.WantRow0.size()), lrCase.WantRow0);
    EXPECT_EQ(FirstPixels(lcPattern, 1, lrCase.WantRow1.size()), lrCase.WantRow1);

    SetPattern(lcSim, 0, lrCase.Values);
    const std::vector<uint16_t> lcReal = ReadAreaPixels(lcSim, kRows, kCols);
    ASSERT_EQ(lcReal.size(), size_t(kRows) * kCols);
    // The scene of the camera's second image.
    const tsSimImageLevel lcLevel = lcSim.Camera().State().ImageLevel.value();
    EXPECT_EQ(lcReal[kCols + 3], SimLevelPixel(lcLevel, teSimImageKind::Area16, 2, 1, 3, kRows));
}

INSTANTIATE_TEST_SUITE_P(Simulator, TestPatterns, ::testing::ValuesIn(kPatternCases),
                         [](const ::testing::TestParamInfo<tsPatternCase>& arInfo) { return arInfo.param.Name; });

TEST(TestPatterns, RandomHasTheDialogsMeanAndSpreadAndChangesFromImageToImage)
{
    tcSimHarness lcSim(Camera("CCD1000"));
    // Mean 2000, "10 x Std" 500: a standard deviation of 50.
    SetPattern(lcSim, 6, {2000, 500});
    const std::vector<uint16_t> lcPixels = ReadAreaPixels(lcSim, kRows, kCols, 2);
    ASSERT_EQ(lcPixels.size(), 2u * kRows * kCols);
    const size_t lnImage = size_t(kRows) * kCols;
    double lrSum = 0.0;
    double lrSquares = 0.0;
    size_t lnDiffering = 0;
    for (size_t i = 0; i < lnImage; ++i)
    {
        // Every pixel as the seed and the camera's image number make it.
        const uint32_t lnRow = uint32_t(i / kCols);
        const uint32_t lnCol = uint32_t(i % kCols);
        ASSERT_EQ(lcPixels[i],
                  2000 + std::lround(50.0 * SimLevelGauss(kSimPatternRandomSeed, 1, lnRow, lnCol)));
        lrSum += lcPixels[i];
        lrSquares += double(lcPixels[i]) * lcPixels[i];
        lnDiffering += lcPixels[i] != lcPixels[lnImage + i];
    }
    const double lrMean = lrSum / lnImage;
    EXPECT_NEAR(lrMean, 2000.0, 10.0);
    EXPECT_NEAR(std::sqrt(lrSquares / lnImage - lrMean * lrMean), 50.0, 10.0);
    EXPECT_GT(lnDiffering, lnImage / 2);
}

TEST(TestPatterns, TheRampWrapsAtTheSensorsPixelDepth)
{
    // 1024 columns: row 4 starts at 4096, past a CMV sensor's 12 bits but not past 16.
    constexpr uint16_t kWideCols = 1024;
    for (const auto& [lcModel, lnWant] : {std::pair<const char*, uint16_t>{"CCD1000", 4096}, {"CMV8000", 0}})
    {
        tsSimCameraConfig lsConfig = SmallSensor(kRows, kWideCols);
        lsConfig.Model = lcModel;
        tcSimHarness lcSim(lsConfig);
        SetPattern(lcSim, 2);
        const std::vector<uint16_t> lcPixels = ReadAreaPixels(lcSim, kRows, kWideCols);
        ASSERT_EQ(lcPixels.size(), size_t(kRows) * kWideCols) << lcModel;
        EXPECT_EQ(lcPixels[4u * kWideCols], lnWant) << lcModel;
        EXPECT_EQ(lcPixels[4u * kWideCols - 1], 4095) << lcModel;
    }
}

TEST(TestPatterns, NumbersASensorDoesNotKnowShowRealData)
{
    // The CIS sensor knows only its gradient; the library sends at most pattern 6.
    tcSimHarness lcSim(Camera("Rook7340"));
    SetPattern(lcSim, 2);
    const std::vector<uint16_t> lcPixels = ReadAreaPixels(lcSim, kRows, kCols);
    ASSERT_EQ(lcPixels.size(), size_t(kRows) * kCols);
    EXPECT_EQ(lcPixels[kCols + 5], SimPixel16(1, 1, 5));
}

TEST(TestPatterns, AContinuousReadSwitchesAtItsNextImage)
{
    tcSimHarness lcSim(Camera("CCD1000"));
    lcSim.Send(kSimReadCcdArea, U16s({0, 0, kRows, kCols, 0, 0}));
    lcSim.Camera().Advance(0);
    std::vector<tsCutFrame> lcFirst = lcSim.Take();
    ASSERT_EQ(lcFirst.size(), kRows);
    EXPECT_EQ(Pixel16(lcFirst[0], 1), SimPixel16(1, 0, 1));

    SetPattern(lcSim, 1, {777});
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcSecond = lcSim.Take();
    ASSERT_EQ(lcSecond.size(), kRows);
    EXPECT_EQ(Pixel16(lcSecond[0], 1), 777);
    EXPECT_EQ(Pixel16(lcSecond[kRows - 1], kCols - 1), 777);

    SetPattern(lcSim, 0);
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcThird = lcSim.Take();
    ASSERT_EQ(lcThird.size(), kRows);
    EXPECT_EQ(Pixel16(lcThird[0], 1), SimPixel16(3, 0, 1));
    lcSim.Send(kSimAbortRead);
}

TEST(TestPatterns, BinnedReadsSumThePattern)
{
    tcSimHarness lcSim(Camera("CCD1000"));
    lcSim.Camera().UpdateState(
        [](tsSimState& arState)
        {
            arState.VerticalBinSets[0].Codes[1] = kSimBinCodeDiscard;
            arState.VerticalBinSets[0].Codes[5] = kSimBinCodeSend; // rows 2 to 4
        });
    SetPattern(lcSim, 1, {100});
    lcSim.Send(kSimReadCcdBinned, U16s({1, 0, 0, 0, 0, 0}));
    lcSim.Camera().Advance(0);
    const tsCutFrame lcPacket = lcSim.TakeOne();
    ASSERT_EQ(lcPacket.MsgId, kSimImage32);
    EXPECT_EQ(Pixel32(lcPacket, 0), 300u);
    EXPECT_EQ(Pixel32(lcPacket, kCols - 1), 300u);
}
} // namespace
