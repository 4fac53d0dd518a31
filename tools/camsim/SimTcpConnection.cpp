// SimTcpConnection.cpp - framing reads, blocking sends and the close of one connection.
#include "SimTcpConnection.h"

#include "frame/CamMsgHeader.h"

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

// OnFrame gets this pointer as its user argument, so the object must stay at this address; that is
// why copying is deleted.
tcSimTcpConnection::tcSimTcpConnection(int anFd)
    : mnFd(anFd), mFramer(nullptr, kCamReceiveBufferBytes, false), mcReadBuffer(kSimTcpReadBytes)
{
    // The same buffer size as the camera's own parser, so both refuse the same oversize headers.
    mFramer.SetCallback(&tcSimTcpConnection::OnFrame, this);
}

tcSimTcpConnection::~tcSimTcpConnection()
{
    Shutdown();
    // Shutdown comes first so the peer sees the end. The drain then reads without blocking until
    // there is no data, the end, an error or kSimTcpMaxDrainBytes.
    for (size_t lnDrained = 0; lnDrained < kSimTcpMaxDrainBytes;)
    {
        const ssize_t lnRead = recv(mnFd, mcReadBuffer.data(), mcReadBuffer.size(), MSG_DONTWAIT);
        if (lnRead <= 0) break;
        lnDrained += static_cast<size_t>(lnRead);
    }
    close(mnFd);
}

bool tcSimTcpConnection::ReadFrames(std::vector<uint8_t>& arFrames)
{
    const ssize_t lnRead = recv(mnFd, mcReadBuffer.data(), mcReadBuffer.size(), MSG_DONTWAIT);
    // Zero means the peer closed. A negative result with EAGAIN, EWOULDBLOCK or EINTR only means
    // nothing is waiting, so the connection counts as open.
    if (lnRead == 0) return false;
    if (lnRead < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    // OnFrame appends only while mpFrames is set, which is just for the length of this Parse call.
    mpFrames = &arFrames;
    mFramer.Parse(mcReadBuffer.data(), static_cast<int>(lnRead));
    mpFrames = nullptr;
    return true;
}

void tcSimTcpConnection::OnFrame(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser)
{
    (void)anCode; // the camera's parser reaches the same verdict on the same bytes
    (void)anChecksum;
    tcSimTcpConnection* lpSelf = static_cast<tcSimTcpConnection*>(apUser);
    if (lpSelf->mpFrames == nullptr || anFrameLength <= 0) return;
    const uint8_t* lpFrame = static_cast<const uint8_t*>(apFrame);
    lpSelf->mpFrames->insert(lpSelf->mpFrames->end(), lpFrame, lpFrame + anFrameLength);
}

bool tcSimTcpConnection::SendAll(const uint8_t* apData, size_t anBytes)
{
    while (anBytes > 0)
    {
        // send may write fewer bytes than asked, hence the loop. MSG_NOSIGNAL makes a closed peer
        // give an error return instead of SIGPIPE, and a shut-down socket fails the same way.
        const ssize_t lnSent = send(mnFd, apData, anBytes, MSG_NOSIGNAL);
        if (lnSent < 0)
        {
            if (errno == EINTR) continue;
            return false;
        }
        apData += lnSent;
        anBytes -= static_cast<size_t>(lnSent);
    }
    return true;
}

void tcSimTcpConnection::Shutdown()
{
    // exchange lets only the first caller, from any thread, call shutdown.
    if (!mbShutDown.exchange(true)) shutdown(mnFd, SHUT_RDWR);
}
