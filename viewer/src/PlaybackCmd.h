// PlaybackCmd.h - the record and playback mode, which is also the command that changes it: the
// callback bridge holds the mode, the record and playback panel sends the commands.
#pragma once

#include <QMetaType>
#include <QString>

// Fixed to int: a command outside 0 to 6 is still a value the bridge can receive and refuse.
enum tePlaybackCmd : int
{
    PLAYBACK_NORMAL = 0,  // camera images are shown
    PLAYBACK_RECORD = 1,  // camera images are written and shown
    PLAYBACK_PLAY = 2,    // a replay runs
    PLAYBACK_PAUSED = 3,  // a replay is paused
    PLAYBACK_REWIND = 4,  // a command only: the bridge never enters it
    PLAYBACK_FORWARD = 5, // a command only
    PLAYBACK_STOP = 6     // a command only
};

Q_DECLARE_METATYPE(tePlaybackCmd)

// "NORMAL", "RECORD", "PLAYBACK", "PLAYBACK (PAUSED)", "PLAYBACK (<<)", "PLAYBACK (>>)" or
// "WAITING..."; empty for a value outside 0 to 6.
QString PlaybackCmdName(int anCmd);

// Registers tePlaybackCmd under its name for queued connections. Safe to call more than once.
void RegisterPlaybackCmdMetaType();
