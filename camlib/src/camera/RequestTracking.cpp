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

int tcVXCamera::ArmRequest(int anEntry, int anCount, void* apDest1, void* apDest2, intptr_t anDest3)
{
    if (anEntry < 0 || anEntry >= kPendingEntryCount) return VXRC_BAD_ARG;
    std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
    tsPendingEntry& lrEntry = mEntries[anEntry];
    if (lrEntry.Busy()) return VXRC_FAILED;
    lrEntry.Dest1 = apDest1;
    lrEntry.Dest2 = apDest2;
    lrEntry.Dest3 = anDest3;
    lrEntry.State = kEntryArmed;
    lrEntry.TimeoutMs = IsImageEntry(anEntry) ? ImageArmTimeoutMs() : EntryTimeoutMs(anEntry);
    lrEntry.Needed += anCount;
    return VXRC_OK;
}

int tcVXCamera::WaitForEntry(int anEntry)
{
    tsPendingEntry& lrEntry = mEntries[anEntry];
    std::unique_lock<std::mutex> lcLock(mWaitLock);
    // The poll interval stays as the upper bound; a completed entry wakes the waiter at once.
    while (!mWaitCv.wait_for(lcLock, std::chrono::milliseconds(kSendWaitPollMs),
                             [&] { return lrEntry.Received.load() >= lrEntry.Needed.load(); }))
    {
    }
    const uint8_t lnState = lrEntry.State;
    if (lnState == kEntryTimedOut) return VXRC_TIMEOUT;
    return lnState == kEntryFailed ? VXRC_FAILED : VXRC_OK;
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
    if (ArmRequest(anEntry, anCount, apDest1, apDest2, anDest3) != VXRC_OK) return VXRC_FAILED;
    tsPendingEntry& lrEntry = mEntries[anEntry];
    mpLog->logDebug(1, "%s: Item = %d, respNeeded = %d, respCount = %d", "tcVXCamera::SendAndWait", anEntry,
                    lrEntry.Needed.load(), lrEntry.Received.load());
    // A frame that could not be sent ends in the time-out, as a lost reply would.
    SendMessage(apFrame);
    return WaitForEntry(anEntry);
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

int tcVXCamera::WaitCompletion(int anLimitMs)
{
    mpLog->logDebug(4, "tcVXCamera::WaitCompletion Entered");
    if (InOwnCallback()) return VXRC_FAILED;
    do
    {
        if (PendingRequests() == 0) return VXRC_OK;
        std::unique_lock<std::mutex> lcLock(mWaitLock);
        mWaitCv.wait_for(lcLock, std::chrono::milliseconds(kWaitCompletionPollMs));
        anLimitMs -= kWaitCompletionPollMs;
    } while (anLimitMs > 0);
    if (PendingRequests() == 0) return VXRC_OK;

    mpLog->logDebug(1, "%s timeout event!", "tcVXCamera::WaitCompletion");
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        for (int lnEntry = 0; lnEntry < kPendingEntryCount; ++lnEntry)
        {
            tsPendingEntry& lrEntry = mEntries[lnEntry];
            if (!lrEntry.Pending()) continue;
            lrEntry.ClearDestinations();
            lrEntry.State = kEntryTimedOut;
            lrEntry.Received = lrEntry.Needed.load();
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
