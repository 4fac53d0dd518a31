// Handles and the exports that need no camera: unknown and closed handles, handle numbering, the
// library constants, failed opens, and no thread of a camera outliving its close.
#include "ClosedPort.h"
#include "ProcessThreads.h"
#include "SimCameraFixture.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Every export in HandleExports refuses -1 with VXRC_BAD_HANDLE, yet VXSetErrorCallback accepts
// it.
constexpr int kNoCamera = -1;
constexpr int kVersion30 = 0x00030000; // major 3 in the high word, minor 0 in the low word
// The byte count VXGetTimingDataSize must report.
constexpr int kTimingDataBytes = 4356;
// Used for both shearing window sizes.
constexpr int kOddWindow = 3;

// A do-nothing callback, so that registering a non-null error callback can be tested.
void IgnoreError(int, int, int, const char*) {}

// One export bound to its arguments, so a single handle can be passed to all of them in a loop.
struct tsHandleExport
{
    const char* Name;
    std::function<int(int anHandle)> Call;
};

// One export of each kind: state, getters with and without camera traffic, setters, reads,
// callbacks. None may touch anything for an unknown handle.
const std::vector<tsHandleExport>& HandleExports()
{
    // The lambdas below capture nothing, so their out-pointers and buffers point at these statics,
    // which stay valid for every call.
    static int gnValue = 0;
    static short gnTenths = 0;
    static uint16_t gcBuffer[kE2eSensorRows * kE2eSensorCols];
    static TVXCameraHardware gsHardware;
    static const std::vector<tsHandleExport> gcExports = {
        {"VXCloseCamera", [](int h) { return VXCloseCamera(h); }},
        {"VXisCameraReady", [](int h) { return VXisCameraReady(h); }},
        {"VXWaitCompletion", [](int h) { return VXWaitCompletion(h, 0); }},
        {"VXGetReadProgress", [](int h) { return VXGetReadProgress(h, nullptr); }},
        {"VXGetExposureTime", [](int h) { return VXGetExposureTime(h, &gnValue); }},
        {"VXSetExposure", [](int h) { return VXSetExposure(h, 10); }},
        {"VXGetCCDArea", [](int h) { return VXGetCCDArea(h, &gnValue, &gnValue, &gnValue, &gnValue); }},
        {"VXSetCCDArea", [](int h) { return VXSetCCDArea(h, 0, 0, 1, 1); }},
        {"VXGetCCDTemp", [](int h) { return VXGetCCDTemp(h, &gnTenths); }},
        {"VXReadCCDArea", [](int h) { return VXReadCCDArea(h, gcBuffer, 1, 0); }},
        {"VXAbortRead", [](int h) { return VXAbortRead(h); }},
        {"VXSetShearingParams", [](int h) { return VXSetShearingParams(h, 1, kOddWindow, kOddWindow, 0); }},
        {"VXGetCameraHardwareInfo",
         [](int h)
         {
             // Starts at the full size of the struct passed in.
             int lnSize = sizeof gsHardware;
             return VXGetCameraHardwareInfo(h, &gsHardware, &lnSize);
         }},
        {"VXSetImageDataCallback", [](int h) { return VXSetImageDataCallback(h, CaptureImage); }},
        {"VXSetHeartBeatCallback", [](int h) { return VXSetHeartBeatCallback(h, CaptureHeartBeat); }},
    };
    return gcExports;
}

class Handles : public tcSimCameraFixture
{
};
} // namespace

// Uses no fixture, so no camera is open during these calls.
TEST(LibraryConstants, AnswerWithoutAnyCamera)
{
    EXPECT_EQ(VXGetTimingDataSize(), kTimingDataBytes);
    EXPECT_EQ(VXGetDllVersion(), kVersion30);
    EXPECT_EQ(VXGetDllVersion(), kVersion30) << "the second call answers the same";
    // -1 is accepted here, where every per-camera export refuses it; passing nullptr is accepted
    // as well.
    EXPECT_EQ(VXSetErrorCallback(kNoCamera, IgnoreError), VXRC_OK);
    EXPECT_EQ(VXSetErrorCallback(kNoCamera, nullptr), VXRC_OK);
}

TEST_F(Handles, UnknownAndClosedHandlesAreRefusedByEveryExport)
{
    // The value is kept before Close() so it can be tried again once it is closed.
    const int lnClosed = mHandle;
    ASSERT_EQ(Close(), VXRC_OK);
    // Cleared after the close, so only frames sent by the refused calls below could show up.
    Sim().ClearReceived();
    for (const tsHandleExport& lrExport : HandleExports())
    {
        // The list includes VXCloseCamera, so a second close of a closed handle must also answer
        // -3.
        EXPECT_EQ(lrExport.Call(kNoCamera), VXRC_BAD_HANDLE) << lrExport.Name << " with -1";
        EXPECT_EQ(lrExport.Call(lnClosed), VXRC_BAD_HANDLE) << lrExport.Name << " with a closed handle";
    }
    // A closed handle is refused here, while -1 was accepted in LibraryConstants.
    EXPECT_EQ(VXSetErrorCallback(lnClosed, CaptureError), VXRC_BAD_HANDLE);
    EXPECT_TRUE(Sim().ReceivedFrames().empty()) << "nothing was sent for a refused handle";
}

TEST_F(Handles, CountUpAndAreNeverReused)
{
    // The simulator serves one connection at a time: one server per camera.
    auto lpSecondServer = MakeQuietServer();
    auto lpThirdServer = MakeQuietServer();
    auto lpFourthServer = MakeQuietServer();
    const int lnFirst = mHandle;
    const int lnSecond = VXOpenENetCamera(kLoopbackAddress, lpSecondServer->Port());
    const int lnThird = VXOpenENetCamera(kLoopbackAddress, lpThirdServer->Port());
    // Handles are consecutive: with a first handle h, the next two opens give h+1 and h+2.
    EXPECT_EQ(lnSecond, lnFirst + 1);
    EXPECT_EQ(lnThird, lnFirst + 2);

    ASSERT_EQ(VXCloseCamera(lnSecond), VXRC_OK);
    const int lnFourth = VXOpenENetCamera(kLoopbackAddress, lpFourthServer->Port());
    // With h+1 closed, the next open still gives h+3 and never h+1.
    EXPECT_EQ(lnFourth, lnFirst + 3) << "the closed handle's value is not given out again";

    int lnRows = 0;
    EXPECT_EQ(VXGetCCDArea(lnFirst, nullptr, nullptr, &lnRows, nullptr), VXRC_OK);
    EXPECT_EQ(VXGetCCDArea(lnSecond, nullptr, nullptr, &lnRows, nullptr), VXRC_BAD_HANDLE);
    EXPECT_EQ(VXGetCCDArea(lnThird, nullptr, nullptr, &lnRows, nullptr), VXRC_OK);
    EXPECT_EQ(VXGetCCDArea(lnFourth, nullptr, nullptr, &lnRows, nullptr), VXRC_OK);
    // Each handle still reaches its own camera.
    EXPECT_EQ(VXSetExposure(lnThird, 333), VXRC_OK);
    // The set only shows in the simulator's state some time later, so the test polls for it.
    ASSERT_TRUE(WaitUntil([&] { return lpThirdServer->Camera().State().ExposureMs == 333; }));
    // The fixture's own camera, reached through lnFirst, keeps its exposure.
    EXPECT_NE(Sim().State().ExposureMs, 333u);

    EXPECT_EQ(VXCloseCamera(lnThird), VXRC_OK);
    EXPECT_EQ(VXCloseCamera(lnFourth), VXRC_OK);
}

TEST_F(Handles, FailedOpenReturnsMinusOneLeavesNoThreadAndUsesUpItsValue)
{
    // The thread count before the failed open.
    const int lnThreads = ThreadCount();
    // Nothing listens on ClosedPort(), so the open fails with VXRC_FAILED.
    EXPECT_EQ(VXOpenENetCamera(kLoopbackAddress, ClosedPort()), VXRC_FAILED);
    // Any thread started for the attempt must be gone again.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == lnThreads; }));

    auto lpSecondServer = MakeQuietServer();
    const int lnNext = VXOpenENetCamera(kLoopbackAddress, lpSecondServer->Port());
    // The failed open was given mHandle+1, so the next successful one gets mHandle+2.
    EXPECT_EQ(lnNext, mHandle + 2) << "the failed open consumed one handle value";
    EXPECT_EQ(VXCloseCamera(lnNext), VXRC_OK);
}

TEST_F(Handles, NoThreadOfAClosedCameraIsLeft)
{
    ASSERT_GT(ThreadCount(), mThreadsBeforeOpen) << "an open camera runs threads of its own";
    // Streaming and with callbacks set, so the receive thread is busy when the close comes.
    ASSERT_EQ(VXSetImageDataCallback(mHandle, CaptureImage), VXRC_OK);
    // A null buffer with count 0 starts a continuous read into the library's default buffer.
    ASSERT_EQ(VXReadCCDArea(mHandle, nullptr, 0, 0), VXRC_OK);
    // Two images prove the stream is running before the close.
    ASSERT_TRUE(Capture().WaitForImages(2, kSettleLimit));
    ASSERT_EQ(Close(), VXRC_OK);
    // Joined threads leave /proc/self/task a moment after the join returns.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == mThreadsBeforeOpen; }, std::chrono::seconds(1)))
        << ThreadCount() << " threads, " << mThreadsBeforeOpen << " before the open";
}
