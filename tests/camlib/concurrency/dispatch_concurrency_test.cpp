// The receive thread places packets and answers getters while callers on other threads start,
// abort and finish reads and free their buffers: no packet lands in a freed buffer, no callback
// reads a buffer after its read was seen complete, and every waiter gets its own reply.
#include "CannedReplies.h"
#include "ImageFrames.h"
#include "PayloadBuilder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{
constexpr uint16_t kRows = 8;
constexpr uint16_t kCols = 16;
constexpr size_t kImageBytes = kRows * kCols * 2;

std::atomic<int> gSlowCallbacks{0};
std::atomic<uint32_t> gPixelSum{0};

// Reads the whole image a little after it was announced, as a slow consumer would.
void SlowImageCallback(int, tsImageData* apImage)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const uint8_t* lpPixels = static_cast<const uint8_t*>(apImage->Data);
    uint32_t lnSum = 0;
    for (size_t lnByte = 0; lnByte < kImageBytes; ++lnByte)
        lnSum += lpPixels[lnByte];
    gPixelSum += lnSum;
    ++gSlowCallbacks;
}
} // namespace

TEST(DispatchConcurrency, AbortDetachesTheBufferWhilePacketsStream)
{
    tcLoopCamera lcCamera;
    ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(kRows, kCols)));
    std::atomic<bool> lbStop{false};
    // The camera streams images of a continuous read without pause.
    std::thread lcStreamer(
        [&]
        {
            for (int lnImage = 0; !lbStop; ++lnImage)
            {
                for (const tmBytes& lrPacket : Image16(lnImage, kRows, kCols, false))
                    lcCamera.Inject(lrPacket);
                lcCamera.Drain();
            }
        });
    for (int lnRound = 0; lnRound < 50; ++lnRound)
    {
        auto lpBuffer = std::make_unique<uint16_t[]>(kRows * kCols);
        ASSERT_EQ(lcCamera.ReadCCDArea(lpBuffer.get(), 0, 0), VXRC_OK);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_EQ(lcCamera.AbortRead(), VXRC_OK);
        lpBuffer.reset(); // from here on a write into it would be a write into freed memory
    }
    lbStop = true;
    lcStreamer.join();
    EXPECT_EQ(lcCamera.PendingRequests(), 0);
}

TEST(DispatchConcurrency, ReadIsCompleteOnlyAfterItsCallbackHasReturned)
{
    tcLoopCamera lcCamera;
    const TVXCameraHardware lsSensor = MakeHardware(kRows, kCols);
    ASSERT_TRUE(InitializeWithSensor(lcCamera, lsSensor));
    // The camera answers an area read with one whole image that ends the sequence.
    lcCamera.SetResponder(
        [lsSensor](const tmBytes& arFrame) -> std::vector<tmBytes>
        {
            if (FrameId(arFrame) != 0x36) return CannedResponder(lsSensor)(arFrame);
            return Image16(1, kRows, kCols, true);
        });
    lcCamera.SetImageDataCallback(&SlowImageCallback);
    gSlowCallbacks = 0;
    for (int lnRound = 0; lnRound < 20; ++lnRound)
    {
        auto lpBuffer = std::make_unique<uint16_t[]>(kRows * kCols);
        ASSERT_EQ(lcCamera.ReadCCDArea(lpBuffer.get(), 1, 0), VXRC_OK);
        ASSERT_EQ(lcCamera.WaitCompletion(5000), VXRC_OK);
        lpBuffer.reset(); // the callback must be done with it by now
    }
    EXPECT_EQ(gSlowCallbacks.load(), 20);
    lcCamera.SetImageDataCallback(nullptr);
}

TEST(DispatchConcurrency, GettersOnSeveralThreadsEachGetTheirOwnReply)
{
    tcLoopCamera lcCamera;
    const TVXCameraHardware lsSensor = MakeHardware(kRows, kCols);
    ASSERT_TRUE(InitializeWithSensor(lcCamera, lsSensor));
    lcCamera.SetResponder(OverrideResponder(lsSensor, {
                                                          {0x31, {MakeFrame(0x61, tcPayload().U32(11))}},
                                                          {0x38, {MakeFrame(0x70, tcPayload().U32(22))}},
                                                          {0x59, {MakeFrame(0x7F, tcPayload().U32(33))}},
                                                          {0x4E, {MakeFrame(0x7B, tcPayload().S32(-440))}},
                                                      }));
    std::atomic<int> lnWrong{0};
    auto lfRun = [&](std::function<bool()> afCall)
    {
        return std::thread(
            [&lnWrong, afCall]
            {
                for (int lnRound = 0; lnRound < 40; ++lnRound)
                    if (!afCall()) ++lnWrong;
            });
    };
    std::thread lcThreads[] = {
        lfRun(
            [&]
            {
                int lnOn = 0;
                return lcCamera.GetCoolParam(&lnOn) == VXRC_OK && lnOn == 11;
            }),
        lfRun(
            [&]
            {
                int lnValue = 0;
                return lcCamera.Read32Data(4, &lnValue) == VXRC_OK && lnValue == 22;
            }),
        lfRun(
            [&]
            {
                int lnPin = 0;
                return lcCamera.GetTrigger(&lnPin) == VXRC_OK && lnPin == 33;
            }),
        lfRun(
            [&]
            {
                float lfTemp = 0;
                return lcCamera.GetCCDTargetTemp(&lfTemp) == VXRC_OK && lfTemp == -44.0f;
            }),
    };
    for (std::thread& lrThread : lcThreads)
        lrThread.join();
    EXPECT_EQ(lnWrong.load(), 0);
    EXPECT_EQ(lcCamera.PendingRequests(), 0);
}
