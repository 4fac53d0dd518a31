// A region made as the binning set-up makes it, read from the run command's CCD camera through the
// exports: the binned row is the sum of the region's sensor rows, pixel by pixel.
#include "CallbackCapture.h"
#include "SimCameraFixture.h"
#include "SimCommandLine.h"
#include "SimImageLevel.h"
#include "SimServedCamera.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The run command's CCD camera, less its address and port.
constexpr char kRunCcdKeys[] = "dsp=060F,cooling=1,bottom_mask=4,top_mask=8,level=1000:49000:4:1";
constexpr uint8_t kBin = 0;
constexpr uint8_t kSend = 5;
constexpr uint8_t kDiscard = 6;

// The codes the binning set-up gives a vertical set with one region From..To on a sensor with
// masked rows: Bin everywhere, Discard on the last bottom-masked row, on the row before the region
// and on the top row; Send on the region's last row.
std::vector<uint8_t> SetupCodes(int anRows, int anBottomMask, int anTopMask, int anFrom, int anTo)
{
    std::vector<uint8_t> lcCodes(size_t(anRows), kBin);
    if (anBottomMask > 0) lcCodes[size_t(anBottomMask - 1)] = kDiscard;
    lcCodes[size_t(anFrom - 1)] = kDiscard;
    lcCodes[size_t(anTo)] = kSend;
    if (anTopMask > 0) lcCodes.back() = kDiscard;
    return lcCodes;
}
} // namespace

TEST(BinnedRegion, ARegionOfTheSetupReadsAsTheSumOfItsRows)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    ASSERT_TRUE(ParseSimCommandLine({"--camera", kRunCcdKeys}, lcLine, lcError)) << lcError;
    ASSERT_EQ(lcLine.Cameras.size(), 1u);
    const tsSimServedCamera& lrServed = lcLine.Cameras[0];
    ASSERT_TRUE(lrServed.Config.MaskedRowsBottom == 4 && lrServed.Config.MaskedRowsTop == 8);
    tcSimTcpServer lcServer(lrServed.Config, kLoopbackAddress);
    SetUpSimServedCamera(lcServer.Camera(), lrServed);
    const tsSimImageLevel lcLevel = lcServer.Camera().State().ImageLevel.value();

    Capture().Reset();
    const int lnHandle = VXOpenENetCamera(kLoopbackAddress, lcServer.Port());
    ASSERT_GE(lnHandle, 0);
    ASSERT_EQ(VXSetImageDataCallback(lnHandle, CaptureImage), VXRC_OK);
    const int lnRows = lrServed.Config.Rows;
    const int lnCols = lrServed.Config.Cols;
    constexpr int kFrom = 10;
    constexpr int kTo = 100;
    const std::vector<uint8_t> lcCodes = SetupCodes(lnRows, 4, 8, kFrom, kTo);
    ASSERT_EQ(VXSetBinParam(lnHandle, lcCodes.data(), 0), VXRC_OK);
    const std::vector<uint8_t> lcSendAll(size_t(lnCols), kSend);
    ASSERT_EQ(VXSetHorBinParam(lnHandle, lcSendAll.data(), 0), VXRC_OK);
    unsigned char lcVertical[VX_BINNING_STEPS];
    unsigned char lcHorizontal[VX_BINNING_STEPS];
    std::memset(lcVertical, 255, sizeof lcVertical);
    std::memset(lcHorizontal, 255, sizeof lcHorizontal);
    lcVertical[0] = lcHorizontal[0] = 0;
    ASSERT_EQ(VXSetBinningSequence(lnHandle, lcVertical, lcHorizontal, 1), VXRC_OK);

    std::vector<uint32_t> lcBuffer(size_t(lnRows) * lnCols, 0);
    unsigned short lnMaximum = 0;
    ASSERT_EQ(VXReadCCDBinned(lnHandle, lcBuffer.data(), &lnMaximum, 1, 0), VXRC_OK);
    ASSERT_TRUE(Capture().WaitForImages(1, kSettleLimit));
    EXPECT_EQ(VXWaitCompletion(lnHandle, kCompletionLimitMs), VXRC_OK);
    const std::vector<tsCapturedImage> lcImages = Capture().Images();
    ASSERT_EQ(lcImages.size(), 1u);
    const tsImageData& lrRecord = lcImages[0].Record;
    EXPECT_EQ(lrRecord.ImageType, VX_IMAGE_TYPE_BINNED);
    ASSERT_EQ(lrRecord.Rows, 1) << "one region, one binned row";
    ASSERT_EQ(lrRecord.Cols, lnCols);
    ASSERT_GE(lcImages[0].Pixels.size(), size_t(lnCols) * sizeof(uint32_t));
    // The camera's first image: its noise is numbered 1. The region's rows: From to To - 1, the
    // Send row sending what was built.
    for (int c = 0; c < lnCols; ++c)
    {
        uint64_t lnWant = 0;
        for (int r = kFrom; r < kTo; ++r)
            lnWant += SimLevelPixel(lcLevel, teSimImageKind::Binned32, 1, uint32_t(r), uint32_t(c), uint32_t(lnRows));
        uint32_t lnPixel = 0;
        std::memcpy(&lnPixel, lcImages[0].Pixels.data() + size_t(c) * sizeof lnPixel, sizeof lnPixel);
        ASSERT_EQ(lnPixel, lnWant) << "column " << c;
    }
    EXPECT_EQ(VXCloseCamera(lnHandle), VXRC_OK);
    Capture().Reset();
}
