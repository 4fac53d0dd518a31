// DiscoverySocket.cpp - opening, binding, sending and receiving for discovery.
#include "discovery/DiscoverySocket.h"

#include "discovery/DiscoveryLog.h"
#include "logging/Log.h"
#include "sockets/AddressText.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int kOn = 1;
// The highest UDP port; the run of bind attempts stops rather than pass it.
constexpr uint32_t kLastPort = 0xFFFF;
} // namespace

tcDiscoverySocket::~tcDiscoverySocket()
{
    Close();
}

bool tcDiscoverySocket::Open(const in_addr& arAddress, uint16_t anFirstPort)
{
    // Open on a socket that is already open drops the old one first, so reopening leaks no
    // descriptor.
    Close();
    char lcAddress[kDottedTextBytes];
    FormatDottedIpv4(arAddress, lcAddress, sizeof lcAddress);

    mFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (mFd < 0)
    {
        DiscoveryLog().LogError("%s", LastErrorText("Discovery socket").c_str());
        return false;
    }
    if (setsockopt(mFd, SOL_SOCKET, SO_BROADCAST, &kOn, sizeof kOn) != 0)
    {
        DiscoveryLog().LogError("%s (%s)", LastErrorText("Discovery SO_BROADCAST").c_str(), lcAddress);
        Close();
        return false;
    }

    for (int lnAttempt = 0; lnAttempt < kBindAttempts; ++lnAttempt)
    {
        // Computed in 32 bits so the run cannot wrap. From 65534 it tries 65534 and 65535; then
        // 65536 exceeds kLastPort and ends the run instead of wrapping to port 0.
        const uint32_t lnPort = static_cast<uint32_t>(anFirstPort) + static_cast<uint32_t>(lnAttempt);
        if (lnPort > kLastPort) break;
        sockaddr_in lsLocal;
        memset(&lsLocal, 0, sizeof lsLocal);
        lsLocal.sin_family = AF_INET;
        lsLocal.sin_addr = arAddress;
        lsLocal.sin_port = htons(static_cast<uint16_t>(lnPort));
        if (bind(mFd, reinterpret_cast<const sockaddr*>(&lsLocal), sizeof lsLocal) == 0)
        {
            mPort = static_cast<uint16_t>(lnPort);
            DiscoveryLog().logDebug(1, "Discovery socket bound to %s:%u", lcAddress, lnPort);
            return true;
        }
        // Only a port in use is worth the next port; any other failure repeats on every port.
        if (errno != EADDRINUSE) break;
    }
    // Reached when every port in the run was in use, the next port would pass 65535, or bind
    // failed for another reason. The socket is closed, so Fd() and Port() read as closed.
    DiscoveryLog().LogError("%s (%s, ports from %u)", LastErrorText("Discovery bind").c_str(), lcAddress,
                            static_cast<unsigned>(anFirstPort));
    Close();
    return false;
}

void tcDiscoverySocket::Close()
{
    if (mFd >= 0) close(mFd);
    // Reset even when nothing was open, so Close can be called again and Port() answers 0
    // afterwards.
    mFd = -1;
    mPort = 0;
}

bool tcDiscoverySocket::SendTo(const void* apData, size_t anBytes, const sockaddr_in& arTarget)
{
    // MSG_NOSIGNAL keeps a send error from raising SIGPIPE; a partial send counts as a failure.
    const ssize_t lnSent = sendto(mFd, apData, anBytes, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&arTarget), sizeof arTarget);
    return lnSent == static_cast<ssize_t>(anBytes);
}

int tcDiscoverySocket::Receive(void* apBuffer, size_t anBytes, sockaddr_in& arSender)
{
    memset(&arSender, 0, sizeof arSender);
    socklen_t lnLength = sizeof arSender;
    ssize_t lnCount;
    // Retried only on EINTR, with the length reset each time because recvfrom overwrites it.
    // MSG_DONTWAIT makes an empty queue fail at once instead of blocking.
    do
    {
        lnLength = sizeof arSender;
        lnCount = recvfrom(mFd, apBuffer, anBytes, MSG_DONTWAIT | MSG_TRUNC,
                           reinterpret_cast<sockaddr*>(&arSender), &lnLength);
    } while (lnCount < 0 && errno == EINTR);
    // The sender was zeroed first, so a datagram that leaves no IPv4 sender address is refused
    // along with read errors.
    if (lnCount < 0 || arSender.sin_family != AF_INET) return -1;
    return static_cast<int>(lnCount);
}
