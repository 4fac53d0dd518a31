// PlaybackPacing.h - how long a replay waits before a frame: the gap between the time stamps of
// the frame before and this one, kept between a floor (so a replay never floods the display) and a
// ceiling (so a long gap in the recording does not stall it).
#pragma once

#include <QTime>

constexpr int kPlaybackMinDelayMs = 100;  // at most ten frames a second
constexpr int kPlaybackMaxDelayMs = 3000; // a recording paused for longer waits 3 s

// The wait before the frame stamped acCurrent when the one before was stamped acPrevious (times of
// day). A time stamp going back (or past midnight) waits the floor.
inline int PlaybackDelayMs(const QTime& acPrevious, const QTime& acCurrent)
{
    const int lnGapMs = acPrevious.msecsTo(acCurrent);
    if (lnGapMs < kPlaybackMinDelayMs) return kPlaybackMinDelayMs;
    if (lnGapMs > kPlaybackMaxDelayMs) return kPlaybackMaxDelayMs;
    return lnGapMs;
}
