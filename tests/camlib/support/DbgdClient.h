// DbgdClient.h - a debug daemon's client for tests, with plain sockets only (so programs that
// link the shared library can use it too): one command per connection, the answer read until the
// daemon closes, and a UDP socket that catches announcements and datagram log lines.
#pragma once

#include <cstdint>
#include <string>

struct tsDbgdReply
{
    bool Connected = false;
    bool Closed = false; // the daemon closed the connection (rather than the time limit passing)
    std::string Text;
};

// Connects to 127.0.0.1:anPort, sends the bytes in one write, reads until the daemon closes.
tsDbgdReply SendDbgdCommand(uint16_t anPort, const std::string& acBytes, int anLimitMs = 10000);
// Connects to 127.0.0.1:anPort; the descriptor, or -1.
int ConnectDbgd(uint16_t anPort);
// Reads until the peer closes or the limit passes.
tsDbgdReply ReadUntilClosed(int anFd, int anLimitMs);
// Closes with a reset instead of an orderly close.
void ResetConnection(int anFd);

// A UDP socket on 127.0.0.1 and a free port.
class tcUdpCatcher
{
public:
    tcUdpCatcher();
    // Takes over a bound datagram socket (one inherited from a launcher, for example).
    explicit tcUdpCatcher(int anFd);
    ~tcUdpCatcher();
    tcUdpCatcher(const tcUdpCatcher&) = delete;
    tcUdpCatcher& operator=(const tcUdpCatcher&) = delete;

    uint16_t Port() const { return mPort; }
    // One datagram within the limit (its bytes), or false.
    bool Receive(std::string& arBytes, int anLimitMs);
    // Datagrams until one contains the text, within the limit.
    bool ReceiveContaining(const std::string& acText, int anLimitMs);

private:
    int mFd = -1;
    uint16_t mPort = 0;
};
