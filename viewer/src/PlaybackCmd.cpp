// PlaybackCmd.cpp - display names of the record and playback modes.
#include "PlaybackCmd.h"

namespace
{
// The table is indexed by the tePlaybackCmd value, so its order must match the enum from NORMAL
// (0) to STOP (6).
const char* const kPlaybackCmdNames[] = {"NORMAL",        "RECORD",        "PLAYBACK",  "PLAYBACK (PAUSED)",
                                         "PLAYBACK (<<)", "PLAYBACK (>>)", "WAITING..."};
constexpr int kPlaybackCmdCount = sizeof(kPlaybackCmdNames) / sizeof(kPlaybackCmdNames[0]);
} // namespace

QString PlaybackCmdName(int anCmd)
{
    // A negative value or one past the table, such as 7, returns an empty string.
    if (anCmd < 0 || anCmd >= kPlaybackCmdCount) return QString();
    return QString::fromLatin1(kPlaybackCmdNames[anCmd]);
}

void RegisterPlaybackCmdMetaType()
{
    qRegisterMetaType<tePlaybackCmd>("tePlaybackCmd");
}
