// A waiter reads the outcome of its own request, even when another request of the same kind is
// armed the moment the first one ends: right after its reply, or right after its time-out (with
// its reply just behind). The in-process transport runs those steps on the waiter's own thread,
// after its frame is written and before it starts to wait, so the order is fixed.
#include "CannedReplies.h"
#include "CaptureConsumer.h"
#include "ImageFrames.h"
#include "LoopCamera.h"
#include "WaitUntil.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "frame/ByteOrder.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace
{
using namespace std::chrono;
constexpr auto kStepLimit = seconds(5);

constexpr int kNoValue = -7; // what a call's value holds until a reply fills it

// What one call came to: its result code and what it received.
struct tsCallResult
{
    int Code = 1; // not a result code: the call has not returned
    int Value = kNoValue;
    int Replies = 0;
};

constexpr int kLoopbackReplies = 3;
constexpr int kLoopbackOneFrameManyReplies = 2; // the loopback mode
// A register read answers this plus the caller's tag: the value names the call it belongs to.
constexpr int kRegisterValueBase = 0x1000;

// One kind of request: how to call it with a tag that tells the caller apart, and the replies
// that answer the call of that tag. The value a call reports identifies the reply it took.
struct tsRequestKind
{
    const char* Name;
    int Entry;
    uint32_t RequestId;
    std::function<void(tcVXCamera&, int anTag, tsCallResult&)> Call;
    std::function<std::vector<tmBytes>(int anTag)> Replies;
    // The value a call of the tag reports when it got its own replies.
    std::function<int(int anTag)> OwnValue;
    int Untouched; // the value a call reports without its replies
};

tmBytes Word(uint32_t anValue)
{
    tmBytes lcPayload(4);
    PutU32LE(lcPayload.data(), 0, anValue);
    return lcPayload;
}

tmBytes LoopbackEcho(uint32_t anWord)
{
    tmBytes lcPayload(LoopbackBlock::kHeadBytes, 0);
    PutU32LE(lcPayload.data(), LoopbackBlock::kRepliesWanted, anWord);
    return MakeFrame(kRepLoopback, lcPayload);
}

std::vector<tsRequestKind> RequestKinds()
{
    return {
        {"getter (32-bit register read)", kPendRead32, kReqRead32,
         [](tcVXCamera& arCamera, int anTag, tsCallResult& arResult) {
             arResult.Code = arCamera.Read32Data(anTag, &arResult.Value);
         },
         [](int anTag) {
             return std::vector<tmBytes>{MakeFrame(kRepRead32, Word(kRegisterValueBase + anTag))};
         },
         [](int anTag) { return kRegisterValueBase + anTag; }, kNoValue},
        {"setter (acknowledged offset)", kPendOffset, kReqSetCcdOffset,
         [](tcVXCamera& arCamera, int anTag, tsCallResult& arResult) {
             arResult.Code = arCamera.SetCCDOffset(static_cast<unsigned short>(anTag), 0);
         },
         [](int) { return std::vector<tmBytes>{MakeFrame(kRepOffsetAck, {})}; }, [](int) { return kNoValue; },
         kNoValue},
        {"counted read (loopback of three replies)", kPendLoopback, kReqLoopback,
         [](tcVXCamera& arCamera, int /*anTag*/, tsCallResult& arResult) {
             tsLoopbackTest lsTest{};
             lsTest.mode = kLoopbackOneFrameManyReplies;
             lsTest.frameCount = kLoopbackReplies;
             lsTest.fillPattern = 1;
             arResult.Code = arCamera.SendLoopbackData(&lsTest);
             arResult.Value = lsTest.replySum;
             arResult.Replies = lsTest.repliesReceived;
         },
         [](int anTag) {
             std::vector<tmBytes> lcReplies;
             for (int lnReply = 0; lnReply < kLoopbackReplies; ++lnReply)
                 lcReplies.push_back(LoopbackEcho(static_cast<uint32_t>(anTag)));
             return lcReplies;
         },
         [](int anTag) { return kLoopbackReplies * anTag; }, 0},
    };
}

// How the first request ends just before the second is armed.
enum class teFirstEnds
{
    Answered,                // its replies are in
    TimedOutAsRepliesArrive, // its time-out fires, and its replies come right behind it
};

constexpr int kFirstTag = 11;
constexpr int kSecondTag = 22;
} // namespace

TEST(RequestOutcome, WaiterReadsItsOwnOutcomeWhenTheKindIsArmedAgainBeforeItLooks)
{
    for (const tsRequestKind& lrKind : RequestKinds())
        for (teFirstEnds leEnds : {teFirstEnds::Answered, teFirstEnds::TimedOutAsRepliesArrive})
        {
            const bool lbAnswered = leEnds == teFirstEnds::Answered;
            SCOPED_TRACE(testing::Message() << lrKind.Name << (lbAnswered ? ", answered" : ", timed out"));
            tcLoopCamera lcCamera;
            lcCamera.SetInlineReplies(true);
            // The camera answers the first request at once, when it answers it in time; every
            // later request waits for the test.
            int lnRequests = 0;
            lcCamera.SetResponder([&](const tmBytes& arFrame) -> std::vector<tmBytes> {
                if (FrameId(arFrame) != lrKind.RequestId || ++lnRequests > 1 || !lbAnswered) return {};
                return lrKind.Replies(kFirstTag);
            });

            tsCallResult lsSecond;
            std::future<void> lcSecond;
            bool lbStepRan = false;
            lcCamera.SetAfterWrite([&](const tmBytes& arFrame) {
                if (FrameId(arFrame) != lrKind.RequestId || lbStepRan) return;
                lbStepRan = true;
                tsPendingEntry& lrEntry = lcCamera.Entry(lrKind.Entry);
                const uint32_t lnFirst = lrEntry.Generation;
                if (!lbAnswered)
                {
                    // Due now: the monitor times the request out on its next ticks.
                    lrEntry.TimeoutMs = 0;
                    ASSERT_TRUE(WaitUntil([&] { return !lrEntry.Busy(); }));
                    for (const tmBytes& lrReply : lrKind.Replies(kFirstTag))
                        lcCamera.ReceiveBytes(lrReply.data(), static_cast<int>(lrReply.size()));
                }
                ASSERT_FALSE(lrEntry.Busy());
                // The same kind again, from another thread, before the first waiter looks.
                lcSecond = std::async(std::launch::async, [&] { lrKind.Call(lcCamera, kSecondTag, lsSecond); });
                ASSERT_TRUE(WaitUntil([&] { return lrEntry.Generation != lnFirst; }));
            });

            tsCallResult lsFirst;
            lrKind.Call(lcCamera, kFirstTag, lsFirst);
            ASSERT_TRUE(lbStepRan);
            ASSERT_TRUE(lcSecond.valid());
            if (lbAnswered)
            {
                EXPECT_EQ(lsFirst.Code, VXRC_OK);
                EXPECT_EQ(lsFirst.Value, lrKind.OwnValue(kFirstTag));
            }
            else
            {
                EXPECT_EQ(lsFirst.Code, VXRC_TIMEOUT);
                EXPECT_EQ(lsFirst.Value, lrKind.Untouched);
            }

            // The second request goes on as if nothing had happened: sent, answered, its own.
            ASSERT_TRUE(WaitUntil([&] { return lcCamera.WrittenCount(lrKind.RequestId) == 2; }));
            EXPECT_EQ(lcSecond.wait_for(milliseconds(0)), std::future_status::timeout);
            for (const tmBytes& lrReply : lrKind.Replies(kSecondTag))
                lcCamera.Inject(lrReply);
            lcSecond.get();
            EXPECT_EQ(lsSecond.Code, VXRC_OK);
            EXPECT_EQ(lsSecond.Value, lrKind.OwnValue(kSecondTag));
            if (lrKind.Entry == kPendLoopback)
            {
                EXPECT_EQ(lsFirst.Replies, lbAnswered ? kLoopbackReplies : 0);
                EXPECT_EQ(lsSecond.Replies, kLoopbackReplies);
            }
            EXPECT_EQ(lcCamera.PendingRequests(), 0);
            lcCamera.SetAfterWrite(nullptr);
        }
}

namespace
{
constexpr uint16_t kReadRows = 4;
constexpr uint16_t kReadCols = 8;
// Far beyond the test: the waiter only ever returns because its own read ended.
constexpr int kWaiterLimitMs = 10000;
} // namespace

// An image read is waited for by WaitCompletion, and ends with its last image, after the image
// callback has returned. A read of the same kind started the moment it ends is not the waiter's:
// the waiter neither waits for it nor times it out, and it runs to its own end.
TEST(RequestOutcome, WaitCompletionLeavesAReadStartedAfterItsOwnEnded)
{
    for (teFirstEnds leEnds : {teFirstEnds::Answered, teFirstEnds::TimedOutAsRepliesArrive})
    {
        const bool lbAnswered = leEnds == teFirstEnds::Answered;
        SCOPED_TRACE(lbAnswered ? "last image in" : "timed out as its last image arrives");
        tcLoopCamera lcCamera;
        ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(kReadRows, kReadCols)));
        CallbackRecorder::Attach(lcCamera, kReadRows * kReadCols * 2);
        auto lpCapture = std::make_shared<tcCaptureConsumer>();
        const tcLogConsumerPtr lpPrevious = lcCamera.Log().SetConsumer(lpCapture);
        const int lnLevel = lcCamera.Log().Level();
        lcCamera.Log().SetLevel(4);

        std::vector<uint16_t> lcFirstPixels(kReadRows * kReadCols, 0);
        std::vector<uint16_t> lcSecondPixels(kReadRows * kReadCols, 0);
        ASSERT_EQ(lcCamera.ReadCCDArea(lcFirstPixels.data(), 1, 0), VXRC_OK);
        tsPendingEntry& lrEntry = lcCamera.Entry(kPendAreaRead);
        const uint32_t lnFirst = lrEntry.Generation;

        // Once the first read's last packet has been dispatched, the next read starts at once,
        // on the receive thread.
        const std::vector<tmBytes> lcImage = Image16(1, kReadRows, kReadCols, true);
        std::atomic<int> lnSecondStart{1};
        lcCamera.SetAfterFeed([&](const tmBytes& arChunk) {
            if (arChunk != lcImage.back()) return;
            lnSecondStart = lcCamera.ReadCCDArea(lcSecondPixels.data(), 1, 0);
        });

        auto lcWaiter = std::async(std::launch::async, [&] { return lcCamera.WaitCompletion(kWaiterLimitMs); });
        // The waiter has taken note of its requests once it says it has entered.
        ASSERT_TRUE(WaitUntil([&] { return lpCapture->Contains("tcVXCamera::WaitCompletion Entered"); }));
        if (!lbAnswered)
        {
            lrEntry.TimeoutMs = 0;
            ASSERT_TRUE(WaitUntil([&] { return !lrEntry.Busy() || lrEntry.Generation != lnFirst; }));
            EXPECT_EQ(lrEntry.State, kEntryTimedOut);
        }
        for (const tmBytes& lrPacket : lcImage)
            lcCamera.Inject(lrPacket);
        lcCamera.Drain();
        EXPECT_EQ(lnSecondStart, VXRC_OK);
        EXPECT_EQ(lcWaiter.get(), VXRC_OK);
        EXPECT_EQ(lrEntry.Generation, lnFirst + 1);
        // A timed-out read's buffer is detached: its late image lands nowhere.
        EXPECT_EQ(lcFirstPixels[kReadRows * kReadCols - 1], lbAnswered ? TestPixel(1, kReadRows - 1, kReadCols - 1) : 0);

        // The second read is still armed, and gets its own image.
        ASSERT_TRUE(lrEntry.Busy());
        EXPECT_EQ(lrEntry.State, kEntryArmed);
        lcCamera.SetAfterFeed(nullptr);
        for (const tmBytes& lrPacket : Image16(2, kReadRows, kReadCols, true))
            lcCamera.Inject(lrPacket);
        lcCamera.Drain();
        EXPECT_EQ(lcCamera.PendingRequests(), 0);
        EXPECT_EQ(lcSecondPixels[kReadRows * kReadCols - 1], TestPixel(2, kReadRows - 1, kReadCols - 1));
        EXPECT_EQ(CallbackRecorder::Images(lcCamera.Handle()).size(), lbAnswered ? 2u : 1u);
        lcCamera.Log().SetLevel(lnLevel);
        lcCamera.Log().SetConsumer(lpPrevious);
    }
}

// A read aborted and started again from inside its own image callback (a read does not wait, so
// a callback may do this): the image that ran the callback does not end the new read.
namespace
{
tcLoopCamera* gpRestarting = nullptr;
std::vector<uint16_t>* gpRestartPixels = nullptr;
std::atomic<int> gRestartResult{1};
constexpr unsigned short kRestartFrames = 3;

void RestartingCallback(int, tsImageData*)
{
    if (gpRestarting == nullptr) return;
    gpRestarting->AbortRead();
    gRestartResult = gpRestarting->ReadCCDArea(gpRestartPixels->data(), kRestartFrames, 0);
    gpRestarting = nullptr;
}
} // namespace

TEST(RequestOutcome, ReadRestartedFromItsCallbackIsNotEndedByThatImage)
{
    tcLoopCamera lcCamera;
    ASSERT_TRUE(InitializeWithSensor(lcCamera, MakeHardware(kReadRows, kReadCols)));
    std::vector<uint16_t> lcFirstPixels(kReadRows * kReadCols, 0);
    std::vector<uint16_t> lcSecondPixels(kReadRows * kReadCols, 0);
    gpRestarting = &lcCamera;
    gpRestartPixels = &lcSecondPixels;
    lcCamera.SetImageDataCallback(&RestartingCallback);
    ASSERT_EQ(lcCamera.ReadCCDArea(lcFirstPixels.data(), 1, 0), VXRC_OK);
    for (const tmBytes& lrPacket : Image16(1, kReadRows, kReadCols, true))
        lcCamera.Inject(lrPacket);
    lcCamera.Drain();
    EXPECT_EQ(gRestartResult, VXRC_OK);
    // The new read is armed, from its first frame.
    EXPECT_TRUE(lcCamera.Entry(kPendAreaRead).Busy());
    int lnFrame = 0;
    lcCamera.GetReadProgress(&lnFrame);
    EXPECT_EQ(lnFrame, 1);
    lcCamera.SetImageDataCallback(nullptr);
    for (const tmBytes& lrPacket : Image16(2, kReadRows, kReadCols, true))
        lcCamera.Inject(lrPacket);
    lcCamera.Drain();
    EXPECT_EQ(lcCamera.PendingRequests(), 0);
    EXPECT_EQ(lcSecondPixels[kReadRows * kReadCols - 1], TestPixel(2, kReadRows - 1, kReadCols - 1));
}
