// Images, heartbeats and camera messages from the simulator engine, through the camera's parser
// and dispatcher to the callbacks: counted and continuous area reads checked pixel by pixel,
// binned reads with values above 65535, heartbeats and error messages.
#include "SimLinkedCamera.h"
#include "SimPixelPattern.h"
#include "WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono;
// The simulated sensor is 16 rows by 32 columns. The capture callback copies exactly this many
// values per image.
constexpr uint16_t kStreamRows = 16;
constexpr uint16_t kStreamCols = 32;

// What the C callbacks saw; they carry no user pointer, so one capture at a time.
struct tsCapture
{
    // The callbacks run outside the test's own flow and the test reads the capture while they may
    // still be arriving, so both sides take this lock.
    std::mutex Lock;
    std::vector<tsImageData> Images;
    std::vector<std::vector<uint32_t>> Pixels; // copied in the callback: the buffer is reused
    // This chooses whether the callback reads Data as 32-bit or 16-bit values. It must be set
    // before the read is armed.
    bool ThirtyTwoBit = false;
    std::vector<tsHeartBeatData> Heartbeats;
    std::vector<std::string> Errors;
};
// SetUp sets this and TearDown clears it only after the link is destroyed, so no callback can run
// against a capture that has gone.
tsCapture* gpCapture = nullptr;

// kStreamRows * kStreamCols values are copied whatever the image's own Rows and Cols are. 16-bit
// values are widened to 32 bits so both kinds compare the same way.
void CaptureImage(int, tsImageData* apImage)
{
    std::lock_guard<std::mutex> lcGuard(gpCapture->Lock);
    gpCapture->Images.push_back(*apImage);
    std::vector<uint32_t> lcPixels(static_cast<size_t>(kStreamRows) * kStreamCols);
    for (size_t lnIndex = 0; lnIndex < lcPixels.size(); ++lnIndex)
        lcPixels[lnIndex] = gpCapture->ThirtyTwoBit ? static_cast<uint32_t*>(apImage->Data)[lnIndex]
                                                    : static_cast<uint16_t*>(apImage->Data)[lnIndex];
    gpCapture->Pixels.push_back(lcPixels);
}

void OnHeartbeat(int, tsHeartBeatData* apData)
{
    std::lock_guard<std::mutex> lcGuard(gpCapture->Lock);
    gpCapture->Heartbeats.push_back(*apData);
}

void OnError(int, int anCode, int anSubCode, const char* acText)
{
    std::lock_guard<std::mutex> lcGuard(gpCapture->Lock);
    // The text is appended as a string, never used as a format, so specifiers in it arrive
    // unchanged.
    gpCapture->Errors.push_back(std::to_string(anCode) + "-" + std::to_string(anSubCode) + " " + acText);
}

class DispatchSimulator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gpCapture = &mCapture;
        tsSimCameraConfig lsConfig;
        lsConfig.Rows = kStreamRows;
        lsConfig.Cols = kStreamCols;
        // The camera belongs to the link, so Camera() is usable only between SetUp and TearDown.
        mpLink = std::make_unique<tcSimLinkedCamera>(lsConfig);
        ASSERT_EQ(Camera().Initialize(), VXRC_OK);
        Camera().SetImageDataCallback(&CaptureImage);
        Camera().SetHeartBeatCallback(&OnHeartbeat);
        Camera().SetErrorCallback(&OnError);
    }
    void TearDown() override
    {
        // Destroying the link first stops further callbacks, and only then is gpCapture cleared.
        mpLink.reset();
        gpCapture = nullptr;
    }

    tcLoopCamera& Camera() { return mpLink->Camera(); }

    // The predicate is evaluated while the lock is held, so it must not take the lock itself.
    bool WaitFor(const std::function<bool()>& afDone)
    {
        return WaitUntil(
            [&]
            {
                std::lock_guard<std::mutex> lcGuard(mCapture.Lock);
                return afDone();
            });
    }

    tsCapture mCapture;
    std::unique_ptr<tcSimLinkedCamera> mpLink;
};
} // namespace

TEST_F(DispatchSimulator, CountedAreaReadDeliversEveryImagePixelByPixel)
{
    // With a nullptr buffer and a count of 3, three images are expected. Callbacks may trail
    // WaitCompletion, so the images are awaited separately.
    ASSERT_EQ(Camera().ReadCCDArea(nullptr, 3, 0), VXRC_OK);
    ASSERT_EQ(Camera().WaitCompletion(5000), VXRC_OK);
    ASSERT_TRUE(WaitFor([&] { return mCapture.Images.size() == 3; }));
    for (int lnImage = 0; lnImage < 3; ++lnImage)
    {
        const tsImageData& lrImage = mCapture.Images[lnImage];
        EXPECT_EQ(lrImage.ImageType, VX_IMAGE_TYPE_AREA);
        EXPECT_EQ(lrImage.Rows, kStreamRows);
        EXPECT_EQ(lrImage.Cols, kStreamCols);
        EXPECT_EQ(lrImage.ActiveRows, kStreamRows);
        EXPECT_EQ(lrImage.ActiveCols, kStreamCols);
        // Sequence numbers start at 1, and the pattern is keyed by that number: image 0 is checked
        // against SimPixel16(1, row, col).
        EXPECT_EQ(lrImage.FrameSeqNo, lnImage + 1);
        for (uint32_t lnRow = 0; lnRow < kStreamRows; ++lnRow)
            for (uint32_t lnCol = 0; lnCol < kStreamCols; ++lnCol)
                ASSERT_EQ(mCapture.Pixels[lnImage][lnRow * kStreamCols + lnCol], SimPixel16(lnImage + 1, lnRow, lnCol))
                    << "image " << lnImage << " row " << lnRow << " col " << lnCol;
    }
    EXPECT_EQ(Camera().PendingRequests(), 0);
    EXPECT_EQ(Camera().DroppedFrames(), 0);
}

TEST_F(DispatchSimulator, ContinuousReadCountsFramesUntilAborted)
{
    // A count of 0 keeps the read going until AbortRead. The test stops after at least 5 images.
    ASSERT_EQ(Camera().ReadCCDArea(nullptr, 0, 0), VXRC_OK);
    ASSERT_TRUE(WaitFor([&] { return mCapture.Images.size() >= 5; }));
    EXPECT_EQ(Camera().AbortRead(), VXRC_OK);
    EXPECT_EQ(Camera().PendingRequests(), 0);
    // The lock is held while reading because callbacks that were already under way may still be
    // appending.
    std::lock_guard<std::mutex> lcGuard(mCapture.Lock);
    for (size_t lnImage = 0; lnImage < mCapture.Images.size(); ++lnImage)
        EXPECT_EQ(mCapture.Images[lnImage].FrameSeqNo, static_cast<int>(lnImage) + 1);
}

TEST_F(DispatchSimulator, BinnedReadCarriesThirtyTwoBitValues)
{
    // Set before arming so the callback reads the binned image as 32-bit values.
    mCapture.ThirtyTwoBit = true;
    unsigned short lnMaximum = 99;
    ASSERT_EQ(Camera().ReadCCDBinned(nullptr, &lnMaximum, 1, 0), VXRC_OK);
    ASSERT_EQ(Camera().WaitCompletion(5000), VXRC_OK);
    ASSERT_TRUE(WaitFor([&] { return mCapture.Images.size() == 1; }));
    const tsImageData& lrImage = mCapture.Images[0];
    EXPECT_EQ(lrImage.ImageType, VX_IMAGE_TYPE_BINNED);
    ASSERT_GE(lrImage.Rows, 1);
    // Every packet of a binned image is one full-width row; its values lie above 16 bits.
    for (uint32_t lnCol = 0; lnCol < kStreamCols; ++lnCol)
    {
        // A value above 65535 shows the 32-bit data was not cut down to 16 bits on the way.
        EXPECT_GT(mCapture.Pixels[0][lnCol], 65535u);
        EXPECT_EQ(mCapture.Pixels[0][lnCol], SimPixel32(1, 0, lnCol));
    }
    EXPECT_EQ(lnMaximum, 1); // the packets' auxiliary word is the image number
}

TEST_F(DispatchSimulator, HeartbeatsAndCameraMessagesReachTheirCallbacks)
{
    // A 20 ms period makes a heartbeat arrive quickly. The temperatures, in tenths, come through
    // unchanged.
    mpLink->Sim().UpdateState([](tsSimState& arState) {
        arState.HeartbeatPeriodMs = 20;
        arState.Heartbeat.CcdTempTenths = -153;
        arState.Heartbeat.BoardTempTenths = 281;
    });
    ASSERT_TRUE(WaitFor([&] { return !mCapture.Heartbeats.empty(); }));
    EXPECT_EQ(mCapture.Heartbeats[0].CCDTemp, -153);
    EXPECT_EQ(mCapture.Heartbeats[0].boardTemp, 281);
    short lnTemp = 0;
    EXPECT_EQ(Camera().GetCCDTemp(&lnTemp), VXRC_OK);
    EXPECT_EQ(lnTemp, -153);
    EXPECT_EQ(Camera().GetBoardTemp(&lnTemp), VXRC_OK);
    EXPECT_EQ(lnTemp, 281);

    // The text holds conversion specifiers and must reach the callback verbatim.
    mpLink->Sim().SendErrorMessage(4, 2, "shutter stuck %s%n");
    ASSERT_TRUE(WaitFor([&] { return !mCapture.Errors.empty(); }));
    EXPECT_EQ(mCapture.Errors[0], "4-2 shutter stuck %s%n");
}
