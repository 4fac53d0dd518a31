// Monitor.cpp - the camera's monitor thread: keep-alive renewal and request time-outs, every 100 ms.
// Each camera has its own thread and its own timer, so several open cameras never share ticks.
#include "camera/VXCamera.h"

#include "camera/RequestFrame.h"
#include "logging/Log.h"

#include <chrono>
#include <climits>

namespace
{
constexpr uint32_t kMsgEnableNoOps = 0x5D;
constexpr int kEnableNoOpsPayloadBytes = 8;
} // namespace

int tcVXCamera::EnableNoOps(int anPeriodMs, int anCount)
{
    tcRequestFrame lcFrame(kMsgEnableNoOps, kEnableNoOpsPayloadBytes);
    lcFrame.PutU32(0, static_cast<uint32_t>(anCount));
    lcFrame.PutU32(4, static_cast<uint32_t>(anPeriodMs));
    // The remaining time is count × period in 64 bits, capped at INT_MAX. For example, 1000
    // messages at 100 ms give 100000 ms.
    const long long lnRemaining = static_cast<long long>(anCount) * anPeriodMs;
    // These fields feed the monitor loop, which counts the remaining time down and sends this
    // message again once it falls to kKeepAliveRenewMs.
    mKeepAliveCount = anCount;
    mKeepAlivePeriodMs = anPeriodMs;
    mKeepAliveRemainingMs = lnRemaining > INT_MAX ? INT_MAX : static_cast<int>(lnRemaining);
    mpLog->logDebug(1, "%s %d messages at %d ms per message", "tcVXCamera::EnableNoOps", anCount, anPeriodMs);
    return SendMessage(lcFrame.Data());
}

void tcVXCamera::TimeOutEntry(int anEntry)
{
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        tsPendingEntry& lrEntry = mEntries[anEntry];
        // Checked again under the lock, because since the monitor looked, a reply may have ended
        // the request or a new arming may have reset its time.
        if (!lrEntry.Pending() || lrEntry.TimeoutMs > kMonitorTickMs) return;
        mpLog->logDebug(1, "tcVXCamera::MonitorStack Timing Out ID %x", anEntry);
        // Destinations go first, so a late reply is written nowhere.
        lrEntry.ClearDestinations();
        // State is set before CountOne, because settling copies State to the waiter.
        lrEntry.State = kEntryTimedOut;
        lrEntry.CountOne();
    }
    NotifyWaiters();
}

void tcVXCamera::MonitorStack()
{
    mpLog->logDebug(1, "tcVXCamera::MonitorStack Entered");
    std::unique_lock<std::mutex> lcLock(mMonitorLock);
    while (!mStopMonitor)
    {
        // With the predicate, wait_for returns true only when a stop is requested. A plain tick
        // time-out returns false, and the loop does its work.
        if (mMonitorWake.wait_for(lcLock, std::chrono::milliseconds(kMonitorTickMs), [this] { return mStopMonitor.load(); }))
            break;
        lcLock.unlock();

        if (mKeepAliveCount != 0)
        {
            mKeepAliveRemainingMs -= kMonitorTickMs;
            if (mKeepAliveRemainingMs <= kKeepAliveRenewMs) EnableNoOps(mKeepAlivePeriodMs, mKeepAliveCount);
        }

        for (int lnEntry = 0; lnEntry < kPendingEntryCount; ++lnEntry)
        {
            tsPendingEntry& lrEntry = mEntries[lnEntry];
            if (!lrEntry.Pending()) continue;
            // An entry with more than one tick left loses one tick; at one tick or less it is
            // timed out. For example, 10000 ms lasts 100 ticks of 100 ms.
            if (lrEntry.TimeoutMs > kMonitorTickMs)
                lrEntry.TimeoutMs -= kMonitorTickMs;
            else
                TimeOutEntry(lnEntry);
        }
        lcLock.lock();
    }
}
