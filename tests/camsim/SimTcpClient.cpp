// SimTcpClient.cpp - the test client's socket calls.
#include "ClientPolling.h"
#include "SimTcpClient.h"

#include "frame/CamMsgHeader.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

tcSimTcpClient::~tcSimTcpClient()
{
    if (mnFd >= 0) close(mnFd);
}

// Any earlier socket is closed and the closed flag cleared, so one client can connect again. The
// receive buffer is set before connect so that the connection starts with it; a failing setsockopt
// is ignored.
bool tcSimTcpClient::Connect(uint16_t anPort, int anReceiveBufferBytes)
{
    if (mnFd >= 0) close(mnFd);
    mbClosed = false;
    mnFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mnFd < 0) return false;
    if (anReceiveBufferBytes > 0)
        setsockopt(mnFd, SOL_SOCKET, SO_RCVBUF, &anReceiveBufferBytes, sizeof anReceiveBufferBytes);
    sockaddr_in lcAddress{};
    lcAddress.sin_family = AF_INET;
    lcAddress.sin_port = htons(anPort);
    lcAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(mnFd, reinterpret_cast<const sockaddr*>(&lcAddress), sizeof lcAddress) == 0) return true;
    // close may change errno, so connect's reason is saved and put back for the caller.
    const int lnError = errno;
    close(mnFd);
    mnFd = -1;
    errno = lnError;
    return false;
}

// Loops until every byte is sent, since send may take only part. EINTR is retried, and
// MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE.
bool tcSimTcpClient::Send(const tmBytes& arBytes)
{
    size_t lnSent = 0;
    while (lnSent < arBytes.size())
    {
        const ssize_t lnCount = send(mnFd, arBytes.data() + lnSent, arBytes.size() - lnSent, MSG_NOSIGNAL);
        if (lnCount < 0 && errno == EINTR) continue;
        if (lnCount <= 0) return false;
        lnSent += static_cast<size_t>(lnCount);
    }
    return true;
}

bool tcSimTcpClient::SendRequest(uint32_t anMsgId, const tmBytes& arPayload)
{
    return Send(MakeRequest(anMsgId, arPayload));
}

bool tcSimTcpClient::ReadOnce(int anWaitMs)
{
    pollfd lcPoll{mnFd, POLLIN, 0};
    // A timeout or a poll error both give false.
    if (poll(&lcPoll, 1, anWaitMs) <= 0) return false;
    uint8_t lcBuffer[kReadBytes];
    const ssize_t lnRead = recv(mnFd, lcBuffer, sizeof lcBuffer, 0);
    if (lnRead <= 0)
    {
        // An interrupted recv counts as a read and leaves the connection open.
        if (lnRead < 0 && errno == EINTR) return true;
        mbClosed = true; // the end, or a reset
        return true;
    }
    mnBytesRead += static_cast<uint64_t>(lnRead);
    mCutter.Feed(lcBuffer, static_cast<size_t>(lnRead));
    return true;
}

bool tcSimTcpClient::ReadUntil(const std::function<bool()>& afDone)
{
    const auto lnDeadline = std::chrono::steady_clock::now() + kSimTcpLivenessLimit;
    // Each step waits at most kPollStepMs, so the deadline is checked about every 50 ms. The loop
    // also ends once the peer has closed or there is no socket.
    while (!afDone() && !mbClosed && mnFd >= 0 && std::chrono::steady_clock::now() < lnDeadline)
        ReadOnce(kPollStepMs);
    // Evaluated once more, so frames cut by the last read still count.
    return afDone();
}

bool tcSimTcpClient::WaitFrames(uint32_t anMsgId, size_t anCount)
{
    // Counted in place: copying every frame after each read would crawl through a long stream.
    return ReadUntil(
        [&]
        {
            // The cutter is never cleared here, so frames cut before this call count toward
            // anCount too.
            const std::vector<tsCutFrame>& lrFrames = mCutter.Frames();
            return static_cast<size_t>(std::count_if(lrFrames.begin(), lrFrames.end(),
                                                     [&](const tsCutFrame& arFrame)
                                                     { return arFrame.MsgId == anMsgId; })) >= anCount;
        });
}

bool tcSimTcpClient::ReadToEnd()
{
    return ReadUntil([this] { return mbClosed; });
}
