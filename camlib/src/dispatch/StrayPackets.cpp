// StrayPackets.cpp - one line per stray image, not one per packet.
#include "dispatch/StrayPackets.h"

void tcStrayPackets::ReadStopped()
{
    mbStopped = true;
}

int tcStrayPackets::ReadStarted()
{
    const int lnUnsaid = mnStoppedPackets;
    mbStopped = false;
    mnStoppedPackets = 0;
    mbErrorSaid = false;
    mnLastNumber = 0;
    return lnUnsaid;
}

tcStrayPackets::tsVerdict tcStrayPackets::Packet(int anNumber, int anCount)
{
    tsVerdict lsVerdict;
    // A number not above the last one begins another image, even when the last one's end was lost.
    if (anNumber <= mnLastNumber) mbErrorSaid = false;
    mnLastNumber = anNumber;
    const bool lbImageEnds = anNumber >= anCount;
    if (mbStopped)
    {
        ++mnStoppedPackets;
        if (lbImageEnds)
        {
            lsVerdict.StoppedPackets = mnStoppedPackets;
            mnStoppedPackets = 0;
        }
    }
    else
    {
        lsVerdict.LogError = !mbErrorSaid;
        mbErrorSaid = true;
    }
    if (lbImageEnds)
    {
        mbErrorSaid = false;
        mnLastNumber = 0;
    }
    return lsVerdict;
}
