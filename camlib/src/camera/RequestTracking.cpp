// RequestTracking.cpp - arming entries, waiting for replies, pending sums and read progress.
#include "camera/VXCamera.h"

#include "logging/Log.h"

#include <chrono>

namespace
{
constexpr int kPercent = 100;
constexpr int kPendingListLevel = 21;
} // namespace

int tcVXCamera::ImageArmTimeoutMs() const
{
    const int lnOverride = mImageTimeoutOverride;
    if (lnOverride > 0) return lnOverride;
    if (lnOverride < 0) return kNeverTimeoutMs;
    const long long lnTimeout = static_cast<long long>(mExposureMs) + kImageTimeoutExtraMs;
    return lnTimeout > kNeverTimeoutMs ? kNeverTimeoutMs : static_cast<int>(lnTimeout);
}

int tcVXCamera::ArmRequest(int anEntry, int anCount, void* apDest1, void* apDest2, intptr_t anDest3,
                           tsRequestOutcome* apOutcome)
{
    if (anEntry < 0 || anEntry >= kPendingEntryCount || anCount < 0) return VXRC_BAD_ARG;
    std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
    tsPendingEntry& lrEntry = mEntries[anEntry];
    if (lrEntry.Busy()) return VXRC_FAILED;
    lrEntry.Dest1 = apDest1;
    lrEntry.Dest2 = apDest2;
    lrEntry.Dest3 = anDest3;
    lrEntry.State = kEntryArmed;
    lrEntry.TimeoutMs = IsImageEntry(anEntry) ? ImageArmTimeoutMs() : EntryTimeoutMs(anEntry);
    const uint32_t lnGeneration = lrEntry.Generation.load() + 1;
    lrEntry.Generation = lnGeneration;
    lrEntry.Waiter = apOutcome;
    if (apOutcome != nullptr)
    {
        apOutcome->Generation = lnGeneration;
        apOutcome->State = kEntryArmed;
        apOutcome->Settled = false;
    }
    lrEntry.Needed += anCount;
    // A request for no replies has all it waits for at once.
    lrEntry.SettleIfEnded();
    return VXRC_OK;
}

void tcVXCamera::CancelRequest(int anEntry, uint32_t anGeneration)
{
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        tsPendingEntry& lrEntry = mEntries[anEntry];
        if (lrEntry.Generation != anGeneration) return;
        lrEntry.EndRequest();
    }
    NotifyWaiters();
}

namespace
{
int ResultOfState(uint8_t anState)
{
    if (anState == kEntryTimedOut) return VXRC_TIMEOUT;
    return anState == kEntryFailed ? VXRC_FAILED : VXRC_OK;
}
} // namespace

int tcVXCamera::WaitForOutcome(const tsRequestOutcome& arOutcome)
{
    std::unique_lock<std::mutex> lcLock(mWaitLock);
    // The poll interval stays as the upper bound; a settled request wakes the waiter at once.
    while (!mWaitCv.wait_for(lcLock, std::chrono::milliseconds(kSendWaitPollMs),
                             [&] { return arOutcome.Settled.load(std::memory_order_acquire); }))
    {
    }
    return ResultOfState(arOutcome.State);
}

int tcVXCamera::WaitForEntry(int anEntry)
{
    tsPendingEntry& lrEntry = mEntries[anEntry];
    std::unique_lock<std::mutex> lcLock(mWaitLock);
    while (!mWaitCv.wait_for(lcLock, std::chrono::milliseconds(kSendWaitPollMs),
                             [&] { return lrEntry.Received.load() >= lrEntry.Needed.load(); }))
    {
    }
    return ResultOfState(lrEntry.State);
}

int tcVXCamera::SendAndWait(uint8_t* apFrame, int anEntry, void* apDest1, void* apDest2, int anCount,
                            intptr_t anDest3)
{
    if (InOwnCallback())
    {
        // The reply could only be dispatched by the thread that would be blocked here.
        mpLog->LogError("%s: called from the camera's own callback, entry %d refused", "tcVXCamera::SendAndWait",
                        anEntry);
        return VXRC_FAILED;
    }
    tsRequestOutcome lsOutcome;
    if (ArmRequest(anEntry, anCount, apDest1, apDest2, anDest3, &lsOutcome) != VXRC_OK) return VXRC_FAILED;
    tsPendingEntry& lrEntry = mEntries[anEntry];
    mpLog->logDebug(1, "%s: Item = %d, respNeeded = %d, respCount = %d", "tcVXCamera::SendAndWait", anEntry,
                    lrEntry.Needed.load(), lrEntry.Received.load());
    // A frame that could not be sent ends in the time-out, as a lost reply would.
    SendMessage(apFrame);
    return WaitForOutcome(lsOutcome);
}

int tcVXCamera::PendingRequests()
{
    int lnSum = 0;
    for (int lnEntry = 0; lnEntry < kPendingEntryCount; ++lnEntry)
    {
        const int lnOutstanding = mEntries[lnEntry].Needed - mEntries[lnEntry].Received;
        if (lnOutstanding != 0)
            mpLog->logDebug(kPendingListLevel, "Command %d has %d requests pending", lnEntry, lnOutstanding);
        lnSum += lnOutstanding;
    }
    return lnSum;
}

namespace
{
// The requests one WaitCompletion call waits for: those pending when it was called, each known by
// its entry's generation, so a request that another thread arms later is never taken for one of
// them (neither waited for nor timed out by this call).
struct tsOwnRequests
{
    bool Waits[kPendingEntryCount] = {};
    uint32_t Generation[kPendingEntryCount] = {};

    explicit tsOwnRequests(const tsPendingEntry* apEntries)
    {
        for (int lnEntry = 0; lnEntry < kPendingEntryCount; ++lnEntry)
        {
            // Busy first, then the generation: arming writes them the other way round.
            Waits[lnEntry] = apEntries[lnEntry].Busy();
            Generation[lnEntry] = apEntries[lnEntry].Generation;
        }
    }
    bool StillPending(const tsPendingEntry* apEntries, int anEntry) const
    {
        return Waits[anEntry] && apEntries[anEntry].Busy() && apEntries[anEntry].Generation == Generation[anEntry];
    }
    bool AnyPending(const tsPendingEntry* apEntries) const
    {
        for (int lnEntry = 0; lnEntry < kPendingEntryCount; ++lnEntry)
            if (StillPending(apEntries, lnEntry)) return true;
        return false;
    }
};
} // namespace

int tcVXCamera::WaitCompletion(int anLimitMs)
{
    // Taken before anything else, the entry line included, so whatever follows that line cannot
    // be one of this call's requests.
    const tsOwnRequests lcOwn(mEntries);
    mpLog->logDebug(4, "tcVXCamera::WaitCompletion Entered");
    if (InOwnCallback()) return VXRC_FAILED;
    do
    {
        if (PendingRequests() == 0 || !lcOwn.AnyPending(mEntries)) return VXRC_OK;
        std::unique_lock<std::mutex> lcLock(mWaitLock);
        mWaitCv.wait_for(lcLock, std::chrono::milliseconds(kWaitCompletionPollMs));
        anLimitMs -= kWaitCompletionPollMs;
    } while (anLimitMs > 0);

    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        // Replies that came in as the limit ran out have ended their requests: nothing to time out.
        if (!lcOwn.AnyPending(mEntries)) return VXRC_OK;
        mpLog->logDebug(1, "%s timeout event!", "tcVXCamera::WaitCompletion");
        for (int lnEntry = 0; lnEntry < kPendingEntryCount; ++lnEntry)
        {
            if (!lcOwn.StillPending(mEntries, lnEntry)) continue;
            tsPendingEntry& lrEntry = mEntries[lnEntry];
            lrEntry.State = kEntryTimedOut;
            lrEntry.EndRequest();
            mpLog->logDebug(1, "%s timing out %d", "tcVXCamera::WaitCompletion", lnEntry);
        }
    }
    NotifyWaiters();
    return VXRC_TIMEOUT;
}

int tcVXCamera::GetReadProgress(int* apFrame)
{
    auto lfPercent = [this](int anPacketsPerImage) {
        // A camera that announces zero packets (or none yet) has made no measurable progress.
        if (anPacketsPerImage <= 0) return 0;
        return static_cast<int>(static_cast<long long>(mPacketsReceived) * kPercent / anPacketsPerImage);
    };
    int lnPercent = kPercent;
    if (mEntries[kPendAreaRead].Busy())
        lnPercent = lfPercent(mPacketsPerImage16);
    else if (mEntries[kPendBinnedRead].Busy())
        lnPercent = lfPercent(mPacketsPerImage32);
    if (apFrame != nullptr) *apFrame = mFrameSeqNo;
    return lnPercent;
}

int tcVXCamera::OverrideImageTimout(int anMs)
{
    mImageTimeoutOverride = anMs;
    return VXRC_OK;
}
