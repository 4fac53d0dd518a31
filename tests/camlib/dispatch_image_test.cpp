// Image packets assembled into whole images: placement, the image record of each packet kind,
// frame sequence numbers, completion of the read, and what abort and failed sends leave behind.
#include "CannedReplies.h"
#include "CaptureConsumer.h"
#include "ImageFrames.h"
#include "PayloadBuilder.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
constexpr uint16_t kImageRows = 3;
constexpr uint16_t kImageCols = 4;
// 3 rows by 4 columns: 12 elements, so the 16-bit buffer is 24 bytes and element (row, col) sits
// at row * 4 + col.
constexpr size_t kElements = kImageRows * kImageCols;

// Each test gets a camera with a 3 x 4 sensor, a recorder for its image callbacks and a capture of
// its log; TearDown puts the previous level and consumer back in reverse order.
class ImageAssembly : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(InitializeWithSensor(mCamera, MakeHardware(kImageRows, kImageCols)));
        // The recorder copies sizeof mPixels16 bytes per image; tests with other buffers attach
        // again with their own size.
        CallbackRecorder::Attach(mCamera, sizeof mPixels16);
        mpCapture = std::make_shared<tcCaptureConsumer>();
        // SetConsumer returns the consumer it replaces, kept so TearDown can restore it.
        mpPrevious = mCamera.Log().SetConsumer(mpCapture);
        mnPreviousLevel = mCamera.Log().Level();
        // Level 1 lets lines with a level above 0, such as the dropped-packet counts, reach the
        // capture.
        mCamera.Log().SetLevel(1);
    }
    void TearDown() override
    {
        mCamera.Log().SetLevel(mnPreviousLevel);
        mCamera.Log().SetConsumer(mpPrevious);
    }
    // Injects every frame first and drains once, so all of them are handled in one pass in the
    // given order.
    void Feed(const std::vector<tmBytes>& arFrames)
    {
        for (const tmBytes& lrFrame : arFrames)
            mCamera.Inject(lrFrame);
        mCamera.Drain();
    }
    // The images announced so far for this camera's handle, with copies of their pixels.
    std::vector<tsRecordedImage> Images() { return CallbackRecorder::Images(mCamera.Handle()); }

    tcLoopCamera mCamera;
    uint16_t mPixels16[kElements] = {};
    std::shared_ptr<tcCaptureConsumer> mpCapture;
    tcLogConsumerPtr mpPrevious;
    int mnPreviousLevel = 0;
};
} // namespace

TEST_F(ImageAssembly, ThreePacketImageIsAnnouncedOnceAndCompletesTheRead)
{
    // A one-frame read leaves one pending request before any packet arrives.
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_OK);
    EXPECT_EQ(mCamera.PendingRequests(), 1);
    const std::vector<tmBytes> lcPackets = Image16(1, kImageRows, kImageCols, true);
    Feed({lcPackets[0]});
    int lnFrame = 0;
    // One of three packets in: 1 * 100 / 3 rounds down to 33, and the frame being read is 1.
    EXPECT_EQ(mCamera.GetReadProgress(&lnFrame), 33);
    EXPECT_EQ(lnFrame, 1);
    Feed({lcPackets[1], lcPackets[2]});

    const std::vector<tsRecordedImage> lcImages = Images();
    ASSERT_EQ(lcImages.size(), 1u);
    const tsImageData& lrImage = lcImages[0].Image;
    EXPECT_EQ(lrImage.ImageType, VX_IMAGE_TYPE_AREA);
    EXPECT_EQ(lrImage.Rows, kImageRows); // packets per image
    EXPECT_EQ(lrImage.Cols, kImageCols);
    EXPECT_EQ(lrImage.StartRow, 0);
    EXPECT_EQ(lrImage.StartCol, 0);
    EXPECT_EQ(lrImage.ActiveRows, kImageRows);
    EXPECT_EQ(lrImage.ActiveCols, kImageCols);
    EXPECT_EQ(lrImage.FrameSeqNo, 1);
    EXPECT_EQ(lrImage.ImageNo, 1);
    EXPECT_EQ(lrImage.ExtraValue, 1);
    // Data points at the caller's buffer itself.
    EXPECT_EQ(lrImage.Data, mPixels16);
    for (int lnRow = 0; lnRow < kImageRows; ++lnRow)
        for (int lnCol = 0; lnCol < kImageCols; ++lnCol)
        {
            uint16_t lnPixel;
            // Pixels are read two bytes at a time from offset 2 * (row * 4 + col); row 2, column 3
            // is at byte 22.
            memcpy(&lnPixel, lcImages[0].Pixels.data() + 2 * (lnRow * kImageCols + lnCol), 2);
            EXPECT_EQ(lnPixel, TestPixel(1, lnRow, lnCol));
        }
    // The last packet of the last image completes the read: nothing pending, progress 100, no
    // packet dropped.
    EXPECT_EQ(mCamera.PendingRequests(), 0);
    EXPECT_EQ(mCamera.GetReadProgress(nullptr), 100);
    EXPECT_EQ(mCamera.DroppedFrames(), 0);
}

TEST_F(ImageAssembly, FrameSequenceWrapsAtTheFrameCountAndRunsOnWhenContinuous)
{
    struct tsCase
    {
        unsigned short Frames;
        std::vector<int> Expected;
    };
    // Two frames: the sequence number wraps to 1 after 2. Zero frames: a continuous read that
    // counts on, 1 to 5.
    const tsCase kCases[] = {{2, {1, 2, 1, 2}}, {0, {1, 2, 3, 4, 5}}};
    // Kept across both cases, since ImageNo does not restart with a new read.
    int lnImageNo = 0;
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Frames);
        CallbackRecorder::Clear(mCamera.Handle());
        ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, lrCase.Frames, 0), VXRC_OK);
        for (size_t lnImage = 0; lnImage < lrCase.Expected.size(); ++lnImage)
        {
            // The camera ends the read with its fourth image; a continuous read never ends.
            const bool lbLast = lrCase.Frames != 0 && lnImage + 1 == lrCase.Expected.size();
            // Only the last image of a finite read is marked last; a continuous read's images
            // carry no end mark.
            Feed(Image16(static_cast<int>(lnImage), kImageRows, kImageCols, lbLast));
        }
        const std::vector<tsRecordedImage> lcImages = Images();
        ASSERT_EQ(lcImages.size(), lrCase.Expected.size());
        for (size_t lnImage = 0; lnImage < lcImages.size(); ++lnImage)
        {
            EXPECT_EQ(lcImages[lnImage].Image.FrameSeqNo, lrCase.Expected[lnImage]) << "image " << lnImage;
            EXPECT_EQ(lcImages[lnImage].Image.ImageNo, ++lnImageNo); // counted from construction
        }
        // The continuous read is still pending, and the AbortRead below clears it before the next
        // case.
        EXPECT_EQ(mCamera.PendingRequests(), lrCase.Frames != 0 ? 0 : 1);
        mCamera.AbortRead();
    }
}

TEST_F(ImageAssembly, CompletedReadLetsGoOfItsBuffer)
{
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_OK);
    Feed(Image16(1, kImageRows, kImageCols, true));
    ASSERT_EQ(mCamera.PendingRequests(), 0);
    // The caller may free its buffer now: an image the camera sends beyond the read is dropped.
    memset(mPixels16, 0, sizeof mPixels16);
    Feed(Image16(2, kImageRows, kImageCols, true));
    for (uint16_t lnPixel : mPixels16)
        EXPECT_EQ(lnPixel, 0);
    EXPECT_EQ(Images().size(), 1u);
    // Each of the extra image's three packets counts as dropped, hence kImageRows, while only the
    // first image was announced.
    EXPECT_EQ(mCamera.DroppedFrames(), kImageRows);
}

TEST_F(ImageAssembly, BinnedPacketsCarryBinSetsAndTheAuxiliaryMaximum)
{
    // The recorder must copy 48 bytes per image for this 32-bit buffer.
    uint32_t lcPixels32[kElements] = {};
    CallbackRecorder::Attach(mCamera, sizeof lcPixels32);
    unsigned short lnMax = 500;
    ASSERT_EQ(mCamera.ReadCCDBinned(lcPixels32, &lnMax, 1, 0), VXRC_OK);
    EXPECT_EQ(lnMax, 0); // a binned read starts the maximum afresh

    // Each packet fills row Row from column First to Last inclusive: here rows 1 and 2, columns 1
    // to 2, two values each.
    tsPacketHead lsHead;
    lsHead.Count = 2;
    lsHead.Number = 1;
    lsHead.Row = 1;
    lsHead.First = 1;
    lsHead.Last = 2;
    lsHead.Aux = 900; // not the last packet: not taken for the maximum
    lsHead.VerticalBinSet = 3;
    lsHead.HorizontalBinSet = 5;
    Feed({Packet32(lsHead, {0x11111111, 0x22222222})});
    lsHead.Number = 2;
    lsHead.Row = 2;
    lsHead.Aux = 70;
    // LastImage on the second packet ends the one-frame read.
    lsHead.LastImage = true;
    Feed({Packet32(lsHead, {0x33333333, 0x44444444})});

    const std::vector<tsRecordedImage> lcImages = Images();
    ASSERT_EQ(lcImages.size(), 1u);
    const tsImageData& lrImage = lcImages[0].Image;
    EXPECT_EQ(lrImage.ImageType, VX_IMAGE_TYPE_BINNED);
    EXPECT_EQ(lrImage.VerticalBinSet, 3);
    EXPECT_EQ(lrImage.HorizontalBinSet, 5);
    EXPECT_EQ(lrImage.Rows, 2);
    EXPECT_EQ(lrImage.Cols, 2);
    EXPECT_EQ(lrImage.StartRow, 0);
    EXPECT_EQ(lrImage.StartCol, 0);
    // ExtraValue and the maximum both come from the last packet's Aux, 70; the first packet's 900
    // is not used.
    EXPECT_EQ(lrImage.ExtraValue, 70);
    // Row 1, column 1 is element 1 * 4 + 1 = 5; row 2, column 2 is element 10.
    EXPECT_EQ(lcPixels32[1 * kImageCols + 1], 0x11111111u);
    EXPECT_EQ(lcPixels32[2 * kImageCols + 2], 0x44444444u);
    EXPECT_EQ(lnMax, 70);
    EXPECT_EQ(mCamera.PendingRequests(), 0);

    // A mask-binned read keeps the maximum it is given, and raises it only above.
    ASSERT_EQ(mCamera.ReadCCDMaskBinned(lcPixels32, &lnMax, 1, 0), VXRC_OK);
    EXPECT_EQ(lnMax, 70);
    lsHead.Count = 1;
    lsHead.Number = 1;
    lsHead.Aux = 60;
    Feed({Packet32(lsHead, {1, 2})});
    // Aux 60 is below the maximum of 70 the read was given, so it stays 70; Aux 80 on the next
    // read raises it.
    EXPECT_EQ(lnMax, 70);
    ASSERT_EQ(mCamera.ReadCCDMaskBinned(lcPixels32, &lnMax, 1, 0), VXRC_OK);
    lsHead.Aux = 80;
    Feed({Packet32(lsHead, {1, 2})});
    EXPECT_EQ(lnMax, 80);
}

TEST_F(ImageAssembly, FormatCodesMapToImageTypes)
{
    // Codes 0 to 3 and 5 each name a type; 4, 6, 7 and 255 all give VX_IMAGE_TYPE_CUSTOM.
    const std::pair<uint8_t, int> kCases[] = {
        {0, VX_IMAGE_TYPE_AREA},   {1, VX_IMAGE_TYPE_BINNED}, {2, VX_IMAGE_TYPE_MASK_V},
        {3, VX_IMAGE_TYPE_MASK_H}, {4, VX_IMAGE_TYPE_CUSTOM}, {5, VX_IMAGE_TYPE_PASSED},
        {6, VX_IMAGE_TYPE_CUSTOM}, {7, VX_IMAGE_TYPE_CUSTOM}, {255, VX_IMAGE_TYPE_CUSTOM}};
    // A continuous read, so each one-row image is announced without ending the read; the AbortRead
    // at the end stops it.
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 0, 0), VXRC_OK);
    for (const auto& lrCase : kCases)
        Feed(Image16(0, 1, kImageCols, false, lrCase.first));
    const std::vector<tsRecordedImage> lcImages = Images();
    ASSERT_EQ(lcImages.size(), std::size(kCases));
    for (size_t lnCase = 0; lnCase < std::size(kCases); ++lnCase)
        EXPECT_EQ(lcImages[lnCase].Image.ImageType, kCases[lnCase].second)
            << "code " << int(kCases[lnCase].first);
    mCamera.AbortRead();
}

TEST_F(ImageAssembly, EightBitPacketsFillTheArmedBufferWithTheStoredArea)
{
    uint8_t lcPixels8[kElements] = {};
    CallbackRecorder::Attach(mCamera, sizeof lcPixels8);
    // The record below reports StartRow 1, StartCol 2, Rows 2 and Cols 3, the same four numbers
    // given here.
    ASSERT_EQ(mCamera.SetCCDArea(1, 2, 2, 3), VXRC_OK);
    // Without an armed read, 8-bit packets have nowhere to go.
    tsPacketHead lsHead;
    // Format 2 maps to VX_IMAGE_TYPE_MASK_V, as the format-code test shows.
    lsHead.Format = 2;
    lsHead.LastImage = true;
    lsHead.Row = 2;
    lsHead.First = 1;
    lsHead.Last = 3;
    Feed({Packet8(lsHead, {7, 8, 9})});
    EXPECT_TRUE(Images().empty());
    // The one unplaced packet counts as dropped.
    EXPECT_EQ(mCamera.DroppedFrames(), 1);

    // Cleared first so Written shows only what arming sends.
    mCamera.ClearWritten();
    ASSERT_EQ(mCamera.ArmImageRead8(lcPixels8, 1), VXRC_OK);
    EXPECT_TRUE(mCamera.Written().empty()); // arming sends nothing
    EXPECT_EQ(mCamera.PendingRequests(), 1);
    Feed({Packet8(lsHead, {7, 8, 9})});
    const std::vector<tsRecordedImage> lcImages = Images();
    ASSERT_EQ(lcImages.size(), 1u);
    const tsImageData& lrImage = lcImages[0].Image;
    EXPECT_EQ(lrImage.ImageType, VX_IMAGE_TYPE_MASK_V);
    EXPECT_EQ(lrImage.Rows, 2);
    EXPECT_EQ(lrImage.Cols, 3);
    EXPECT_EQ(lrImage.StartRow, 1);
    EXPECT_EQ(lrImage.StartCol, 2);
    EXPECT_EQ(lrImage.ExtraValue, 0);
    EXPECT_EQ(lrImage.Data, lcPixels8);
    // Row 2 from column 1: the first value at 2 * 4 + 1 = 9, the last at 2 * 4 + 3 = 11.
    EXPECT_EQ(lcPixels8[2 * kImageCols + 1], 7);
    EXPECT_EQ(lcPixels8[2 * kImageCols + 3], 9);
    EXPECT_EQ(mCamera.PendingRequests(), 0);
}

TEST_F(ImageAssembly, DefaultBufferTakesAReadWithoutBuffer)
{
    // 12 elements at 2 bytes each, sized here because no caller buffer is given for the recorder
    // to measure.
    CallbackRecorder::Attach(mCamera, kElements * 2);
    // A null buffer is accepted; the announced image's Data is then not null.
    ASSERT_EQ(mCamera.ReadCCDArea(nullptr, 1, 0), VXRC_OK);
    Feed(Image16(4, kImageRows, kImageCols, true));
    const std::vector<tsRecordedImage> lcImages = Images();
    ASSERT_EQ(lcImages.size(), 1u);
    ASSERT_NE(lcImages[0].Image.Data, nullptr);
    uint16_t lnPixel;
    // Row 2, column 3 is element 11, byte 22.
    memcpy(&lnPixel, lcImages[0].Pixels.data() + 2 * (2 * kImageCols + 3), 2);
    EXPECT_EQ(lnPixel, TestPixel(4, 2, 3));
}

TEST_F(ImageAssembly, MissingPacketsAreCountedAndTheImageStillAnnounced)
{
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_OK);
    const std::vector<tmBytes> lcPackets = Image16(1, kImageRows, kImageCols, true);
    // Packet 2 of 3 never comes; the last packet still closes the image and completes the read.
    Feed({lcPackets[0], lcPackets[2]});
    ASSERT_EQ(Images().size(), 1u);
    EXPECT_TRUE(
        mpCapture->Contains("tcVXCamera::CompileMessage16 image 1 completed with 1 of 3 packets missing"));
    EXPECT_EQ(mCamera.PendingRequests(), 0);
}

TEST_F(ImageAssembly, AnotherPacketCountIsLoggedAndStillPlaced)
{
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 0, 0), VXRC_OK);
    tsPacketHead lsHead;
    lsHead.Count = 8;
    lsHead.Number = 1;
    // Last 0 with one value fills column 0 only.
    lsHead.Last = 0;
    Feed({Packet16(lsHead, {11})});
    // The first packet said 8 packets; this one, at row 1, says 10. The mismatch is logged, yet
    // its value still lands at element 1 * 4 + 0 = 4.
    lsHead.Count = 10;
    lsHead.Row = 1;
    Feed({Packet16(lsHead, {22})});
    EXPECT_TRUE(
        mpCapture->Contains("tcVXCamera::CompileMessage16 Bad Total Number of Packets (expected 8, got 10)"));
    EXPECT_TRUE(mpCapture->Contains("Number of image packets is 8"));
    EXPECT_EQ(mPixels16[kImageCols], 22);
    mCamera.AbortRead();
}

TEST_F(ImageAssembly, PacketsAfterAnAbortNeverReachTheBuffer)
{
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_OK);
    const std::vector<tmBytes> lcPackets = Image16(1, kImageRows, kImageCols, true);
    Feed({lcPackets[0]});
    ASSERT_EQ(mCamera.AbortRead(), VXRC_OK);
    EXPECT_EQ(mCamera.PendingRequests(), 0);
    // Zeroed after the abort so any write by the late packets would show.
    memset(mPixels16, 0, sizeof mPixels16);
    Feed({lcPackets[1], lcPackets[2]});
    for (uint16_t lnPixel : mPixels16)
        EXPECT_EQ(lnPixel, 0);
    EXPECT_TRUE(Images().empty());
    // Both late packets count as dropped.
    EXPECT_EQ(mCamera.DroppedFrames(), 2);
    // Expected after a stop: counted at a debug level, not an error per packet.
    EXPECT_FALSE(mpCapture->Contains("tcVXCamera::CompileMessage16 NULL Image Buffer Pointer!"));
    EXPECT_TRUE(mpCapture->Contains("tcVXCamera::CompileMessage16 dropped 2 packets of the stopped read"));
}

// Packets that find no image under way: a stopped read's late packets give one debug line per
// image with their count; any other stray image one error line, however many packets it has.
TEST_F(ImageAssembly, StrayPacketsAreSaidOncePerImage)
{
    constexpr uint16_t kRows = kImageRows;
    // Neither image is marked last, so a finished stray image never ends a read.
    const std::vector<tmBytes> lcFirst = Image16(1, kRows, kImageCols, false);
    const std::vector<tmBytes> lcSecond = Image16(2, kRows, kImageCols, false);
    struct tsCase
    {
        const char* Name;
        bool StartAndStop; // a continuous read under way is stopped before the packets come
        std::vector<tmBytes> Packets;
        int WantErrors;
        std::vector<std::string> WantDebug;
    };
    // After a stopped read, one debug line per image; with no read, one error per image, and an
    // image whose end was lost still counts apart from the next one.
    const tsCase kCases[] = {
        {"late packets of a stopped image", true, {lcFirst[1], lcFirst[2]}, 0, {"dropped 2 packets"}},
        {"two whole late images", true, {lcFirst[0], lcFirst[1], lcFirst[2], lcSecond[0], lcSecond[1], lcSecond[2]},
         0, {"dropped 3 packets", "dropped 3 packets"}},
        {"no read under way", false, {lcFirst[0], lcFirst[1], lcFirst[2]}, 1, {}},
        {"two images, no read", false, {lcFirst[0], lcFirst[1], lcFirst[2], lcSecond[0], lcSecond[1]}, 2, {}},
        {"an image whose end was lost, then another", false, {lcFirst[0], lcFirst[1], lcSecond[0]}, 2, {}},
    };
    const std::string kError = "tcVXCamera::CompileMessage16 NULL Image Buffer Pointer!";
    for (const tsCase& lrCase : kCases)
    {
        if (lrCase.StartAndStop)
        {
            // A continuous read started and stopped at once leaves a stopped read for the packets
            // to belong to.
            ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 0, 0), VXRC_OK) << lrCase.Name;
            ASSERT_EQ(mCamera.AbortRead(), VXRC_OK) << lrCase.Name;
        }
        // Cleared after the start and stop, so only lines caused by these packets are counted.
        mpCapture->Clear();
        Feed(lrCase.Packets);
        int lnErrors = 0;
        std::vector<std::string> lcDebug;
        for (const tcLogMsg& lrRecord : mpCapture->Records())
        {
            const std::string lcText = lrRecord.Text;
            // Each line holding kError counts once.
            lnErrors += lcText.find(kError) != std::string::npos;
            const size_t lnAt = lcText.find("dropped ");
            if (lnAt != std::string::npos && lcText.find("of the stopped read") != std::string::npos)
            {
                EXPECT_GT(lrRecord.Level, 0) << lrCase.Name;
                // Keeps just the "dropped N packets" part of each stopped-read line, which must be
                // logged above level 0.
                lcDebug.push_back(lcText.substr(lnAt, lcText.find(" of the") - lnAt));
            }
        }
        EXPECT_EQ(lnErrors, lrCase.WantErrors) << lrCase.Name;
        EXPECT_EQ(lcDebug, lrCase.WantDebug) << lrCase.Name;
        EXPECT_TRUE(Images().empty()) << lrCase.Name;
        // The next read starts clean: its own image is placed and announced.
        ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_OK) << lrCase.Name;
        Feed(Image16(3, kRows, kImageCols, true));
        ASSERT_EQ(Images().size(), 1u) << lrCase.Name;
        // Cleared so the next case's check for no images starts from an empty record.
        CallbackRecorder::Clear(mCamera.Handle());
    }
}

TEST_F(ImageAssembly, AStoppedReadWhoseLastPacketNeverCameIsCountedWhenTheNextReadStarts)
{
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 0, 0), VXRC_OK);
    ASSERT_EQ(mCamera.AbortRead(), VXRC_OK);
    const std::vector<tmBytes> lcPackets = Image16(1, kImageRows, kImageCols, false);
    // These two packets carry no end, so no count is logged yet; the start of the next read logs
    // it for them.
    Feed({lcPackets[0], lcPackets[1]});
    EXPECT_FALSE(mpCapture->Contains("packets of the stopped read"));
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_OK);
    EXPECT_TRUE(mpCapture->Contains("tcVXCamera::StartImageRead dropped 2 packets of the stopped read"));
    EXPECT_FALSE(mpCapture->Contains("NULL Image Buffer Pointer!"));
    mCamera.AbortRead();
}

TEST_F(ImageAssembly, ReadWhoseRequestCannotBeSentFailsAndStaysUnarmed)
{
    // Every write fails, so no read request can be sent.
    mCamera.SetWriteFails(true);
    unsigned short lnMax = 0;
    EXPECT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_FAILED);
    EXPECT_EQ(mCamera.ReadCCDBinned(mPixels16, &lnMax, 1, 0), VXRC_FAILED);
    EXPECT_EQ(mCamera.ReadCCDMaskBinned(mPixels16, &lnMax, 1, 0), VXRC_FAILED);
    // None of the three failed reads stays pending.
    EXPECT_EQ(mCamera.PendingRequests(), 0);
    // Nothing is left that packets could be written to.
    Feed(Image16(1, kImageRows, kImageCols, true));
    for (uint16_t lnPixel : mPixels16)
        EXPECT_EQ(lnPixel, 0);
    // And the kind is free for the next read.
    mCamera.SetWriteFails(false);
    // Once writes work again a new area read can start.
    EXPECT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_OK);
    mCamera.AbortRead();
}

TEST_F(ImageAssembly, PacketsArePlacedByTheBufferShapeFixedAtReadStart)
{
    ASSERT_EQ(mCamera.ReadCCDArea(mPixels16, 1, 0), VXRC_OK);
    // A later hardware reply announces a far larger sensor; the read's buffer is still 3 x 4.
    const TVXCameraHardware lsBig = MakeHardware(1000, 1000);
    Feed({MakeFrame(0x64, tcPayload().Bytes(&lsBig, sizeof lsBig))});
    tsPacketHead lsHead;
    lsHead.Count = 3;
    lsHead.Row = 2;
    lsHead.First = 0;
    lsHead.Last = 3;
    Feed({Packet16(lsHead, {1, 2, 3, 4})});
    // Row 2, columns 0 to 3: the fourth value lands at 2 * 4 + 3 = 11, placed by the 4-column
    // width fixed at read start.
    EXPECT_EQ(mPixels16[2 * kImageCols + 3], 4);
    // Row 500 is past the buffer's 3 rows, so the packet is dropped, not written.
    lsHead.Row = 500;
    lsHead.Last = 0;
    Feed({Packet16(lsHead, {9})});
    EXPECT_EQ(mCamera.DroppedFrames(), 1);
    mCamera.AbortRead();
}
