// Socket.h - the library's blocking IPv4 socket: TCP and UDP endpoints with timed waits.
#pragma once

#include "sockets/FDObject.h"
#include "sockets/SockAddr.h"

#include <cstdint>
#include <netinet/in.h>

enum class teSocketType
{
    Stream,
    Datagram
};

class HSocket : public HFDObject
{
  public:
    // Camera image packets arrive in bursts; a large receive buffer keeps them from being dropped.
    static constexpr int kConnectReceiveBufferBytes = 2 * 1024 * 1024;
    static constexpr int kMaxSelectSockets = 64;
    static constexpr int kNoLimit = -1;
    static constexpr int kResultFailed = -1;
    static constexpr int kResultTimeout = -2;

    HSocket();
    ~HSocket() override;

    // Receives one datagram within the time given, the sender written to apAddress.
    virtual int RecvFromTimed(void* apBuffer, int anSize, HSockAddr* apAddress, int anMs);
    // Reserved: answers -1 and does nothing.
    virtual int ReservedIo(void* apBuffer, int anSize, int anFlags, HSockAddr* apAddress);
    // One receive-from call without time-out, the sender written to apAddress.
    virtual int RecvFromFlags(void* apBuffer, int anSize, int anFlags, HSockAddr* apAddress);
    virtual int ReservedIoNoFlags(void* apBuffer, int anSize, HSockAddr* apAddress);
    virtual int RecvFrom(void* apBuffer, int anSize, HSockAddr* apAddress);

    // Opens a new socket (closing any open one); binds when a port, a datagram type or a host is given.
    bool Create(uint16_t anPort, teSocketType aeType, const char* acHost = nullptr);
    bool Bind();
    bool Listen(int anBacklog);
    // Waits up to anMs for a client and accepts it into apNew (descriptor and peer address).
    bool Accept(HSocket* apNew, int anMs);
    // Connects a stream socket (opened when none is open), blocking with no limit of its own. A
    // text with only digits before its first '.' is taken as dotted, anything else is resolved as a
    // host name first; no host is the any-address. Sets the 2 MiB receive buffer first. A failed
    // attempt closes the descriptor, so the next Connect starts on a fresh socket.
    bool Connect(const char* acHost, uint16_t anPort);
    // As Connect, but gives up after anLimitMs (negative = no limit) or as soon as anCancelFd
    // becomes readable (-1 = none).
    bool Connect(const char* acHost, uint16_t anPort, int anLimitMs, int anCancelFd);
    // anMs <= 0: one blocking receive. Otherwise bytes, 0 closed by the peer, -1 failure, -2 time-out.
    int Recv(void* apBuffer, int anSize, int anMs, int anFlags);
    // One send call; a negative length sends the NUL-terminated text without its NUL.
    int Send(const void* apData, int anLength);
    // Writes until all anLength bytes are out, a failure, or anLimitMs has passed. Answers the
    // bytes written (fewer than anLength on failure or time-out), -1 when nothing could be written.
    int SendAll(const void* apData, int anLength, int anLimitMs);
    int SendTo(const void* apData, int anLength, const HSockAddr& arAddress);
    bool Close();
    // Ends both directions without closing the descriptor: a thread blocked on it wakes up, and
    // the descriptor number cannot be reused under it.
    bool Shutdown();
    // The peer's dotted address, kept in this object (valid until the next call); none when unknown.
    const char* PeerAddress();
    bool SetNoDelay(int anOn);
    bool SetReceiveBuffer(int anBytes);
    bool SetKeepAlive();

    // Index of the first socket whose descriptor is readable, -2 on time-out (anMs negative = no
    // limit), -1 on failure, a missing array or no open descriptor.
    static int Select(int anCount, HSocket* const* apSockets, int anMs);

    uint16_t Port() const { return mPort; }
    const sockaddr_in& Address() const { return mAddress; }

  private:
    bool OpenStream();
    bool ConnectWithin(int anLimitMs, int anCancelFd);

    uint16_t mPort = 0;
    sockaddr_in mAddress;
    char mPeerText[HSockAddr::kTextBytes];
};
