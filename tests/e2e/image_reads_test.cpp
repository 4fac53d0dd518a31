// Image reads through the exports, each image checked pixel by pixel against the simulator's
// pattern: single, counted and continuous area reads, abort, binned reads, and closing the camera
// while it streams.
#include "PixelCheck.h"
#include "ProcessThreads.h"
#include "SimCameraFixture.h"
#include "SimMsgIds.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <ostream>
#include <thread>
#include <vector>

namespace
{
// A 10 ms period, so five images of the continuous read arrive in roughly 50 ms.
constexpr uint32_t kStreamPeriodMs = 10;
// Several frame periods: images of a read that ended would have arrived within it.
constexpr std::chrono::milliseconds kQuietAfterEnd(100);

// Every test starts with an open camera whose image callback is already set.
class ImageReads : public tcSimCameraFixture
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because it opens mHandle, which the callback registration
        // needs.
        tcSimCameraFixture::SetUp();
        ASSERT_EQ(VXSetImageDataCallback(mHandle, CaptureImage), VXRC_OK);
    }

    void SetFramePeriod(uint32_t anMs)
    {
        Sim().UpdateState([&](tsSimState& arState) { arState.FramePeriodMs = anMs; });
    }

    // Sized for the whole sensor and prefilled with kUntouchedPixel16, so pixels a read did not
    // write keep a known value.
    std::vector<uint16_t> mcBuffer = std::vector<uint16_t>(kE2eSensorPixels, kUntouchedPixel16);
};

// Where the library is given the pixels: the caller's buffer, or its own default buffer.
struct tsAreaCase
{
    const char* Name;
    // True passes mcBuffer to the read; false passes nullptr, so the library uses its own buffer.
    bool CallerBuffer;
    tsPixelArea Area;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const tsAreaCase& arCase, std::ostream* apOut)
{
    *apOut << arCase.Name;
}

// Runs FillsTheAreaAndNothingElse once for each tsAreaCase below.
class SingleAreaRead : public ImageReads, public ::testing::WithParamInterface<tsAreaCase>
{
};
} // namespace

TEST_P(SingleAreaRead, FillsTheAreaAndNothingElse)
{
    const tsAreaCase& lrCase = GetParam();
    const tsPixelArea& lrArea = lrCase.Area;
    ASSERT_EQ(VXSetCCDArea(mHandle, lrArea.StartRow, lrArea.StartCol, lrArea.Rows, lrArea.Cols), VXRC_OK);
    // A count of 1 asks for a single image.
    ASSERT_EQ(VXReadCCDArea(mHandle, lrCase.CallerBuffer ? mcBuffer.data() : nullptr, 1, 0), VXRC_OK);
    // The callback must fire first; the completion wait that follows then checks that the one
    // image ended the read.
    ASSERT_TRUE(Capture().WaitForImages(1, kSettleLimit));
    EXPECT_EQ(VXWaitCompletion(mHandle, kCompletionLimitMs), VXRC_OK);
    EXPECT_EQ(VXisCameraReady(mHandle), VXRC_OK);

    const std::vector<tsCapturedImage> lcImages = Capture().Images();
    ASSERT_EQ(lcImages.size(), 1u);
    const tsImageData& lrRecord = lcImages[0].Record;
    EXPECT_EQ(lcImages[0].Handle, mHandle);
    EXPECT_EQ(lrRecord.ImageType, VX_IMAGE_TYPE_AREA);
    EXPECT_EQ(lrRecord.StartRow, lrArea.StartRow);
    EXPECT_EQ(lrRecord.StartCol, lrArea.StartCol);
    EXPECT_EQ(lrRecord.Rows, lrArea.Rows);
    EXPECT_EQ(lrRecord.Cols, lrArea.Cols);
    // The active size is the whole sensor whatever area was read.
    EXPECT_EQ(lrRecord.ActiveRows, kE2eSensorRows);
    EXPECT_EQ(lrRecord.ActiveCols, kE2eSensorCols);
    // The first image of the read is number 1 in both counters.
    EXPECT_EQ(lrRecord.FrameSeqNo, 1);
    EXPECT_EQ(lrRecord.ExtraValue, 1) << "the camera's image number";
    if (lrCase.CallerBuffer)
    {
        // With a caller buffer, the record points straight at mcBuffer.
        EXPECT_EQ(lrRecord.Data, mcBuffer.data());
    }
    // CheckArea16 returns an empty string on a match, or a description of the first difference; 1
    // is the image number whose pattern is expected.
    EXPECT_EQ(CheckArea16(lcImages[0], 1, lrArea, lrCase.CallerBuffer), "");
}

// Four cases: the whole sensor, an inner 20×33 area at row 5, column 7, the single bottom-right
// pixel, and an inner area into the default buffer. The last lambda names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(
    ImageReads, SingleAreaRead,
    ::testing::Values(tsAreaCase{"WholeSensorCallerBuffer", true, {0, 0, kE2eSensorRows, kE2eSensorCols}},
                      tsAreaCase{"InnerAreaCallerBuffer", true, {5, 7, 20, 33}},
                      tsAreaCase{"LastRowAndColumn", true, {kE2eSensorRows - 1, kE2eSensorCols - 1, 1, 1}},
                      tsAreaCase{"InnerAreaDefaultBuffer", false, {3, 2, 11, 50}}),
    [](const ::testing::TestParamInfo<tsAreaCase>& arInfo) { return std::string(arInfo.param.Name); });

TEST_F(ImageReads, CountedReadDeliversEachImageOnceAndInOrder)
{
    constexpr int kImages = 4;
    // A 30×60 area starting at row 1, column 2.
    const tsPixelArea lcArea{1, 2, 30, 60};
    ASSERT_EQ(VXSetCCDArea(mHandle, lcArea.StartRow, lcArea.StartCol, lcArea.Rows, lcArea.Cols), VXRC_OK);
    ASSERT_EQ(VXReadCCDArea(mHandle, mcBuffer.data(), kImages, 0), VXRC_OK);
    ASSERT_TRUE(Capture().WaitForImages(kImages, kSettleLimit));
    ASSERT_EQ(VXWaitCompletion(mHandle, kCompletionLimitMs), VXRC_OK) << "the last image completes the read";
    // Long enough for a fifth image to show up if the read did not stop at four.
    std::this_thread::sleep_for(kQuietAfterEnd);

    const std::vector<tsCapturedImage> lcImages = Capture().Images();
    ASSERT_EQ(lcImages.size(), size_t(kImages));
    for (int lnImage = 0; lnImage < kImages; ++lnImage)
    {
        SCOPED_TRACE(lnImage);
        // Images arrive in order, numbered 1 to 4.
        EXPECT_EQ(lcImages[lnImage].Record.FrameSeqNo, lnImage + 1);
        EXPECT_EQ(lcImages[lnImage].Record.ExtraValue, lnImage + 1);
        EXPECT_EQ(CheckArea16(lcImages[lnImage], lnImage + 1, lcArea, true), "");
    }
    // The camera stopped streaming once the count was reached.
    EXPECT_FALSE(Sim().StreamActive());
}

TEST_F(ImageReads, ContinuousReadStreamsUntilAborted)
{
    constexpr size_t kImages = 5;
    SetFramePeriod(kStreamPeriodMs);
    const tsPixelArea lcArea{0, 0, kE2eSensorRows, kE2eSensorCols};
    // A count of 0 makes the read continuous.
    ASSERT_EQ(VXReadCCDArea(mHandle, mcBuffer.data(), 0, 0), VXRC_OK);
    ASSERT_TRUE(Capture().WaitForImages(kImages, kSettleLimit));
    EXPECT_EQ(VXisCameraReady(mHandle), VXRC_FAILED) << "a continuous read stays pending";

    ASSERT_EQ(VXAbortRead(mHandle), VXRC_OK);
    EXPECT_EQ(VXisCameraReady(mHandle), VXRC_OK) << "the abort ends the read at once";
    // Waits for the second AbortRead frame to reach the camera.
    ASSERT_TRUE(WaitForReceived(kSimAbortRead, 2)); // the first came with the open
    ASSERT_TRUE(WaitUntil([&] { return !Sim().StreamActive(); }));
    // Counted only once the stream has stopped, so an image still in flight cannot be mistaken for
    // one sent after the abort.
    const size_t lnAfterAbort = Capture().ImageCount();
    std::this_thread::sleep_for(kQuietAfterEnd);
    EXPECT_EQ(Capture().ImageCount(), lnAfterAbort) << "no image after the abort";

    const std::vector<tsCapturedImage> lcImages = Capture().Images();
    for (size_t lnImage = 0; lnImage < lcImages.size(); ++lnImage)
    {
        SCOPED_TRACE(lnImage);
        // ExtraValue equal to index+1 for every image means the numbers run 1, 2, 3, … with no gap
        // or repeat.
        EXPECT_EQ(lcImages[lnImage].Record.ExtraValue, lnImage + 1) << "no image lost or repeated";
        EXPECT_EQ(CheckArea16(lcImages[lnImage], static_cast<uint32_t>(lnImage + 1), lcArea, true), "");
    }

    // The camera is free for the next read.
    Capture().Reset();
    ASSERT_EQ(VXSetImageDataCallback(mHandle, CaptureImage), VXRC_OK);
    // A single read succeeding right after the abort shows the camera is ready again.
    ASSERT_EQ(VXReadCCDArea(mHandle, mcBuffer.data(), 1, 0), VXRC_OK);
    ASSERT_TRUE(Capture().WaitForImages(1, kSettleLimit));
    EXPECT_EQ(CheckArea16(Capture().Images()[0], 1, lcArea, true), "");
}

TEST_F(ImageReads, BinnedReadDeliversOne32BitRowPerSequenceStep)
{
    constexpr int kImages = 2;
    constexpr unsigned char kSteps = 3;
    // Three steps, with vertical bin sets 1, 2, 3 and horizontal bin sets 4, 5, 6; only the first
    // kSteps entries are used.
    const unsigned char lcVertical[VX_BINNING_STEPS] = {1, 2, 3};
    const unsigned char lcHorizontal[VX_BINNING_STEPS] = {4, 5, 6};
    ASSERT_EQ(VXSetBinningSequence(mHandle, lcVertical, lcHorizontal, kSteps), VXRC_OK);
    // Binned images are 32 bits per pixel, so this buffer is uint32_t.
    std::vector<uint32_t> lcBuffer(kE2eSensorPixels, 0);
    unsigned short lnMaximum = 0xFFFF; // reset by the read
    ASSERT_EQ(VXReadCCDBinned(mHandle, lcBuffer.data(), &lnMaximum, kImages, 0), VXRC_OK);
    ASSERT_TRUE(Capture().WaitForImages(kImages, kSettleLimit));
    ASSERT_EQ(VXWaitCompletion(mHandle, kCompletionLimitMs), VXRC_OK);

    const std::vector<tsCapturedImage> lcImages = Capture().Images();
    ASSERT_EQ(lcImages.size(), size_t(kImages));
    for (int lnImage = 0; lnImage < kImages; ++lnImage)
    {
        SCOPED_TRACE(lnImage);
        const tsImageData& lrRecord = lcImages[lnImage].Record;
        EXPECT_EQ(lrRecord.ImageType, VX_IMAGE_TYPE_BINNED);
        // One row per step, so three rows.
        EXPECT_EQ(lrRecord.Rows, kSteps);
        EXPECT_EQ(lrRecord.Cols, kE2eSensorCols);
        EXPECT_EQ(lrRecord.VerticalBinSet, lcVertical[kSteps - 1]) << "the last step's bin sets";
        EXPECT_EQ(lrRecord.HorizontalBinSet, lcHorizontal[kSteps - 1]);
        EXPECT_EQ(lrRecord.ExtraValue, lnImage + 1);
        EXPECT_EQ(CheckBinned32(lcImages[lnImage], lnImage + 1, kSteps), "");
    }
    // With two images, the expected maximum equals kImages, that is 2.
    EXPECT_EQ(lnMaximum, kImages) << "the running maximum of the packets' auxiliary word";
}

TEST_F(ImageReads, CloseWhileStreamingStopsTheImagesAndLeavesNoThread)
{
    // No frame period: the camera streams as fast as the connection takes it.
    ASSERT_EQ(VXReadCCDArea(mHandle, mcBuffer.data(), 0, 0), VXRC_OK);
    // Three images prove the stream is running before the close.
    ASSERT_TRUE(Capture().WaitForImages(3, kSettleLimit));
    const int lnClosed = mHandle;
    ASSERT_EQ(Close(), VXRC_OK);
    // Taken right after Close() returns; any later callback would raise it.
    const size_t lnAtClose = Capture().ImageCount();
    std::this_thread::sleep_for(kQuietAfterEnd);
    EXPECT_EQ(Capture().ImageCount(), lnAtClose) << "no callback after the close returned";
    // The closed handle is refused, so the caller's buffer is not handed out again.
    EXPECT_EQ(VXReadCCDArea(lnClosed, mcBuffer.data(), 1, 0), VXRC_BAD_HANDLE);
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == mThreadsBeforeOpen; }, std::chrono::seconds(1)));
    // Each image is checked against its own number, taken from ExtraValue, over the whole sensor.
    for (const tsCapturedImage& lrImage : Capture().Images())
        EXPECT_EQ(
            CheckArea16(lrImage, lrImage.Record.ExtraValue, {0, 0, kE2eSensorRows, kE2eSensorCols}, true),
            "");
}
