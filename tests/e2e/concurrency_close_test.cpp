// Opening and closing cameras while other threads are inside exports: every call returns one of its
// own result codes, a closed handle answers -3 from then on, and nothing crashes or races.
#include "SimCameraFixture.h"
#include "Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace
{
// Each round opens a fresh handle on the same server, races the exports against its close, and
// checks that the close took effect for every thread.
constexpr int kCloseRounds = 4;
constexpr int kOpenCloseCycles = 8;
// A thread stops only after 20 refusals, so it keeps calling well past the close and would catch a
// handle that answers again after being refused.
constexpr int kCallsAfterClose = 20;
// The threads get a 30 ms start, so the close lands while calls are in flight rather than before
// the first one.
constexpr std::chrono::milliseconds kBusyBeforeClose(30);

// One export that the racing threads call in a loop, with the results it may give while the handle
// is still open.
struct tsRacingExport
{
    const char* Name;
    std::function<int(int anHandle)> Call;
    std::set<int> Allowed; // besides VXRC_BAD_HANDLE
};

const std::vector<tsRacingExport>& RacingExports()
{
    // A function-local static is built once and lives to the end of the program, so the std::cref
    // handed to each thread stays valid for as long as the thread runs.
    static const std::vector<tsRacingExport> gcExports = {
        {"VXGetCCDArea",
         [](int h)
         {
             // The out-values are never read; only the returned code matters here.
             int lnStartRow, lnStartCol, lnRows, lnCols;
             return VXGetCCDArea(h, &lnStartRow, &lnStartCol, &lnRows, &lnCols);
         },
         {VXRC_OK}},
        // Busy while another thread waits for the same reply; timed out when the close cuts the wait.
        {"VXGetExposureTime",
         [](int h)
         {
             int lnValue = 0;
             return VXGetExposureTime(h, &lnValue);
         },
         {VXRC_OK, VXRC_FAILED, VXRC_TIMEOUT}},
        {"VXisCameraReady", [](int h) { return VXisCameraReady(h); }, {VXRC_OK, VXRC_FAILED}},
    };
    return gcExports;
}

// What one calling thread saw.
struct tsCallLog
{
    // Every result in call order; the last one must be the refusal that ended the loop.
    std::vector<int> Results;
    bool BadAfterBadHandle = false; // a valid answer after a -3
    // The distinct results that were neither VXRC_BAD_HANDLE nor in Allowed.
    std::set<int> Unexpected;
};

// The loop ends only after kCallsAfterClose refusals, counted in total rather than in a row.
// Example: OK, OK, -3, OK sets BadAfterBadHandle at the fourth call, and the loop keeps going
// until 20 refusals have come back.
void CallUntilClosed(const tsRacingExport& arExport, int anHandle, tsCallLog& arLog)
{
    int lnBadHandles = 0;
    while (lnBadHandles < kCallsAfterClose)
    {
        // Other threads call the same handle at the same moment, and the close arrives somewhere
        // in this loop.
        const int lnResult = arExport.Call(anHandle);
        arLog.Results.push_back(lnResult);
        if (lnResult == VXRC_BAD_HANDLE)
        {
            ++lnBadHandles;
            continue;
        }
        // Once any earlier call was refused, any non-refusal answer means the closed handle came
        // back to life.
        if (lnBadHandles > 0) arLog.BadAfterBadHandle = true;
        // A refusal never reaches this check because of the continue above.
        if (arExport.Allowed.count(lnResult) == 0) arLog.Unexpected.insert(lnResult);
    }
}
} // namespace

TEST(ConcurrentClose, ExportsOnOtherThreadsWhileTheHandleIsClosed)
{
    // The server is made once for all rounds; each round closes its handle before the next round
    // opens one.
    auto lpServer = MakeQuietServer();
    for (int lnRound = 0; lnRound < kCloseRounds; ++lnRound)
    {
        // Tags each failure with the round it happened in.
        SCOPED_TRACE(lnRound);
        const int lnHandle = VXOpenENetCamera(kLoopbackAddress, lpServer->Port());
        ASSERT_GE(lnHandle, 0);
        // Two threads per export, so waiting calls also meet a busy entry.
        std::vector<tsCallLog> lcLogs(2 * RacingExports().size());
        std::vector<std::thread> lcThreads;
        // Without std::ref, std::thread would copy the log, and the results would never reach
        // lcLogs. The vector is sized before any thread starts, so the referenced elements never
        // move.
        for (size_t lnThread = 0; lnThread < lcLogs.size(); ++lnThread)
            lcThreads.emplace_back(CallUntilClosed,
                                   std::cref(RacingExports()[lnThread % RacingExports().size()]), lnHandle,
                                   std::ref(lcLogs[lnThread]));
        std::this_thread::sleep_for(kBusyBeforeClose);
        // The close comes while all six threads are still calling.
        EXPECT_EQ(VXCloseCamera(lnHandle), VXRC_OK);
        // Joining first makes every thread's writes to its log visible before the logs are read.
        for (std::thread& lrThread : lcThreads)
            lrThread.join();

        for (size_t lnThread = 0; lnThread < lcLogs.size(); ++lnThread)
        {
            const tsCallLog& lrLog = lcLogs[lnThread];
            const char* lcName = RacingExports()[lnThread % RacingExports().size()].Name;
            // The streamed message is built only when the expectation fails, so begin() is
            // dereferenced only when the set is not empty.
            EXPECT_TRUE(lrLog.Unexpected.empty()) << lcName << " returned " << *lrLog.Unexpected.begin();
            EXPECT_FALSE(lrLog.BadAfterBadHandle) << lcName << " answered again after -3";
            // Results always holds at least 20 entries, and the loop exits only right after a
            // refusal, so back() is that refusal.
            EXPECT_EQ(lrLog.Results.back(), VXRC_BAD_HANDLE) << lcName;
        }
        EXPECT_EQ(VXCloseCamera(lnHandle), VXRC_BAD_HANDLE) << "closed once only";
    }
}

// The busy camera must see no effect from handles opened and closed on another server.
TEST(ConcurrentClose, OpensAndClosesOnOneThreadWhileAnotherUsesItsOwnCamera)
{
    // Two servers give each camera its own connection.
    auto lpBusyServer = MakeQuietServer();
    auto lpCyclingServer = MakeQuietServer();
    const int lnBusy = VXOpenENetCamera(kLoopbackAddress, lpBusyServer->Port());
    ASSERT_GE(lnBusy, 0);

    // Only the stop flag is shared while both threads run; the result set and the call count are
    // written by the user thread alone and read only after the join.
    std::atomic<bool> lbStop{false};
    std::set<int> lcBusyResults;
    int lnBusyCalls = 0;
    std::thread lcUser(
        [&]
        {
            while (!lbStop)
            {
                int lnValue = 0;
                lcBusyResults.insert(VXGetExposureTime(lnBusy, &lnValue));
                int lnRows = 0;
                // Only the row count is asked for; the other pointers are null and the call is
                // still expected to return VXRC_OK.
                lcBusyResults.insert(VXGetCCDArea(lnBusy, nullptr, nullptr, &lnRows, nullptr));
                ++lnBusyCalls;
            }
        });

    std::vector<int> lcHandles;
    for (int lnCycle = 0; lnCycle < kOpenCloseCycles; ++lnCycle)
    {
        const int lnHandle = VXOpenENetCamera(kLoopbackAddress, lpCyclingServer->Port());
        // EXPECT rather than ASSERT, so a failed open is still recorded and the cycles go on.
        EXPECT_GE(lnHandle, 0);
        lcHandles.push_back(lnHandle);
        int lnValue = 0;
        // One round trip to the camera before each close, so every cycle really uses its
        // connection.
        EXPECT_EQ(VXGetExposureTime(lnHandle, &lnValue), VXRC_OK);
        EXPECT_EQ(VXCloseCamera(lnHandle), VXRC_OK);
    }
    lbStop = true;
    lcUser.join();

    EXPECT_EQ(lcBusyResults, std::set<int>{VXRC_OK}) << "the other camera was never disturbed";
    // The user thread checks the flag before its first call, so this fails if all eight cycles end
    // before it gets to run.
    EXPECT_GT(lnBusyCalls, 0);
    // Together with the uniqueness check below, this makes the handles strictly increasing, for
    // example h, h+1, …, h+7.
    EXPECT_TRUE(std::is_sorted(lcHandles.begin(), lcHandles.end()));
    EXPECT_EQ(std::set<int>(lcHandles.begin(), lcHandles.end()).size(), lcHandles.size())
        << "no value reused";
    EXPECT_EQ(VXCloseCamera(lnBusy), VXRC_OK);
}
