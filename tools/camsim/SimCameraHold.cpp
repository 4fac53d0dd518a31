// SimCameraHold.cpp - the camera's packet hold knob: setting it, and releasing the packets it kept.
#include "SimCamera.h"

void tcSimCamera::HoldImagePackets(uint16_t anPackets)
{
    std::lock_guard<std::mutex> lLock(mLock);
    mHold.SetAfterPacket(anPackets);
}

size_t tcSimCamera::ReleaseHeldPackets()
{
    size_t lnCount = 0;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        // TakeHeld empties the hold, so an immediate second release sends nothing and returns 0.
        const std::vector<tsSimFrame> lcHeld = mHold.TakeHeld();
        for (const tsSimFrame& lrPacket : lcHeld)
            mOutput.Send(lrPacket);
        lnCount = lcHeld.size();
    }
    // The kept packets go out after everything already queued, once the lock is released.
    Flush();
    return lnCount;
}

size_t tcSimCamera::HeldPacketCount() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mHold.HeldCount();
}

bool tcSimCamera::ReadSendsImages() const
{
    // Both Advance and NextEventMs check this, so while packets are kept the read neither sends
    // nor schedules images.
    return mStream.Active() && !mHold.Holding();
}
