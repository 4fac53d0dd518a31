// EthernetReceive.cpp - the TCP camera's receive thread: feeds every received byte to the parser,
// and reconnects to the same address and port whenever the connection is lost.
#include "transports/EthernetCamera.h"

#include "logging/Log.h"

#include <algorithm>
#include <memory>
#include <poll.h>
#include <string>

namespace
{
constexpr int kEnteredLevel = 10;
constexpr int kParsedLevel = 10;
} // namespace

bool tcVXCamera_Ethernet::OpenConnection()
{
    if (!mSocket.Connect(mAddress.c_str(), mPort, kConnectLimitMs, mStopFd)) return false;
    mSocket.SetNoDelay(1);
    mSocket.SetReceiveBuffer(HSocket::kConnectReceiveBufferBytes);
    std::lock_guard<std::mutex> lcGuard(mSocketLock);
    mConnected = true;
    return true;
}

void tcVXCamera_Ethernet::CloseConnection()
{
    std::lock_guard<std::mutex> lcGuard(mSocketLock);
    mConnected = false;
    mSocket.Close();
}

bool tcVXCamera_Ethernet::PauseUnlessStopped(int anMs)
{
    pollfd lsFd{mStopFd, POLLIN, 0};
    // Without a stop descriptor the pause still ends; the flag is looked at on the next pass.
    poll(&lsFd, mStopFd >= 0 ? 1 : 0, anMs);
    return !mStop;
}

void tcVXCamera_Ethernet::MonitorThread()
{
    std::unique_ptr<uint8_t[]> lpBuffer(new uint8_t[kReceiveChunkBytes]);
    Log().logDebug(kEnteredLevel, "tcVXCamera_Ethernet::MonitorThread Entered");
    bool lbReconnect = false;
    int lnRetryDelayMs = kReconnectFirstDelayMs;

    while (!mStop)
    {
        if (lbReconnect)
        {
            Log().logDebug(1, "tcVXCamera_Ethernet::MonitorThread reconnecting to %s, %d....",
                           mAddress.c_str(), mPort);
            if (!OpenConnection())
            {
                // A camera that refuses or is unreachable is retried with growing pauses, not in a spin.
                PauseUnlessStopped(lnRetryDelayMs);
                lnRetryDelayMs = std::min(lnRetryDelayMs * 2, kReconnectMaxDelayMs);
                continue;
            }
            lbReconnect = false;
            lnRetryDelayMs = kReconnectFirstDelayMs;
            // A frame cut off by the lost connection must not swallow the new connection's bytes.
            RestartFraming();
        }

        const int lnCount = mSocket.Recv(lpBuffer.get(), kReceiveChunkBytes, kReceiveWaitMs, 0);
        // Taken at once, before anything else can change errno.
        const std::string lcError = lnCount == HSocket::kResultFailed
                                        ? LastErrorText("tcVXCamera_Ethernet::MonitorThread")
                                        : std::string();
        if (lnCount > 0)
        {
            Log().logDebug(1, "tcVXCamera_Ethernet::MonitorThread received %d bytes", lnCount);
            ReceiveBytes(lpBuffer.get(), lnCount);
            Log().logDebug(kParsedLevel, "tcVXCamera_Ethernet::MonitorThread finished parsing %d bytes",
                           lnCount);
            continue;
        }
        if (lnCount == HSocket::kResultTimeout) continue;
        // A stop shuts the connection down to wake this thread: that is no loss.
        if (mStop) break;

        bool lbSenderShutIt;
        {
            std::lock_guard<std::mutex> lcGuard(mSocketLock);
            lbSenderShutIt = !mConnected;
        }
        // A sender that shut the connection after a failed write has logged why already.
        if (lnCount == 0 && !lbSenderShutIt)
            Log().LogError("tcVXCamera_Ethernet::MonitorThread socket has been closed on remote end");
        else if (lnCount < 0)
            Log().LogError("%s", lcError.c_str());
        CloseConnection();
        lbReconnect = true;
    }

    CloseConnection();
    Log().logDebug(1, "tcVXCamera_Ethernet::MonitorThread Exit");
}
