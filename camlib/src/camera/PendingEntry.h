// PendingEntry.h - one slot of a camera's table of requests that wait for replies.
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

    bool Pending() const { return Received.load() < Needed.load(); }
    bool Busy() const { return Received.load() != Needed.load(); }
    void ClearDestinations()
    {
        Dest1 = nullptr;
        Dest2 = nullptr;
        Dest3 = 0;
    }
};
