// The loopback test: modes (each frame awaited, only the last awaited, one frame many replies),
// fill patterns, the endless run, and what the record collects from the echoes.
#include "LoopCamera.h"
#include "PayloadBuilder.h"
#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
// Id of the loopback request frames. The responder answers only frames with this id, and
// LoopbackFrames picks them out of the written log.
constexpr uint32_t kMsgLoopback = 0x3F;
// Id of the echo frames the responder sends back.
constexpr uint32_t kMsgLoopbackReply = 0x74;

// Echoes each loopback frame once per reply it asks for; the reply's first word is 10 + its number.
tcLoopCamera::tfResponder EchoResponder(std::atomic<int>& arReplies)
{
    // The counter is captured by reference, so reply numbering runs on across frames. With three
    // frames asking for one reply each, the replies carry 10, 11 and 12. The counter must outlive
    // every call the camera makes to the responder.
    return [&arReplies](const tmBytes& arFrame) -> std::vector<tmBytes>
    {
        // Frames with any other id get an empty reply list.
        if (FrameId(arFrame) != kMsgLoopback) return {};
        tmBytes lcPayload = FramePayload(arFrame);
        std::vector<tmBytes> lcReplies;
        // The first 16-bit word of the payload is the number of replies the frame asks for. A
        // count of zero returns an empty list.
        const int lnAsked = GetU16LE(lcPayload.data(), 0);
        for (int lnReply = 0; lnReply < lnAsked; ++lnReply)
        {
            // Overwrites the first 32 bits, which cover the count word, with 10 plus the running
            // number. The rest of the payload, including the data from offset 12, is echoed as
            // sent.
            PutU32LE(lcPayload.data(), 0, static_cast<uint32_t>(10 + arReplies++));
            lcReplies.push_back(MakeFrame(kMsgLoopbackReply, lcPayload));
        }
        return lcReplies;
    };
}

// Returns the payloads of the loopback frames the camera wrote, in writing order, and skips every
// other frame.
std::vector<tmBytes> LoopbackFrames(const tcLoopCamera& arCamera)
{
    std::vector<tmBytes> lcFrames;
    for (const tmBytes& lrFrame : arCamera.Written())
        if (FrameId(lrFrame) == kMsgLoopback) lcFrames.push_back(FramePayload(lrFrame));
    return lcFrames;
}

// The record starts zero-initialised, so replyBuffer and data stay null unless the caller sets
// them.
tsLoopbackTest MakeTest(int anMode, int anPattern, int anFrames, int anLength)
{
    tsLoopbackTest lsTest{};
    lsTest.mode = anMode;
    lsTest.fillPattern = anPattern;
    lsTest.frameCount = anFrames;
    lsTest.dataLength = anLength;
    return lsTest;
}
} // namespace

TEST(Loopback, ModesDecideWhichFramesAskForReplies)
{
    struct tsCase
    {
        int Mode;
        int Frames;
        std::vector<int> RepliesAsked; // per frame sent
    };
    // Each row gives the count that each frame sent asks for. Mode 0 asks once on every frame and
    // mode 1 only on the last. Modes 2 and 7 send a single frame asking for frameCount replies. In
    // the last row, mode 2 with zero frames sends one frame asking for 10000.
    const tsCase kCases[] = {
        {0, 3, {1, 1, 1}}, {1, 3, {0, 0, 1}}, {2, 4, {4}}, {7, 2, {2}}, {2, 0, {10000}},
    };
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << lrCase.Mode << " frames " << lrCase.Frames);
        tcLoopCamera lcCamera;
        std::atomic<int> lnReplies{0};
        lcCamera.SetResponder(EchoResponder(lnReplies));
        // The reply buffer is pre-filled with 0xEE so a missing copy shows up. It must end with
        // data bytes 0..7 of pattern 1, taken from the echo.
        tmBytes lcEcho(8, 0xEE);
        tsLoopbackTest lsTest = MakeTest(lrCase.Mode, 1, lrCase.Frames, 8);
        lsTest.replyBuffer = lcEcho.data();
        EXPECT_EQ(lcCamera.EngineeringCommand(ENGCMD_LOOPBACK, &lsTest), VXRC_OK);

        const std::vector<tmBytes> lcFrames = LoopbackFrames(lcCamera);
        ASSERT_EQ(lcFrames.size(), lrCase.RepliesAsked.size());
        // lnAsked and lnSum follow the responder's numbering. For {1,1,1} they give 3 replies
        // summing to 10+11+12 = 33.
        int lnAsked = 0;
        int lnSum = 0;
        for (size_t lnFrame = 0; lnFrame < lcFrames.size(); ++lnFrame)
        {
            EXPECT_EQ(GetU16LE(lcFrames[lnFrame].data(), 0), lrCase.RepliesAsked[lnFrame]);
            for (int lnReply = 0; lnReply < lrCase.RepliesAsked[lnFrame]; ++lnReply)
                lnSum += 10 + lnAsked++;
        }
        EXPECT_EQ(lsTest.framesSent, static_cast<int>(lcFrames.size()));
        EXPECT_EQ(lsTest.repliesReceived, lnAsked);
        EXPECT_EQ(lsTest.replySum, lnSum);
        EXPECT_EQ(lcEcho, tmBytes({0, 1, 2, 3, 4, 5, 6, 7}));
        // After the run no request is pending, and the loopback entry no longer holds the caller's
        // reply buffer.
        EXPECT_EQ(lcCamera.PendingRequests(), 0);
        EXPECT_EQ(lcCamera.Entry(kPendLoopback).Dest1, nullptr);
    }
}

TEST(Loopback, FillPatternsAndDataLength)
{
    const tmBytes kCallerData = {9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    struct tsCase
    {
        int Pattern;
        int Length;
        bool WithData;
        // Gives the expected data byte at index i. A null function skips the byte check, which is
        // used for random or empty data.
        std::function<uint8_t(size_t)> Byte; // expected byte i; none: random
    };
    const tsCase kCases[] = {
        {1, 300, false, [](size_t i) { return static_cast<uint8_t>(i % 256); }},
        {2, 6, false, [](size_t i) { return static_cast<uint8_t>(i % 2 ? 0xFF : 0x00); }},
        {0, 10, true, [&](size_t i) { return kCallerData[i]; }},
        {9, 4, false, [](size_t) { return uint8_t(0); }},                         // no caller data: zeros
        {1, 2000, false, [](size_t i) { return static_cast<uint8_t>(i % 256); }}, // clamped to 1024
        {1, -5, false, nullptr},                                                  // clamped to 0
        {3, 64, false, nullptr},
    };
    for (const tsCase& lrCase : kCases)
    {
        SCOPED_TRACE(testing::Message() << "pattern " << lrCase.Pattern << " length " << lrCase.Length);
        tcLoopCamera lcCamera;
        std::atomic<int> lnReplies{0};
        lcCamera.SetResponder(EchoResponder(lnReplies));
        tsLoopbackTest lsTest = MakeTest(0, lrCase.Pattern, 2, lrCase.Length);
        if (lrCase.WithData) lsTest.data = kCallerData.data();
        EXPECT_EQ(lcCamera.SendLoopbackData(&lsTest), VXRC_OK);
        const std::vector<tmBytes> lcFrames = LoopbackFrames(lcCamera);
        ASSERT_EQ(lcFrames.size(), 2u);
        // The expected data length is the row's length clamped to 0..1024. For example, 2000
        // becomes 1024 and -5 becomes 0.
        const size_t lnLength = static_cast<size_t>(std::clamp(lrCase.Length, 0, 1024));
        for (const tmBytes& lrPayload : lcFrames)
        {
            // Each payload is a 12-byte header followed by the data. The header holds the reply
            // count at 0, the data length at 2, the pattern at 4 and a zero word at 8.
            ASSERT_EQ(lrPayload.size(), 12 + lnLength);
            EXPECT_EQ(GetU16LE(lrPayload.data(), 2), lnLength);
            EXPECT_EQ(GetU32LE(lrPayload.data(), 4), static_cast<uint32_t>(lrCase.Pattern));
            EXPECT_EQ(GetU32LE(lrPayload.data(), 8), 0u);
            if (!lrCase.Byte) continue;
            for (size_t lnByte = 0; lnByte < lnLength; ++lnByte)
                ASSERT_EQ(lrPayload[12 + lnByte], lrCase.Byte(lnByte)) << "byte " << lnByte;
        }
        // Pattern 3 has no fixed bytes, so the test only checks that the two frames differ.
        if (lrCase.Pattern == 3)
        {
            EXPECT_NE(lcFrames[0], lcFrames[1]); // new random bytes for each frame
        }
    }
}

TEST(Loopback, FrameCountZeroRunsUntilTheCallerSetsOne)
{
    for (int lnMode : {0, 1})
    {
        SCOPED_TRACE(lnMode);
        tcLoopCamera lcCamera;
        tsLoopbackTest lsTest = MakeTest(lnMode, 1, 0, 4);
        std::atomic<int> lnReplies{0};
        tcLoopCamera::tfResponder lfEcho = EchoResponder(lnReplies);
        int lnSeen = 0;
        lcCamera.SetResponder(
            [&](const tmBytes& arFrame)
            {
                // After the fifth frame the caller (here: on the sending thread) asks the run to stop.
                if (++lnSeen == 5) __atomic_store_n(&lsTest.frameCount, 1, __ATOMIC_RELAXED);
                return lfEcho(arFrame);
            });
        EXPECT_EQ(lcCamera.SendLoopbackData(&lsTest), VXRC_OK);
        // After the fifth frame, frameCount becomes 1, which the run has already passed, so
        // sending stops at five. In mode 1 none of those frames asks for a reply, so none is
        // counted.
        EXPECT_EQ(lsTest.framesSent, 5);
        EXPECT_EQ(lsTest.repliesReceived, lnMode == 0 ? 5 : 0);
    }
}

// When every write fails, each mode returns VXRC_FAILED at once. No frame is counted and no
// request stays armed.
TEST(Loopback, SendFailureEndsTheTestAtOnce)
{
    for (int lnMode : {0, 1, 2})
    {
        tcLoopCamera lcCamera;
        lcCamera.SetWriteFails(true);
        tsLoopbackTest lsTest = MakeTest(lnMode, 1, 3, 4);
        EXPECT_EQ(lcCamera.SendLoopbackData(&lsTest), VXRC_FAILED) << lnMode;
        EXPECT_EQ(lsTest.framesSent, 0);
        EXPECT_EQ(lcCamera.PendingRequests(), 0);
    }
}

TEST(Loopback, EchoIsCutToTheRecordsLength)
{
    tcLoopCamera lcCamera;
    // The camera echoes more than was sent: only dataLength bytes reach the reply buffer.
    lcCamera.SetResponder(
        [](const tmBytes& arFrame) -> std::vector<tmBytes>
        {
            if (FrameId(arFrame) != kMsgLoopback) return {};
            // The reply payload is a first word of 1 and eight zero bytes, so the data starts at
            // offset 12 with 100 bytes of 0x77. Only 6 of them may be copied.
            return {MakeFrame(kMsgLoopbackReply, tcPayload().U32(1).Zeros(8).Bytes(tmBytes(100, 0x77)))};
        });
    std::vector<uint8_t> lcEcho(6, 0);
    tsLoopbackTest lsTest = MakeTest(0, 1, 1, static_cast<int>(lcEcho.size()));
    lsTest.replyBuffer = lcEcho.data();
    EXPECT_EQ(lcCamera.SendLoopbackData(&lsTest), VXRC_OK);
    EXPECT_EQ(lcEcho, std::vector<uint8_t>(6, 0x77));
}
