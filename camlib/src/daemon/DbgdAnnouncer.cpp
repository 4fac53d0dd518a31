// DbgdAnnouncer.cpp - the announcement datagrams.
#include "daemon/DbgdAnnouncer.h"

#include "logging/Log.h"
#include "sockets/Socket.h"

#include <chrono>
#include <cstdio>

std::string FormatDbgdAnnouncement(const std::string& acName, uint16_t anPort)
{
    // Example: name "CAM1" and port 5000 give "DBGD CAM1 5000" plus a NUL, 15 bytes. The NUL is
    // counted in size(), so Announce sends it with the datagram.
    std::string lcText = "DBGD " + acName + " " + std::to_string(static_cast<unsigned>(anPort));
    lcText.push_back('\0');
    return lcText;
}

tcDbgdAnnouncer::tcDbgdAnnouncer(tcLog& arLog, std::string acHost, uint16_t anPort, int anPeriodMs,
                                 std::function<std::string()> afText)
    : mrLog(arLog), mHost(std::move(acHost)), mPort(anPort), mPeriodMs(anPeriodMs), mfText(std::move(afText))
{
}

tcDbgdAnnouncer::~tcDbgdAnnouncer()
{
    Stop();
}

void tcDbgdAnnouncer::Start()
{
    // A Start while the thread runs is ignored. After Stop has joined, the thread is no longer
    // joinable, so Start can run the loop again.
    if (mThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        // Cleared under the lock so a restart after Stop does not find the old stop flag and end
        // at once.
        mStop = false;
    }
    mThread = std::thread(&tcDbgdAnnouncer::Announce, this);
}

void tcDbgdAnnouncer::Stop()
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        // Set under the lock that the wait's predicate reads, so the flag cannot be set between
        // the check and the sleep and then be missed for a whole period.
        mStop = true;
    }
    mWake.notify_all();
    // Join only if a thread was started, so a Stop before Start, or a second Stop from the
    // destructor, does nothing.
    if (mThread.joinable()) mThread.join();
}

void tcDbgdAnnouncer::Announce()
{
    HSocket lcSocket;
    // A failed socket ends the thread at once; Stop still joins it normally.
    if (!lcSocket.Create(0, teSocketType::Datagram))
    {
        mrLog.logSystemError("tcDbgd: unable to create the announcement socket");
        return;
    }
    HSockAddr lcTarget(mHost.c_str(), mPort);
    bool lbFailureLogged = false;
    std::unique_lock<std::mutex> lcGuard(mLock);
    // wait_for with a predicate returns true once mStop is set, which ends the loop. A timeout
    // returns false and leads to one send, so the first datagram leaves one period after Start.
    while (!mWake.wait_for(lcGuard, std::chrono::milliseconds(mPeriodMs), [this] { return mStop; }))
    {
        // Unlocked while the text is made and sent, so Stop can set the flag without waiting for
        // mfText or SendTo.
        lcGuard.unlock();
        const std::string lcText = mfText();
        const bool lbSent = lcSocket.SendTo(lcText.data(), static_cast<int>(lcText.size()), lcTarget) >= 0;
        // One line for a target that cannot be reached, not one every period.
        if (!lbSent && !lbFailureLogged)
            mrLog.logSystemError("tcDbgd: unable to announce to %s:%u", mHost.c_str(),
                                 static_cast<unsigned>(mPort));
        // Once set it stays set, so a target that recovers and fails again is not logged a second
        // time.
        lbFailureLogged = lbFailureLogged || !lbSent;
        lcGuard.lock();
    }
}
