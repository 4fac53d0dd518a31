// Images of a realistic scene with seeded read noise: every pixel as SimLevelPixel computes it,
// the noise with its asked spread and new in every image of the camera (so a frame less another
// shows root 2 times it), and few pixels beyond three sigma (of the scene and of each row's
// mean, as the statistics dock counts them), the scene reaching its peak over the dark level,
// binned images alike, and the camsim key.
#include "SimCommandLine.h"
#include "SimHarness.h"
#include "SimImageLevel.h"
#include "SimImagePackets.h"
#include "SimMsgIds.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr tsSimImageLevel kRunLevel{1000, 49000, 4.0, 7};

void SetLevel(tcSimHarness& arSim, const tsSimImageLevel& arLevel)
{
    arSim.Camera().UpdateState([&](tsSimState& arState) { arState.ImageLevel = arLevel; });
}
} // namespace

TEST(ImageLevel, EveryAreaPixelIsTheComputedOne)
{
    tcSimHarness lcSim;
    SetLevel(lcSim, kRunLevel);
    const std::vector<uint16_t> lcPixels = ReadAreaPixels(lcSim, kTestRows, kTestCols, 2);
    ASSERT_EQ(lcPixels.size(), 2u * kTestRows * kTestCols);
    size_t lnDiffering = 0;
    for (uint32_t lnImage = 1; lnImage <= 2; ++lnImage)
        for (uint16_t r = 0; r < kTestRows; ++r)
            for (uint16_t c = 0; c < kTestCols; ++c)
            {
                const size_t lnAt = (lnImage - 1) * kTestRows * kTestCols + r * kTestCols + c;
                ASSERT_EQ(lcPixels[lnAt], SimLevelPixel(kRunLevel, teSimImageKind::Area16, lnImage, r, c, kTestRows))
                    << "image " << lnImage << " row " << r << " col " << c;
                if (lnImage == 2) lnDiffering += lcPixels[lnAt] != lcPixels[lnAt - kTestRows * kTestCols];
            }
    // The noise is new in every image; the scene stays.
    EXPECT_GT(lnDiffering, size_t(kTestRows * kTestCols / 2));

    // The same seed makes the same images; another seed other ones.
    tcSimHarness lcAgain;
    SetLevel(lcAgain, kRunLevel);
    EXPECT_EQ(ReadAreaPixels(lcAgain, kTestRows, kTestCols, 2), lcPixels);
    tcSimHarness lcOther;
    SetLevel(lcOther, tsSimImageLevel{kRunLevel.DarkCounts, kRunLevel.PeakCounts, kRunLevel.NoiseCounts, 8});
    EXPECT_NE(ReadAreaPixels(lcOther, kTestRows, kTestCols, 2), lcPixels);
}

TEST(ImageLevel, EachReadHasNoiseOfItsOwnAndAFrameLessAnotherShowsRoot2TimesTheNoise)
{
    // Two single-image reads, as a background measurement of one frame and the capture after it.
    constexpr uint16_t kRows = 128;
    constexpr uint16_t kCols = 256;
    tcSimHarness lcSim(SmallSensor(kRows, kCols));
    SetLevel(lcSim, kRunLevel);
    const std::vector<uint16_t> lcBackground = ReadAreaPixels(lcSim, kRows, kCols);
    const std::vector<uint16_t> lcFrame = ReadAreaPixels(lcSim, kRows, kCols);
    ASSERT_EQ(lcBackground.size(), size_t(kRows) * kCols);
    ASSERT_EQ(lcFrame.size(), lcBackground.size());
    double lrSum = 0.0;
    double lrSquares = 0.0;
    for (uint16_t r = 0; r < kRows; ++r)
        for (uint16_t c = 0; c < kCols; ++c)
        {
            // The noise is numbered by the camera's image number: 1 and then 2.
            const size_t lnAt = size_t(r) * kCols + c;
            ASSERT_EQ(lcBackground[lnAt], SimLevelPixel(kRunLevel, teSimImageKind::Area16, 1, r, c, kRows));
            ASSERT_EQ(lcFrame[lnAt], SimLevelPixel(kRunLevel, teSimImageKind::Area16, 2, r, c, kRows));
            const double lrDifference = double(lcFrame[lnAt]) - lcBackground[lnAt];
            lrSum += lrDifference;
            lrSquares += lrDifference * lrDifference;
        }
    const double lrCount = double(lcFrame.size());
    const double lrMean = lrSum / lrCount;
    EXPECT_NEAR(lrMean, 0.0, 0.2);
    EXPECT_NEAR(std::sqrt(lrSquares / lrCount - lrMean * lrMean), std::sqrt(2.0) * kRunLevel.NoiseCounts,
                0.05 * std::sqrt(2.0) * kRunLevel.NoiseCounts);
}

TEST(ImageLevel, SceneSpansTheRangeWithRealisticNoise)
{
    // A sensor large enough for statistics; the noise measured against the noiseless scene.
    constexpr uint16_t kRows = 256;
    constexpr uint16_t kCols = 512;
    tcSimHarness lcSim(SmallSensor(kRows, kCols));
    SetLevel(lcSim, kRunLevel);
    const std::vector<uint16_t> lcPixels = ReadAreaPixels(lcSim, kRows, kCols);
    ASSERT_EQ(lcPixels.size(), size_t(kRows) * kCols);

    double lrSum = 0.0;
    double lrSquares = 0.0;
    size_t lnBeyond3Sigma = 0;
    for (uint16_t r = 0; r < kRows; ++r)
        for (uint16_t c = 0; c < kCols; ++c)
        {
            const double lrScene = kRunLevel.DarkCounts + std::round(kRunLevel.PeakCounts * SimLevelScene(r, kRows));
            const double lrNoise = lcPixels[size_t(r) * kCols + c] - lrScene;
            lrSum += lrNoise;
            lrSquares += lrNoise * lrNoise;
            lnBeyond3Sigma += std::fabs(lrNoise) > 3.0 * kRunLevel.NoiseCounts;
        }
    const double lrCount = double(lcPixels.size());
    const double lrMean = lrSum / lrCount;
    const double lrSigma = std::sqrt(lrSquares / lrCount - lrMean * lrMean);
    EXPECT_NEAR(lrMean, 0.0, 0.1);
    EXPECT_NEAR(lrSigma, kRunLevel.NoiseCounts, 0.1 * kRunLevel.NoiseCounts);
    // A normal spread leaves about 0.27 % beyond three sigma: a few pixels, not none and not many.
    EXPECT_GT(lnBeyond3Sigma, size_t(lrCount * 0.001));
    EXPECT_LT(lnBeyond3Sigma, size_t(lrCount * 0.006));

    // The statistics dock counts pixels beyond three noise units from their own row's mean: on the
    // scene that is the noise alone, so again a few pixels, not the whole image.
    size_t lnBeyondRowMean = 0;
    for (uint16_t r = 0; r < kRows; ++r)
    {
        const uint16_t* lpRow = lcPixels.data() + size_t(r) * kCols;
        double lrRowSum = 0.0;
        for (uint16_t c = 0; c < kCols; ++c)
            lrRowSum += lpRow[c];
        const double lrRowMean = lrRowSum / kCols;
        for (uint16_t c = 0; c < kCols; ++c)
            lnBeyondRowMean += std::fabs(lpRow[c] - lrRowMean) > 3.0 * kRunLevel.NoiseCounts;
    }
    EXPECT_GT(lnBeyondRowMean, size_t(lrCount * 0.001));
    EXPECT_LT(lnBeyondRowMean, size_t(lrCount * 0.006));

    const auto lcRange = std::minmax_element(lcPixels.begin(), lcPixels.end());
    EXPECT_LT(*lcRange.first, kRunLevel.DarkCounts + 100u);
    EXPECT_GT(*lcRange.second, kRunLevel.DarkCounts + kRunLevel.PeakCounts * 9 / 10);
    EXPECT_LE(*lcRange.second, kRunLevel.DarkCounts + kRunLevel.PeakCounts + 100u);
}

TEST(ImageLevel, PixelsClampToTheirWidth)
{
    // Noise around a dark level of 0 never wraps below 0; a peak past 16 bits stops at 65535 in
    // area images but not in binned ones.
    const tsSimImageLevel lcLevel{0, 200000, 50.0, 1};
    for (uint32_t c = 0; c < kTestCols; ++c)
    {
        EXPECT_LE(SimLevelPixel(lcLevel, teSimImageKind::Area16, 1, 0, c, kTestRows), 0xFFFFu);
        EXPECT_LT(SimLevelPixel(tsSimImageLevel{0, 0, 50.0, 1}, teSimImageKind::Area16, 1, 0, c, kTestRows),
                  1000u);
    }
    EXPECT_GT(SimLevelPixel(lcLevel, teSimImageKind::Binned32, 1, kTestRows / 2, kTestCols / 2, kTestRows),
              0xFFFFu);
}

TEST(ImageLevel, BinnedImagesFollowTheLevel)
{
    tcSimHarness lcSim;
    SetLevel(lcSim, kRunLevel);
    lcSim.Send(kSimReadCcdBinned, U16s({1, 0, 0, 0, 0, 0}));
    lcSim.Camera().Advance(0);
    const std::vector<tsCutFrame> lcPackets = lcSim.Take();
    ASSERT_EQ(lcPackets.size(), 1u);
    ASSERT_EQ(lcPackets[0].MsgId, kSimImage32);
    for (uint16_t c = 0; c < kTestCols; ++c)
        ASSERT_EQ(GetU32LE(lcPackets[0].Payload.data(), kSimPacket32HeaderBytes + 4u * c),
                  SimLevelPixel(kRunLevel, teSimImageKind::Binned32, 1, 0, c, kTestRows));
}

TEST(ImageLevel, CamsimKey)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    ASSERT_TRUE(ParseSimCommandLine({"--camera", "level=1000:49000:4.5:7"}, lcLine, lcError)) << lcError;
    ASSERT_TRUE(lcLine.Cameras.at(0).ImageLevel);
    const tsSimImageLevel& lrLevel = *lcLine.Cameras[0].ImageLevel;
    EXPECT_EQ(lrLevel.DarkCounts, 1000u);
    EXPECT_EQ(lrLevel.PeakCounts, 49000u);
    EXPECT_EQ(lrLevel.NoiseCounts, 4.5);
    EXPECT_EQ(lrLevel.Seed, 7u);
    for (const char* lpBad : {"level=1000:49000:4", "level=1000:49000:4:7:1", "level=-1:49000:4:7", "level=1:x:4:7",
                              "level=1::4:7", "level=1:2:nan:7", "level=1:2:5000:7"})
    {
        EXPECT_FALSE(ParseSimCommandLine({"--camera", lpBad}, lcLine, lcError)) << lpBad;
        EXPECT_NE(lcError.find("level"), std::string::npos) << lpBad << " -> " << lcError;
    }
}
