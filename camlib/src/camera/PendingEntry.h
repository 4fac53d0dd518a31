// PendingEntry.h - one slot of a camera's table of requests that wait for replies, and the record
// through which a waiter receives the outcome of its own request.
#pragma once

#include <atomic>
#include <cstdint>

// Entry index = request kind.
enum tePendingKind : int
{
    kPendExposure = 0,
    kPendCooling = 1,
    kPendUnused2 = 2,
    kPendVerticalBinSet = 3,
    kPendHardwareInfo = 4,
    kPendReply65 = 5,
    kPendAreaRead = 6,
    kPendBinnedRead = 7,
    kPendRead32 = 8,
    kPendUnused9 = 9,
    kPendReply71 = 10,
    kPendOffset = 11,
    kPendReadoutNoise = 12,
    kPendLoopback = 13,
    kPendNetworkConfig = 14,
    kPendBinMask = 15,
    kPendShutter = 16,
    kPendImageIntervals = 17,
    kPendTargetTemp = 18,
    kPendMirroring = 19,
    kPendTimingData = 20,
    kPendGpio = 21,
    kPendTrigger = 22,
    kPendHorizontalBinSet = 23,
    kPendBinningSequence = 24,
    kPendGainConfig = 25,
    kPendPid = 26,
    kPendControlFlags = 27,
    kPendTriggerMode = 28,
    kPendRead8 = 29,
    kPendCisCalibrationState = 30,
    kPendAreaEx = 31,
    kPendAutoTriggerReArm = 32,
    kPendSimpleBinning = 33,
    kPendParameter = 34,
    kPendingEntryCount = 35
};

constexpr uint8_t kEntryArmed = 0x88;    // armed or answered
constexpr uint8_t kEntryTimedOut = 0x55; // 'U'
// A reply came but could not be used (too short or too long): the waiter gets a failure, not stale
// data.
constexpr uint8_t kEntryFailed = 0x46; // 'F'

constexpr int kInitialEntryTimeoutMs = 20000;
// Image reads: the image time-out when the override is 0 (added to the exposure at arming).
constexpr int kImageTimeoutExtraMs = 20000;
constexpr int kImagePacketTimeoutMs = 20000;
constexpr int kNeverTimeoutMs = 2147483647;

// The time-out each kind gets when armed; image kinds use the image time-out instead.
int EntryTimeoutMs(int anEntry);
bool IsImageEntry(int anEntry);

// What one request came to, kept by the caller that waits for it (on its own stack). The camera
// fills it under the camera lock at the moment the request ends, so a request of the same kind
// armed right after (allowed once this one is no longer busy) cannot change what its waiter reads.
struct tsRequestOutcome
{
    uint32_t Generation = 0;          // the entry's generation this request was armed as
    uint8_t State = kEntryArmed;      // how it ended: answered, timed out or failed
    std::atomic<bool> Settled{false}; // set last, once State holds the outcome
};

struct tsPendingEntry
{
    std::atomic<int> Needed{0};   // replies expected so far
    std::atomic<int> Received{0}; // replies counted so far
    // Destinations are written and read under the camera lock only.
    void* Dest1 = nullptr;        // first data destination
    void* Dest2 = nullptr;        // second destination, or the caller's length
    intptr_t Dest3 = 0;           // image reads: requested frame count
    std::atomic<int> TimeoutMs{kInitialEntryTimeoutMs};
    std::atomic<uint8_t> State{kEntryArmed};
    // Advanced by every arming, before Needed grows: a reader that sees the new request busy also
    // sees its generation, so one request of this kind is never taken for the next.
    std::atomic<uint32_t> Generation{0};
    // The armed request's waiter, when it has one (camera lock).
    tsRequestOutcome* Waiter = nullptr;

    bool Pending() const { return Received.load() < Needed.load(); }
    bool Busy() const { return Received.load() != Needed.load(); }
    void ClearDestinations()
    {
        Dest1 = nullptr;
        Dest2 = nullptr;
        Dest3 = 0;
    }

    // The request ends only through these two (camera lock held): one more of the replies it
    // waits for is in (or given up), or it ends at once. Once it has all it waits for, its
    // destinations go (the caller may free them) and its waiter gets its outcome.
    void CountOne()
    {
        Received += 1;
        SettleIfEnded();
    }
    void EndRequest()
    {
        Received = Needed.load();
        SettleIfEnded();
    }
    void SettleIfEnded()
    {
        if (Busy()) return;
        ClearDestinations();
        if (Waiter == nullptr) return;
        Waiter->State = State;
        Waiter->Settled.store(true, std::memory_order_release);
        Waiter = nullptr;
    }
};
