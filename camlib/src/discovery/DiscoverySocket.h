// DiscoverySocket.h - the UDP socket discovery uses on one adapter: broadcasting on, bound to the
// adapter's address and the first free port of a short run. No SO_REUSEADDR: with it a second
// socket could share a port in use, and the run of ports would never be needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>

class tcDiscoverySocket
{
public:
    // Ports tried per adapter: the first, then the ones after it while the previous is in use.
    static constexpr int kBindAttempts = 5;

    tcDiscoverySocket() = default;
    ~tcDiscoverySocket();
    tcDiscoverySocket(const tcDiscoverySocket&) = delete;
    tcDiscoverySocket& operator=(const tcDiscoverySocket&) = delete;

    // False, with nothing left open, when broadcasting cannot be switched on or no port binds.
    bool Open(const in_addr& arAddress, uint16_t anFirstPort);
    void Close();

    int Fd() const { return mFd; }
    // The port bound; 0 while closed.
    uint16_t Port() const { return mPort; }

    bool SendTo(const void* apData, size_t anBytes, const sockaddr_in& arTarget);
    // One waiting datagram, cut to anBytes, without blocking: its length before the cut (longer
    // datagrams report their full length), or -1 when none could be read.
    int Receive(void* apBuffer, size_t anBytes, sockaddr_in& arSender);

private:
    int mFd = -1;
    uint16_t mPort = 0;
};
