// PlaybackEnabling.h - which controls of the record and playback panel an operator may use in
// each mode: a pure function, so the table can be checked on its own.
#pragma once

#include "PlaybackCmd.h"

struct tsPlaybackEnabling
{
    bool Wind = false;       // rewind and fast forward
    bool Play = false;
    bool Stop = false;
    bool Record = false;
    bool ChooseFile = false; // "..." and "New..."
};

inline tsPlaybackEnabling PlaybackEnabling(tePlaybackCmd aeMode, bool abFileSet)
{
    tsPlaybackEnabling lsEnabling;
    switch (aeMode)
    {
    case PLAYBACK_NORMAL:
        lsEnabling.Play = abFileSet;
        lsEnabling.Record = abFileSet;
        lsEnabling.ChooseFile = true;
        break;
    case PLAYBACK_RECORD:
        lsEnabling.Stop = true;
        break;
    case PLAYBACK_PLAY:
    case PLAYBACK_PAUSED:
    case PLAYBACK_REWIND:
    case PLAYBACK_FORWARD:
        lsEnabling.Wind = true;
        lsEnabling.Play = true;
        lsEnabling.Stop = true;
        break;
    default:
        break;
    }
    return lsEnabling;
}
