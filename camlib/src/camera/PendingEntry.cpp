// PendingEntry.cpp - time-outs of the request kinds.
#include "camera/PendingEntry.h"

namespace
{
constexpr int kShortMs = 3000;
constexpr int kAckMs = 5000;
constexpr int kNormalMs = 10000;
constexpr int kLongMs = 20000;

// Holds one time-out per entry index, in tePendingKind order. A missing value would be
// zero-initialised, so each new kind needs one here.
constexpr int kTimeouts[kPendingEntryCount] = {
    kNormalMs, kNormalMs, kNormalMs, kNormalMs, kNormalMs, kNormalMs, // 0-5
    kLongMs,   kLongMs,                                               // 6-7 image reads (not used)
    kLongMs,   kLongMs,                                               // 8-9
    kNormalMs,                                                        // 10
    kAckMs,    kAckMs,                                                // 11-12
    kShortMs,                                                         // 13 loopback
    kNormalMs, kNormalMs,                                             // 14-15
    kLongMs,   kLongMs,   kLongMs,                                    // 16-18
    kNormalMs, kNormalMs, kNormalMs, kNormalMs, kNormalMs, kNormalMs, // 19-24
    kNormalMs, kNormalMs, kNormalMs, kNormalMs,                       // 25-28
    kLongMs,                                                          // 29 image read (not used)
    kNormalMs, kNormalMs, kNormalMs, kNormalMs, kNormalMs,            // 30-34
};
} // namespace

int EntryTimeoutMs(int anEntry)
{
    // An out-of-range index gets the normal 10000 ms instead of reading past the array.
    if (anEntry < 0 || anEntry >= kPendingEntryCount) return kNormalMs;
    return kTimeouts[anEntry];
}

bool IsImageEntry(int anEntry)
{
    // These three kinds get ImageArmTimeoutMs at arming, so their table values at 6, 7 and 29 are
    // not used.
    return anEntry == kPendAreaRead || anEntry == kPendBinnedRead || anEntry == kPendRead8;
}
