// EthernetCamera.cpp - construction, Initialize, frame writes and teardown of the TCP camera.
#include "transports/EthernetCamera.h"

#include "logging/Log.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

tcVXCamera_Ethernet::tcVXCamera_Ethernet(const char* acAddress, uint16_t anPort)
    : mAddress(acAddress != nullptr ? acAddress : ""), mPort(anPort)
{
    mStopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    Log().logDebug(1, "tcVXCamera_Ethernet::tcVXCamera_Ethernet Addr %s, Port %d", mAddress.c_str(), mPort);
}

tcVXCamera_Ethernet::~tcVXCamera_Ethernet()
{
    StopReceiveThread();
    StopMonitor();
    if (mStopFd >= 0) close(mStopFd);
}

int tcVXCamera_Ethernet::Initialize()
{
    Log().logDebug(1, "tcVXCamera_Ethernet::Initialize Entered");
    // Connecting again under a running receive thread would take its connection away.
    const bool lbConnected = !mReceiveThread.joinable() && OpenConnection();
    if (!lbConnected)
    {
        Log().LogError("tcVXCamera_Ethernet::Initialize could not connect");
        return VXRC_FAILED;
    }

    mStop = false;
    mReceiveThread = std::thread([this] { MonitorThread(); });
    EnableNoOps(0, 0);
    if (tcVXCamera::Initialize() == VXRC_OK) return VXRC_OK;

    StopReceiveThread();
    return VXRC_FAILED;
}

int tcVXCamera_Ethernet::WriteFrame(const uint8_t* apFrame, int anLength)
{
    std::lock_guard<std::mutex> lcGuard(mSocketLock);
    if (!mConnected) return VXRC_FAILED;
    const int lnSent = mSocket.SendAll(apFrame, anLength, kFrameSendLimitMs);
    if (lnSent == anLength) return VXRC_OK;

    // Part of a frame may be on the stream: nothing more may follow it on this connection.
    // Shutting it down wakes the receive thread, which closes it and reconnects.
    Log().LogError("%s (sent %d of %d bytes)", LastErrorText("tcVXCamera_Ethernet::WriteFrame").c_str(),
                   lnSent < 0 ? 0 : lnSent, anLength);
    mSocket.Shutdown();
    mConnected = false;
    return VXRC_FAILED;
}

void tcVXCamera_Ethernet::StopReceiveThread()
{
    if (!mReceiveThread.joinable()) return;
    mStop = true;
    if (mStopFd >= 0)
    {
        const uint64_t lnOne = 1;
        if (write(mStopFd, &lnOne, sizeof lnOne) != static_cast<ssize_t>(sizeof lnOne))
        {
            // The counter cannot overflow from one write; the stop flag still ends the thread.
        }
    }
    {
        // Wakes a receive wait at once; the descriptor stays open until the thread closes it.
        std::lock_guard<std::mutex> lcGuard(mSocketLock);
        if (mConnected) mSocket.Shutdown();
    }
    mReceiveThread.join();
    if (mStopFd >= 0)
    {
        // Re-arms the stop descriptor for a later Initialize.
        uint64_t lnCount = 0;
        if (read(mStopFd, &lnCount, sizeof lnCount) < 0)
        {
            // Nothing was pending.
        }
    }
}
