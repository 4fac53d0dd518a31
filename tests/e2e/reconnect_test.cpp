// The simulated camera drops the connection, between images or in the middle of a frame: the
// library reconnects by itself, the handle stays valid, the first reply on the new connection is
// not lost to a frame the drop cut off, and the next read delivers whole, correct images.
#include "PixelCheck.h"
#include "SimCameraFixture.h"
#include "SimMsgIds.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace
{
constexpr size_t kFrameHeaderBytes = 12;
constexpr size_t kCutHeaderBytes = 5;
constexpr size_t kCutPayloadBytes = 9;
// Long enough that the frame's cut-off rest would swallow the next connection's first reply.
const std::string kLongErrorText(200, 'x');

// How the connection ends.
struct tsDropCase
{
    const char* Name;
    std::function<void(tcSimTcpServer& arServer, int anHandle)> Drop;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const tsDropCase& arCase, std::ostream* apOut)
{
    *apOut << arCase.Name;
}

class Reconnect : public tcSimCameraFixture, public ::testing::WithParamInterface<tsDropCase>
{
protected:
    // A send only shows the link is back once the camera has received it: until the library notices
    // the drop, a send may still go into the old, dead connection. Call after the drop.
    bool WaitUntilLinkIsBack()
    {
        return WaitUntil(
            [&]
            {
                const size_t lnBefore = Sim().ReceivedCount(kSimSetCcdArea);
                if (VXSetCCDArea(mHandle, 0, 0, kE2eSensorRows, kE2eSensorCols) != VXRC_OK) return false;
                return WaitUntil([&] { return Sim().ReceivedCount(kSimSetCcdArea) > lnBefore; },
                                 std::chrono::milliseconds(50));
            });
    }

    std::vector<uint16_t> mcBuffer = std::vector<uint16_t>(kE2eSensorPixels, kUntouchedPixel16);
};
} // namespace

TEST_P(Reconnect, TheFirstReplyAndTheNextReadAfterTheDropArriveWhole)
{
    ASSERT_EQ(VXSetImageDataCallback(mHandle, CaptureImage), VXRC_OK);
    GetParam().Drop(Server(), mHandle);
    ASSERT_TRUE(WaitUntilLinkIsBack());

    // The reply is the first frame of the new connection: a frame cut off with the old one must not
    // swallow it.
    ASSERT_EQ(VXSetExposure(mHandle, 77), VXRC_OK);
    int lnExposure = 0;
    EXPECT_EQ(VXGetExposureTime(mHandle, &lnExposure), VXRC_OK);
    EXPECT_EQ(lnExposure, 77);

    Capture().Reset();
    constexpr int kImages = 2;
    ASSERT_EQ(VXReadCCDArea(mHandle, mcBuffer.data(), kImages, 0), VXRC_OK);
    ASSERT_TRUE(Capture().WaitForImages(kImages, kSettleLimit));
    ASSERT_EQ(VXWaitCompletion(mHandle, kCompletionLimitMs), VXRC_OK);
    const std::vector<tsCapturedImage> lcImages = Capture().Images();
    for (int lnImage = 0; lnImage < kImages; ++lnImage)
        EXPECT_EQ(CheckArea16(lcImages[lnImage], lnImage + 1, {0, 0, kE2eSensorRows, kE2eSensorCols}, true),
                  "")
            << "image " << lnImage + 1;
}

INSTANTIATE_TEST_SUITE_P(
    Drops, Reconnect,
    ::testing::Values(tsDropCase{"BetweenImages",
                                 [](tcSimTcpServer& arServer, int anHandle)
                                 {
                                     // One whole image first, so the drop comes on a connection that was in
                                     // use.
                                     ASSERT_EQ(VXReadCCDArea(anHandle, nullptr, 1, 0), VXRC_OK);
                                     ASSERT_TRUE(Capture().WaitForImages(1, kSettleLimit));
                                     arServer.DropConnection();
                                 }},
                      // The camera's own message goes out on this thread, so the connection has ended,
                      // part-way into a frame, by the time the call returns.
                      tsDropCase{"InsideAFramesPayload",
                                 [](tcSimTcpServer& arServer, int)
                                 {
                                     arServer.DropAfterBytes(kFrameHeaderBytes + kCutPayloadBytes);
                                     arServer.Camera().SendErrorMessage(9, 9, kLongErrorText);
                                 }},
                      tsDropCase{"InsideAFramesHeader",
                                 [](tcSimTcpServer& arServer, int)
                                 {
                                     arServer.DropAfterBytes(kCutHeaderBytes);
                                     arServer.Camera().SendErrorMessage(9, 9, kLongErrorText);
                                 }}),
    [](const ::testing::TestParamInfo<tsDropCase>& arInfo) { return std::string(arInfo.param.Name); });
