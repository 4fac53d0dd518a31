// What the camera sends on its own, through the callbacks: heartbeats and error messages; and a
// waiting export called from inside a callback, which must fail at once instead of dead-locking.
#include "SimCameraFixture.h"
#include "SimMsgIds.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <vector>

namespace
{
constexpr uint32_t kFastHeartbeatMs = 10;

class CameraMessages : public tcSimCameraFixture
{
protected:
    void StartHeartbeats()
    {
        Sim().UpdateState(
            [](tsSimState& arState)
            {
                arState.HeartbeatPeriodMs = kFastHeartbeatMs;
                arState.Heartbeat.BoardTempTenths = 321;
                arState.Heartbeat.CcdTempTenths = -155;
                arState.Heartbeat.ComputedMean = 1234;
            });
    }
};

// An export that waits for a reply (or for the camera), called from a callback.
struct tsReentrantCall
{
    const char* Name;
    std::function<int(int anHandle)> Call;
};

// Where the export is called from.
struct tsReentrantCase
{
    const char* Name;
    teCallbackKind Kind;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const tsReentrantCase& arCase, std::ostream* apOut)
{
    *apOut << arCase.Name;
}

class ExportFromCallback : public CameraMessages, public ::testing::WithParamInterface<tsReentrantCase>
{
};

const std::vector<tsReentrantCall>& ReentrantCalls()
{
    static const std::vector<tsReentrantCall> gcCalls = {
        {"VXGetExposureTime",
         [](int h)
         {
             int lnValue = 0;
             return VXGetExposureTime(h, &lnValue);
         }},
        {"VXGetCameraHardwareInfo",
         [](int h)
         {
             TVXCameraHardware lsHardware{};
             int lnSize = sizeof lsHardware;
             return VXGetCameraHardwareInfo(h, &lsHardware, &lnSize);
         }},
        {"VXWaitCompletion", [](int h) { return VXWaitCompletion(h, 1000); }},
        {"VXCloseCamera", [](int h) { return VXCloseCamera(h); }},
    };
    return gcCalls;
}
} // namespace

TEST_F(CameraMessages, HeartbeatsReachTheCallbackAndUpdateTheTemperatures)
{
    ASSERT_EQ(VXSetHeartBeatCallback(mHandle, CaptureHeartBeat), VXRC_OK);
    StartHeartbeats();
    ASSERT_TRUE(Capture().WaitForHeartBeats(3, kSettleLimit));

    for (const tsCapturedHeartBeat& lrBeat : Capture().HeartBeats())
    {
        EXPECT_EQ(lrBeat.Handle, mHandle);
        EXPECT_EQ(lrBeat.Data.boardTemp, 321);
        EXPECT_EQ(lrBeat.Data.CCDTemp, -155);
        EXPECT_EQ(lrBeat.Data.computedMean, 1234);
    }
    short lnTenths = 0;
    EXPECT_EQ(VXGetBoardTemp(mHandle, &lnTenths), VXRC_OK);
    EXPECT_EQ(lnTenths, 321);
    EXPECT_EQ(VXGetCCDTemp(mHandle, &lnTenths), VXRC_OK);
    EXPECT_EQ(lnTenths, -155);

    // Cleared, the callback hears nothing more.
    ASSERT_EQ(VXSetHeartBeatCallback(mHandle, nullptr), VXRC_OK);
    const size_t lnBefore = Capture().HeartBeats().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * kFastHeartbeatMs));
    EXPECT_EQ(Capture().HeartBeats().size(), lnBefore);
}

TEST_F(CameraMessages, CameraErrorMessageReachesTheErrorCallback)
{
    ASSERT_EQ(VXSetErrorCallback(mHandle, CaptureError), VXRC_OK);
    Sim().SendErrorMessage(7, 3, "shutter stuck");
    Sim().SendErrorMessage(200, 0, "");
    ASSERT_TRUE(Capture().WaitForErrors(2, kSettleLimit));

    const std::vector<tsCapturedError> lcErrors = Capture().Errors();
    EXPECT_EQ(lcErrors[0].Handle, mHandle);
    EXPECT_EQ(lcErrors[0].Code, 7);
    EXPECT_EQ(lcErrors[0].SubCode, 3);
    EXPECT_EQ(lcErrors[0].Text, "shutter stuck");
    EXPECT_EQ(lcErrors[1].Code, 200);
    EXPECT_EQ(lcErrors[1].Text, "");
}

TEST_P(ExportFromCallback, WaitingExportsFailAtOnceAndTheCameraStaysUsable)
{
    const teCallbackKind leKind = GetParam().Kind;
    // Shared with the hook, which may still run on the receive thread once this test body is left.
    struct tsHookResults
    {
        std::mutex Lock;
        std::vector<int> Results;
        std::atomic<bool> Done{false};
    };
    auto lpHook = std::make_shared<tsHookResults>();
    Capture().SetHook(
        [lpHook, leKind](teCallbackKind aeKind, int anHandle)
        {
            if (aeKind != leKind || lpHook->Done.exchange(true)) return;
            std::vector<int> lcCallResults;
            for (const tsReentrantCall& lrCall : ReentrantCalls())
                lcCallResults.push_back(lrCall.Call(anHandle));
            std::lock_guard<std::mutex> lLock(lpHook->Lock);
            lpHook->Results = lcCallResults;
        });

    switch (leKind)
    {
    case teCallbackKind::Image:
        ASSERT_EQ(VXSetImageDataCallback(mHandle, CaptureImage), VXRC_OK);
        ASSERT_EQ(VXReadCCDArea(mHandle, nullptr, 1, 0), VXRC_OK);
        break;
    case teCallbackKind::HeartBeat:
        ASSERT_EQ(VXSetHeartBeatCallback(mHandle, CaptureHeartBeat), VXRC_OK);
        StartHeartbeats();
        break;
    case teCallbackKind::Error:
        ASSERT_EQ(VXSetErrorCallback(mHandle, CaptureError), VXRC_OK);
        Sim().SendErrorMessage(1, 2, "from the camera");
        break;
    }
    // A dead-locked receive thread would never get here; a call that waited for its reply instead
    // of refusing would hold this up for the reply time-out.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            std::lock_guard<std::mutex> lLock(lpHook->Lock);
            return !lpHook->Results.empty();
        }));
    Capture().SetHook(nullptr);
    const std::vector<int> lcResults = lpHook->Results;
    for (size_t lnCall = 0; lnCall < ReentrantCalls().size(); ++lnCall)
        EXPECT_EQ(lcResults[lnCall], VXRC_FAILED) << ReentrantCalls()[lnCall].Name;

    // The refusals armed nothing: the same requests from the application's thread are answered.
    int lnExposure = -1;
    EXPECT_EQ(VXGetExposureTime(mHandle, &lnExposure), VXRC_OK);
    EXPECT_EQ(lnExposure, static_cast<int>(Sim().State().ExposureMs));
    EXPECT_EQ(Sim().ReceivedCount(kSimGetExposure), 1u) << "the refused request was never sent";
}

INSTANTIATE_TEST_SUITE_P(CameraMessages, ExportFromCallback,
                         ::testing::Values(tsReentrantCase{"Image", teCallbackKind::Image},
                                           tsReentrantCase{"HeartBeat", teCallbackKind::HeartBeat},
                                           tsReentrantCase{"Error", teCallbackKind::Error}),
                         [](const ::testing::TestParamInfo<tsReentrantCase>& arInfo)
                         { return std::string(arInfo.param.Name); });
