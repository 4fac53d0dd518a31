// Frames that are not image packets: header checks, heartbeats, camera error messages,
// user-defined messages, ignored and unknown ids, and replies nobody waits for.
#include "CaptureConsumer.h"
#include "ImageFrames.h"
#include "LoopCamera.h"
#include "PayloadBuilder.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

namespace
{
// SetUp swaps the camera log's consumer for a capture, and TearDown puts the previous one back, so
// the test's log lines stay in the capture and are not left behind.
class CameraMessages : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        CallbackRecorder::Attach(mCamera);
        mpCapture = std::make_shared<tcCaptureConsumer>();
        mpPrevious = mCamera.Log().SetConsumer(mpCapture);
    }
    void TearDown() override { mCamera.Log().SetConsumer(mpPrevious); }
    // Injecting and then draining dispatches each frame fully before the next assertion looks at
    // callbacks or the log.
    void Feed(const tmBytes& arFrame)
    {
        mCamera.Inject(arFrame);
        mCamera.Drain();
    }

    tcLoopCamera mCamera;
    std::shared_ptr<tcCaptureConsumer> mpCapture;
    tcLogConsumerPtr mpPrevious;
};

// The payload is an error byte, flags, board and sensor temperatures, three more 16-bit words, a
// float and a 32-bit word. The test reads the fifth 16-bit word (500) back as computedMean.
// Negative temperatures are cast to 16 bits unsigned and come back signed, so -152 goes out as
// 0xFF68.
tmBytes HeartBeat(int16_t anBoard, int16_t anSensor)
{
    return MakeFrame(0x69, tcPayload()
                               .U8(0x01)
                               .U8(0x05)
                               .U16(static_cast<uint16_t>(anBoard))
                               .U16(static_cast<uint16_t>(anSensor))
                               .U16(300)
                               .U16(400)
                               .U16(500)
                               .F32(0.75f)
                               .U32(1200));
}
} // namespace

TEST_F(CameraMessages, HeartBeatReachesItsCallbackAndTheTemperatureQueries)
{
    Feed(HeartBeat(253, -152));
    const std::vector<tsHeartBeatData> lcBeats = CallbackRecorder::HeartBeats(mCamera.Handle());
    ASSERT_EQ(lcBeats.size(), 1u);
    EXPECT_EQ(lcBeats[0].errorByte, 1);
    EXPECT_EQ(lcBeats[0].cameraFlags, 5);
    EXPECT_EQ(lcBeats[0].boardTemp, 253);
    EXPECT_EQ(lcBeats[0].CCDTemp, -152);
    EXPECT_EQ(lcBeats[0].computedMean, 500);
    EXPECT_FLOAT_EQ(lcBeats[0].coolingUsed, 0.75f);
    EXPECT_EQ(lcBeats[0].exposureRemaining, 1200u);
    short lnSensor = 0;
    short lnBoard = 0;
    EXPECT_EQ(mCamera.GetCCDTemp(&lnSensor), VXRC_OK);
    EXPECT_EQ(mCamera.GetBoardTemp(&lnBoard), VXRC_OK);
    EXPECT_EQ(lnSensor, -152);
    EXPECT_EQ(lnBoard, 253);

    // A second heartbeat replaces the temperatures the getters return, so they report the newest
    // heartbeat, not the first.
    Feed(HeartBeat(100, -300));
    EXPECT_EQ(mCamera.GetCCDTemp(&lnSensor), VXRC_OK);
    EXPECT_EQ(lnSensor, -300);
}

TEST_F(CameraMessages, CameraErrorIsLoggedAndPassedOnAsPlainText)
{
    // A text with conversion specifiers is text, never a format.
    Feed(MakeFrame(0x75, tcPayload().U8(3).U8(4).Bytes("over %s %n %x", 13).U8(0)));
    const std::vector<tsRecordedError> lcErrors = CallbackRecorder::Errors(mCamera.Handle());
    ASSERT_EQ(lcErrors.size(), 1u);
    EXPECT_EQ(lcErrors[0].Code, 3);
    EXPECT_EQ(lcErrors[0].SubCode, 4);
    EXPECT_EQ(lcErrors[0].Text, "over %s %n %x");
    // The log line is "VXCAMERA: code-subcode text", with the text copied as it stands.
    EXPECT_TRUE(mpCapture->Contains("VXCAMERA: 3-4 over %s %n %x"));
}

TEST_F(CameraMessages, UserDefinedIdsReachTheirCallbackWithTheWholeFrame)
{
    const tmBytes lcFrame = MakeFrame(0xC5, {1, 2, 3, 4, 5});
    Feed(lcFrame);
    // An empty payload still reaches the callback, with PayloadLength 0.
    Feed(MakeFrame(0xFFFFFF, {}));
    const std::vector<tsRecordedUserMessage> lcMessages = CallbackRecorder::UserMessages(mCamera.Handle());
    ASSERT_EQ(lcMessages.size(), 2u);
    EXPECT_EQ(lcMessages[0].Frame, lcFrame);
    EXPECT_EQ(lcMessages[0].PayloadLength, 5);
    EXPECT_EQ(lcMessages[1].PayloadLength, 0);

    // Without the callback such a message is dropped without a word.
    mCamera.SetUserDefinedCallback(nullptr);
    // Clearing the capture limits the next Contains check to what the following frame logs.
    mpCapture->Clear();
    Feed(lcFrame);
    EXPECT_EQ(CallbackRecorder::UserMessages(mCamera.Handle()).size(), 2u);
    EXPECT_FALSE(mpCapture->Contains("unknown message id"));
}

TEST_F(CameraMessages, WrongInterfaceVersionAndBadChecksumAreDropped)
{
    // The value 5 is a sentinel: neither dropped reply may overwrite it.
    uint32_t lnValue = 5;
    ASSERT_EQ(mCamera.ArmRequest(kPendExposure, 1, &lnValue), VXRC_OK);
    // The fourth argument is the interface version, logged as received 0x02 against an expected
    // 0x03.
    Feed(MakeFrame(0x60, tcPayload().U32(77), 0, 2));
    EXPECT_TRUE(
        mpCapture->Contains("CallbackParser IDD Error - Received 0x02, Expected 0x03, Dropping Message."));

    tmBytes lcFrame = MakeFrame(0x60, tcPayload().U32(78), 9);
    // This frame goes to CallBackParser directly instead of through Inject. The log shows its
    // sequence number 9, id 0x60 as 96, and a four-byte length.
    mCamera.CallBackParser(lcFrame.data(), false);
    EXPECT_TRUE(
        mpCapture->Contains("CallBackParser BAD CHKSUM - ID = 96, Seq_No = 9, cksum = 0x0, length=4"));

    EXPECT_EQ(lnValue, 5u);
    // The exposure request is still pending because neither dropped frame answered it.
    // WaitCompletion(0) below ends the wait.
    EXPECT_EQ(mCamera.PendingRequests(), 1);
    EXPECT_EQ(mCamera.ExposureMs(), 1);
    EXPECT_EQ(mCamera.DroppedFrames(), 2);
    mCamera.WaitCompletion(0);
}

TEST_F(CameraMessages, IgnoredUnknownAndUnrequestedFrames)
{
    Feed(MakeFrame(0x68, {1, 2}));
    Feed(MakeFrame(0x82, {}));
    EXPECT_FALSE(mpCapture->Contains("unknown message id"));
    // 0x68 and 0x82 pass without a log line. 0x62 is logged as unknown, in hex and decimal (0x62
    // is 98).
    Feed(MakeFrame(0x62, {}));
    EXPECT_TRUE(mpCapture->Contains("tcVXCamera::CallBackParser unknown message id received - 0x62 (98)"));
    // Replies nobody waits for are dropped silently and change nothing.
    mpCapture->Clear();
    // Each id is fed a 4356-byte payload with no request armed. The checks after the loop expect
    // no "dropping" in the log, no pending request and a drop count of 0.
    for (uint32_t lnId : {0x61u, 0x70u, 0x73u, 0x79u, 0x7Du, 0x83u, 0x8Au, 0x8Du})
        Feed(MakeFrame(lnId, tmBytes(4356, 1)));
    EXPECT_FALSE(mpCapture->Contains("dropping"));
    EXPECT_EQ(mCamera.PendingRequests(), 0);
    EXPECT_EQ(mCamera.DroppedFrames(), 0);
    // A loopback echo nobody asked for is reported.
    Feed(MakeFrame(0x74, tmBytes(20, 0)));
    EXPECT_TRUE(mpCapture->Contains("tcVXCamera::CallBackParser rogue loopback message found, length = 20"));
}
