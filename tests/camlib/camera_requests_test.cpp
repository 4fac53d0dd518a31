// Request tracking of the camera object: arming, busy refusal, time-outs, late replies,
// keep-alive renewal, WaitCompletion, Initialize and prompt destruction.
#include "LoopCamera.h"
#include "RequestIds.h"
#include "WaitUntil.h"
#include "camera/RequestFrame.h"
#include "frame/ByteOrder.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

namespace
{
using namespace std::chrono;
// The responder in these tests matches requests on the first id and answers with the second, and a
// frame with the second id is what completes the exposure entry.
constexpr uint32_t kMsgGetExposure = 0x30;
constexpr uint32_t kMsgExposureReply = 0x60;
// The loopback kind's time-out, and the longest a loaded machine may add to it; a time-out the
// monitor misses, or one of another kind, takes far longer.
constexpr long kLoopbackTimeoutMs = 3000;
// Serves only as an upper bound: with the 3000 ms time-out, an unanswered loopback request must
// return in under 8000 ms.
constexpr long kLoadedMachineSlackMs = 5000;
// The shutter kind's time-out, which a destructor that waits for its requests would sit out; half of
// it is far beyond a prompt return on any machine.
constexpr long kShutterTimeoutMs = 20000;

// Builds a four-byte little-endian payload; for example 4321 (0x10E1) becomes the bytes E1 10 00
// 00.
tmBytes U32Payload(uint32_t anValue)
{
    tmBytes lcPayload(4);
    PutU32LE(lcPayload.data(), 0, anValue);
    return lcPayload;
}

// Sends an exposure read and waits for its reply into arValue.
int ReadExposure(tcVXCamera& arCamera, uint32_t& arValue)
{
    // SendAndWait arms kPendExposure with arValue as its destination, writes the frame and blocks
    // until the entry completes or times out, so the return code is the outcome of the whole round
    // trip.
    tcRequestFrame lcFrame(kMsgGetExposure, 0);
    return arCamera.SendAndWait(lcFrame.Data(), kPendExposure, &arValue, nullptr);
}

} // namespace

// The reply's value lands in the caller's destination and also in the camera's stored exposure,
// and the entry is no longer counted as pending.
TEST(CameraRequests, ReplyFillsDestinationAndCompletesEntry)
{
    tcLoopCamera lcCamera;
    lcCamera.SetResponder([](const tmBytes& arFrame) -> std::vector<tmBytes> {
        // Other frames get no reply, so a request the test did not expect would end in a time-out
        // instead of passing.
        if (FrameId(arFrame) != kMsgGetExposure) return {};
        return {MakeFrame(kMsgExposureReply, U32Payload(4321))};
    });
    uint32_t lnValue = 0;
    EXPECT_EQ(ReadExposure(lcCamera, lnValue), VXRC_OK);
    EXPECT_EQ(lnValue, 4321u);
    EXPECT_EQ(lcCamera.ExposureMs(), 4321);
    EXPECT_EQ(lcCamera.PendingRequests(), 0);
}

TEST(CameraRequests, BusyKindIsRefusedWithoutSending)
{
    tcLoopCamera lcCamera;
    uint32_t lnFirst = 0;
    // The first read runs on its own thread because SendAndWait blocks until its reply.
    auto lcWaiter = std::async(std::launch::async, [&] { return ReadExposure(lcCamera, lnFirst); });
    // Waiting until the request has been written means the exposure entry is already armed when
    // the second read starts.
    ASSERT_TRUE(WaitUntil([&] { return lcCamera.WrittenCount(kMsgGetExposure) == 1; }));

    uint32_t lnSecond = 0;
    // A second request of a busy kind fails at once with VXRC_FAILED and writes no frame, so the
    // written count stays at one.
    EXPECT_EQ(ReadExposure(lcCamera, lnSecond), VXRC_FAILED);
    EXPECT_EQ(lcCamera.WrittenCount(kMsgGetExposure), 1u);

    // Inject hands the camera a frame as if the camera had sent it, which completes the first
    // waiter with 77.
    lcCamera.Inject(MakeFrame(kMsgExposureReply, U32Payload(77)));
    EXPECT_EQ(lcWaiter.get(), VXRC_OK);
    EXPECT_EQ(lnFirst, 77u);
}

TEST(CameraRequests, EveryKindArmsWithItsTimeout)
{
    struct tsCase
    {
        int Entry;
        int TimeoutMs;
    };
    const tsCase kCases[] = {
        {kPendExposure, 10000},       {kPendCooling, 10000},        {kPendVerticalBinSet, 10000},
        {kPendHardwareInfo, 10000},   {kPendRead32, 20000},         {kPendOffset, 5000},
        {kPendReadoutNoise, 5000},    {kPendLoopback, 3000},        {kPendNetworkConfig, 10000},
        {kPendBinMask, 10000},        {kPendShutter, 20000},        {kPendImageIntervals, 20000},
        {kPendTargetTemp, 20000},     {kPendMirroring, 10000},      {kPendTimingData, 10000},
        {kPendGpio, 10000},           {kPendTrigger, 10000},        {kPendHorizontalBinSet, 10000},
        {kPendBinningSequence, 10000}, {kPendGainConfig, 10000},    {kPendPid, 10000},
        {kPendControlFlags, 10000},   {kPendTriggerMode, 10000},    {kPendCisCalibrationState, 10000},
        {kPendAreaEx, 10000},         {kPendAutoTriggerReArm, 10000}, {kPendSimpleBinning, 10000},
        {kPendParameter, 10000},
    };
    tcLoopCamera lcCamera;
    for (const tsCase& lrCase : kCases)
    {
        // The entry id is streamed into the failure message, so a refused kind is named in the
        // output.
        ASSERT_EQ(lcCamera.ArmRequest(lrCase.Entry, 1), VXRC_OK) << lrCase.Entry;
        // The monitor may already have taken one tick off.
        const int lnArmed = lcCamera.Entry(lrCase.Entry).TimeoutMs;
        // The armed value must lie between the table value and two monitor ticks below it; for
        // kPendLoopback that range runs from 3000 - 2 * kMonitorTickMs up to 3000.
        EXPECT_LE(lnArmed, lrCase.TimeoutMs) << "entry " << lrCase.Entry;
        EXPECT_GE(lnArmed, lrCase.TimeoutMs - 2 * tcVXCamera::kMonitorTickMs) << "entry " << lrCase.Entry;
    }
    // All 28 kinds are still armed and unanswered, so a zero-length wait reports VXRC_TIMEOUT.
    EXPECT_EQ(lcCamera.WaitCompletion(0), VXRC_TIMEOUT);
}

TEST(CameraRequests, ImageReadTimeoutFollowsExposureAndOverride)
{
    tcLoopCamera lcCamera;
    struct tsCase
    {
        int Override;
        int Expected; // the exposure is 1 ms at construction
    };
    // With override 0 the time-out is exposure plus 20000 ms, which is 20001 for the 1 ms exposure
    // of a new camera; 750 is used as given; -1 gives 2147483647 ms, about 24.8 days.
    const tsCase kCases[] = {{0, 1 + 20000}, {750, 750}, {-1, 2147483647}};
    for (const tsCase& lrCase : kCases)
    {
        // The override is set before arming, so the time-out the area read arms with reflects it.
        lcCamera.OverrideImageTimout(lrCase.Override);
        ASSERT_EQ(lcCamera.ArmRequest(kPendAreaRead, 1), VXRC_OK);
        EXPECT_GE(lcCamera.Entry(kPendAreaRead).TimeoutMs, lrCase.Expected - 2 * tcVXCamera::kMonitorTickMs);
        EXPECT_LE(lcCamera.Entry(kPendAreaRead).TimeoutMs, lrCase.Expected);
        // Ending the area read frees the kind, so the next case can arm it again.
        lcCamera.AbortRead();
    }
}

TEST(CameraRequests, UnansweredRequestTimesOutAndLateReplyChangesNothing)
{
    tcLoopCamera lcCamera;
    uint32_t lnValue = 5;
    // No responder is set, so this loopback request gets no reply.
    tcRequestFrame lcFrame(0x3F, 0);
    const auto lnStart = steady_clock::now();
    EXPECT_EQ(lcCamera.SendAndWait(lcFrame.Data(), kPendLoopback, &lnValue, nullptr), VXRC_TIMEOUT);
    const auto lnElapsed = duration_cast<milliseconds>(steady_clock::now() - lnStart).count();
    // The loopback kind times out after its 3000 ms, not earlier than one monitor tick before.
    EXPECT_GE(lnElapsed, kLoopbackTimeoutMs - tcVXCamera::kMonitorTickMs);
    EXPECT_LT(lnElapsed, kLoopbackTimeoutMs + kLoadedMachineSlackMs);
    // The entry keeps the kEntryTimedOut state after the waiter has returned.
    EXPECT_EQ(lcCamera.Entry(kPendLoopback).State, kEntryTimedOut);

    // A late exposure reply for a timed-out exposure read: written nowhere, counters unchanged.
    lcCamera.ArmRequest(kPendExposure, 1, &lnValue);
    EXPECT_EQ(lcCamera.WaitCompletion(0), VXRC_TIMEOUT);
    const int lnNeeded = lcCamera.Entry(kPendExposure).Needed;
    lcCamera.Inject(MakeFrame(kMsgExposureReply, U32Payload(999)));
    // Drain lets the camera handle the injected frame before the checks, so an unchanged value
    // shows the frame was handled and ignored, not just that it had not yet been read.
    lcCamera.Drain();
    EXPECT_EQ(lnValue, 5u);
    EXPECT_EQ(lcCamera.Entry(kPendExposure).Needed, lnNeeded);
    // Neither counter moves on the late frame.
    EXPECT_EQ(lcCamera.Entry(kPendExposure).Received, lnNeeded);
    EXPECT_EQ(lcCamera.PendingRequests(), 0);
}

TEST(CameraRequests, WaitCompletionTimesOutEveryPendingEntry)
{
    tcLoopCamera lcCamera;
    ASSERT_EQ(lcCamera.ArmRequest(kPendCooling, 1), VXRC_OK);
    ASSERT_EQ(lcCamera.ArmRequest(kPendGpio, 1), VXRC_OK);
    // Two different kinds can be pending together; only a second request of the same kind is
    // refused.
    EXPECT_EQ(lcCamera.PendingRequests(), 2);
    // A zero wait marks every pending entry timed out and reports VXRC_TIMEOUT.
    EXPECT_EQ(lcCamera.WaitCompletion(0), VXRC_TIMEOUT);
    EXPECT_EQ(lcCamera.PendingRequests(), 0);
    EXPECT_EQ(lcCamera.Entry(kPendCooling).State, kEntryTimedOut);
    EXPECT_EQ(lcCamera.Entry(kPendGpio).State, kEntryTimedOut);
    // With nothing left pending, the same zero wait reports VXRC_OK.
    EXPECT_EQ(lcCamera.WaitCompletion(0), VXRC_OK);
}

TEST(CameraRequests, WaitCompletionReturnsOnceTheReplyIsIn)
{
    tcLoopCamera lcCamera;
    uint32_t lnValue = 0;
    ASSERT_EQ(lcCamera.ArmRequest(kPendExposure, 1, &lnValue), VXRC_OK);
    // The reply may be handled before or during WaitCompletion; in either case the call returns
    // VXRC_OK well inside 5000 ms.
    lcCamera.Inject(MakeFrame(kMsgExposureReply, U32Payload(12)));
    EXPECT_EQ(lcCamera.WaitCompletion(5000), VXRC_OK);
    EXPECT_EQ(lnValue, 12u);
}

TEST(CameraRequests, KeepAliveIsRenewedWhenHalfASecondRemains)
{
    tcLoopCamera lcCamera;
    // A return of 0 means the request was written; in the payload the arguments appear in reverse
    // order, 10 at offset 0 and 100 at offset 4.
    ASSERT_EQ(lcCamera.EnableNoOps(100, 10), 0); // 1000 ms of keep-alives
    const tmBytes lcFirst = lcCamera.Written().back();
    EXPECT_EQ(FrameId(lcFirst), kMsgEnableNoOps);
    EXPECT_EQ(GetU32LE(FramePayload(lcFirst).data(), 0), 10u);
    EXPECT_EQ(GetU32LE(FramePayload(lcFirst).data(), 4), 100u);
    // After five ticks 500 ms remain, and the request goes out again.
    ASSERT_TRUE(WaitUntil([&] { return lcCamera.WrittenCount(kMsgEnableNoOps) >= 2; }));
    EXPECT_GT(lcCamera.KeepAliveRemainingMs(), 400);
}

TEST(CameraRequests, FailedSendEndsInTimeout)
{
    tcLoopCamera lcCamera;
    lcCamera.SetWriteFails(true);
    // With writes failing, EnableNoOps returns -1.
    EXPECT_EQ(lcCamera.EnableNoOps(0, 0), -1);
    uint32_t lnValue = 0;
    // The read runs on its own thread because it would otherwise block for the 10000 ms exposure
    // time-out.
    auto lcWaiter = std::async(std::launch::async, [&] { return ReadExposure(lcCamera, lnValue); });
    // The entry counts as pending even though its frame could not be written.
    ASSERT_TRUE(WaitUntil([&] { return lcCamera.PendingRequests() == 1; }));
    // Timing the entry out releases the blocked SendAndWait with VXRC_TIMEOUT instead of leaving
    // it to wait out its own time-out.
    EXPECT_EQ(lcCamera.WaitCompletion(0), VXRC_TIMEOUT);
    EXPECT_EQ(lcWaiter.get(), VXRC_TIMEOUT);
}

TEST(CameraInitialize, ReadsHardwareRecordAndSizesDefaultBuffer)
{
    struct tsCase
    {
        uint16_t Rows;
        uint16_t Cols;
    };
    // 0xFFFF, the largest uint16_t, is tried both as rows and as columns to show that extreme
    // sizes come back unchanged.
    for (const tsCase& lrCase : {tsCase{512, 1024}, tsCase{0xFFFF, 1024}, tsCase{16, 0xFFFF}})
    {
        tcLoopCamera lcCamera;
        lcCamera.SetResponder(HardwareResponder(MakeHardware(lrCase.Rows, lrCase.Cols)));
        EXPECT_EQ(lcCamera.Initialize(), VXRC_OK);
        EXPECT_EQ(lcCamera.HardwareRecord().NumRows, lrCase.Rows);
        EXPECT_EQ(lcCamera.HardwareRecord().NumCols, lrCase.Cols);
        EXPECT_STREQ(lcCamera.HardwareRecord().ModelNumber, "SIM-1024");
        // Abort goes out first, then the hardware request.
        const std::vector<tmBytes> lcWritten = lcCamera.Written();
        // Initialize writes exactly these two frames and nothing else.
        ASSERT_EQ(lcWritten.size(), 2u);
        EXPECT_EQ(FrameId(lcWritten[0]), 0x4Cu);
        EXPECT_EQ(FrameId(lcWritten[1]), 0x34u);
    }
}

TEST(CameraInitialize, HardwareSizeRules)
{
    tcLoopCamera lcCamera;
    lcCamera.SetResponder(HardwareResponder(MakeHardware(64, 128)));
    TVXCameraHardware lsRecord{};
    int lnSize = 0;
    // A size of 0 is answered with VXRC_BAD_SIZE, the record size 100 is written back, and no
    // frame is sent, so a caller can learn the size this way.
    EXPECT_EQ(lcCamera.GetCameraHardwareInfo(&lsRecord, &lnSize), VXRC_BAD_SIZE);
    EXPECT_EQ(lnSize, 100);
    EXPECT_TRUE(lcCamera.Written().empty());

    lnSize = -1;
    // A negative size is a bad argument, not a size query.
    EXPECT_EQ(lcCamera.GetCameraHardwareInfo(&lsRecord, &lnSize), VXRC_BAD_ARG);

    lnSize = 40;
    // Only the first 40 bytes are copied: ModelNumber falls inside them, while NumRows keeps the 0
    // from value-initialisation.
    EXPECT_EQ(lcCamera.GetCameraHardwareInfo(&lsRecord, &lnSize), VXRC_OK);
    EXPECT_EQ(lnSize, 40);
    EXPECT_STREQ(lsRecord.ModelNumber, "SIM-1024");
    EXPECT_EQ(lsRecord.NumRows, 0); // beyond the 40 bytes asked for

    // A size larger than the record never copies more than the record.
    lnSize = 150;
    // 150 is clamped to the record's 100 bytes, that size is written back, and NumRows now
    // arrives.
    EXPECT_EQ(lcCamera.GetCameraHardwareInfo(&lsRecord, &lnSize), VXRC_OK);
    EXPECT_EQ(lnSize, 100);
    EXPECT_EQ(lsRecord.NumRows, 64);
}

TEST(CameraLifecycle, DestroyingWithRequestsPendingReturnsPromptly)
{
    auto lpCamera = std::make_unique<tcLoopCamera>();
    // The shutter entry, the image read and the keep-alives all leave the monitor with work
    // pending.
    ASSERT_EQ(lpCamera->ArmRequest(kPendShutter, 1), VXRC_OK);     // 20 s time-out
    ASSERT_EQ(lpCamera->ArmRequest(kPendAreaRead, 1), VXRC_OK);    // image time-out
    ASSERT_EQ(lpCamera->EnableNoOps(100, 100), 0);
    EXPECT_TRUE(lpCamera->MonitorRunning());
    const auto lnStart = steady_clock::now();
    // The destructor has to stop the monitor and give up its pending entries without waiting for
    // them, or it would take up to the 20 s shutter time-out.
    lpCamera.reset();
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - lnStart).count(), kShutterTimeoutMs / 2);
}

TEST(CameraLifecycle, HandlesCountUpAndLoggerIsNamedAfterHandle)
{
    tcLoopCamera lcFirst;
    tcLoopCamera lcSecond;
    // Each new camera gets the next handle number.
    EXPECT_EQ(lcSecond.Handle(), lcFirst.Handle() + 1);
    // The log name is VXCAM followed by the handle plus one; handle 3, for example, gives VXCAM4.
    EXPECT_EQ(lcFirst.Log().Name(), "VXCAM" + std::to_string(lcFirst.Handle() + 1));
    // Looking the logger up by its name returns the camera's own instance, so the name is
    // registered.
    EXPECT_EQ(tcLog::FindLog(lcSecond.Log().Name().c_str()), &lcSecond.Log());
}
