// Socket.cpp - the blocking IPv4 socket over POSIX sockets. Sends never raise SIGPIPE.
#include "sockets/Socket.h"

#include "logging/Log.h"
#include "sockets/AddressText.h"
#include "sockets/ReadinessWait.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int SystemType(teSocketType aeType)
{
    // Any type other than Stream maps to a datagram socket.
    return aeType == teSocketType::Stream ? SOCK_STREAM : SOCK_DGRAM;
}

bool SetIntOption(int anFd, int anLevel, int anOption, int anValue)
{
    // True only when setsockopt succeeds; callers that ignore the result carry on without the
    // option.
    return setsockopt(anFd, anLevel, anOption, &anValue, sizeof anValue) == 0;
}

// Milliseconds left until the deadline, never below 0.
int MillisLeft(std::chrono::steady_clock::time_point anDeadline)
{
    // Truncated to whole milliseconds, so 0.9 ms left gives 0 and the next poll returns at once.
    const auto lnLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(anDeadline - std::chrono::steady_clock::now())
            .count();
    return lnLeft > 0 ? static_cast<int>(lnLeft) : 0;
}

// Waits for readability of one descriptor: 1 ready, -2 time-out, -1 failure.
int WaitReadable(int anFd, int anMs)
{
    // A negative anMs reaches WaitReady as no limit.
    pollfd lsFd{anFd, POLLIN, 0};
    const int lnReady = WaitReady(&lsFd, 1, anMs);
    if (lnReady == 0) return HSocket::kResultTimeout;
    return lnReady < 0 ? HSocket::kResultFailed : 1;
}
} // namespace

HSocket::HSocket()
{
    // The address is the IPv4 any-address on port 0 until Create, Connect or Accept fills it.
    memset(&mAddress, 0, sizeof mAddress);
    mAddress.sin_family = AF_INET;
    mPeerText[0] = '\0';
}

HSocket::~HSocket()
{
    // Releases the descriptor, so the object owns it for its whole life.
    Close();
}

bool HSocket::Create(uint16_t anPort, teSocketType aeType, const char* acHost)
{
    // Any open descriptor is closed first, so Create on a used object starts from a fresh socket.
    Close();
    mFd = socket(AF_INET, SystemType(aeType) | SOCK_CLOEXEC, 0);
    if (mFd < 0) return false;
    // Address reuse lets a fixed port or a listening stream be bound again straight after an
    // earlier socket on it closed; without the option the socket is still usable.
    if (anPort != 0 || aeType == teSocketType::Stream) SetIntOption(mFd, SOL_SOCKET, SO_REUSEADDR, 1);

    mPort = anPort;
    memset(&mAddress, 0, sizeof mAddress);
    mAddress.sin_family = AF_INET;
    mAddress.sin_port = htons(anPort);
    const bool lbHostGiven = acHost != nullptr;
    if (lbHostGiven && acHost[0] != '\0')
    {
        // Only a non-empty host is parsed; a text that is not dotted is not resolved here and
        // gives INADDR_NONE.
        if (!ParseDottedIpv4(acHost, mAddress.sin_addr)) mAddress.sin_addr.s_addr = INADDR_NONE;
    }
    else
    {
        mAddress.sin_addr.s_addr = htonl(INADDR_ANY);
    }

    // Example: Create(0, Stream) stays unbound for Connect; Create(0, Datagram) binds port 0,
    // where the system picks a port while mPort stays 0; an empty host still counts as given and
    // binds the any-address.
    if (anPort != 0 || aeType == teSocketType::Datagram || lbHostGiven)
    {
        printf("Binding to %s : %d\n", lbHostGiven ? acHost : "", anPort);
        return Bind();
    }
    return true;
}

bool HSocket::Bind()
{
    // Bind relies on the descriptor and address that Create set up; before Create the descriptor
    // is -1 and bind fails.
    printf("Bind: %d\n", mPort);
    if (bind(mFd, reinterpret_cast<const sockaddr*>(&mAddress), sizeof mAddress) != 0)
    {
        fprintf(stderr, "%s\n", LastErrorText("Bind").c_str());
        return false;
    }
    printf("Bind successful\n");
    return true;
}

bool HSocket::Listen(int anBacklog)
{
    // False with no descriptor; it expects a Create that bound the port.
    return mFd >= 0 && listen(mFd, anBacklog) == 0;
}

bool HSocket::Accept(HSocket* apNew, int anMs)
{
    if (apNew == nullptr) return false;
    HSocket* lpSelf = this;
    // Waits on this socket alone: Select answers 0 when it is readable, and its -2 time-out or -1
    // failure makes Accept answer false.
    if (Select(1, &lpSelf, anMs) != 0) return false;

    sockaddr_in lsPeer;
    socklen_t lnLength = sizeof lsPeer;
    int lnFd;
    do
    {
        // The length is reset on each retry because accept4 overwrites it.
        lnLength = sizeof lsPeer;
        lnFd = accept4(mFd, reinterpret_cast<sockaddr*>(&lsPeer), &lnLength, SOCK_CLOEXEC);
    } while (lnFd < 0 && errno == EINTR);
    if (lnFd < 0) return false;

    // Any connection apNew still held is closed before it takes the new descriptor; its mPort is
    // left as it was.
    apNew->Close();
    apNew->mFd = lnFd;
    apNew->mAddress = lsPeer;
    // Set on the listener too, for connections that are accepted after this one.
    SetKeepAlive();
    // Linux does not hand the option from a listening socket to connections already waiting,
    // so the accepted connection gets it directly.
    apNew->SetKeepAlive();
    return true;
}

bool HSocket::OpenStream()
{
    // Only reached when no descriptor is open, so no descriptor is lost.
    mFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return mFd >= 0;
}

bool HSocket::Connect(const char* acHost, uint16_t anPort)
{
    // kNoLimit and -1 mean no time limit and no cancel descriptor.
    return Connect(acHost, anPort, kNoLimit, -1);
}

bool HSocket::Connect(const char* acHost, uint16_t anPort, int anLimitMs, int anCancelFd)
{
    // A descriptor that is already open, for example from Create, is reused for the connection.
    if (mFd < 0 && !OpenStream()) return false;

    memset(&mAddress, 0, sizeof mAddress);
    mAddress.sin_family = AF_INET;
    mAddress.sin_port = htons(anPort);
    if (acHost == nullptr)
        mAddress.sin_addr.s_addr = htonl(INADDR_ANY);
    else if (HasNumericLead(acHost) || !ResolveIpv4Name(acHost, mAddress.sin_addr))
    {
        if (!ParseDottedIpv4(acHost, mAddress.sin_addr)) mAddress.sin_addr.s_addr = INADDR_NONE;
    }

    // Set before connecting so the size applies from the handshake on.
    SetReceiveBuffer(kConnectReceiveBufferBytes);
    bool lbConnected;
    if (mAddress.sin_addr.s_addr == htonl(INADDR_NONE))
    {
        // An unusable address (or the broadcast address): no stream can reach it.
        errno = EADDRNOTAVAIL;
        lbConnected = false;
    }
    else
    {
        lbConnected = ConnectWithin(anLimitMs, anCancelFd);
    }

    // A socket whose connect failed is in no defined state: the next attempt gets a fresh one.
    // An already connected socket is left as it is.
    if (!lbConnected && errno != EISCONN)
    {
        // errno is saved across Close, which may change it, so the caller still sees why the
        // connect failed.
        const int lnError = errno;
        Close();
        errno = lnError;
    }
    return lbConnected;
}

// A non-blocking connect and a readiness wait, so a limit and a cancel descriptor can end it;
// the socket is blocking again once connected.
bool HSocket::ConnectWithin(int anLimitMs, int anCancelFd)
{
    // The original flags are kept so they can be restored exactly after the wait.
    const int lnFlags = fcntl(mFd, F_GETFL);
    if (lnFlags < 0 || fcntl(mFd, F_SETFL, lnFlags | O_NONBLOCK) != 0) return false;

    bool lbConnected = false;
    int lnError = 0;
    // A connect that completes at once needs no wait; EINTR is handled like EINPROGRESS because an
    // interrupted connect carries on in the background.
    if (connect(mFd, reinterpret_cast<const sockaddr*>(&mAddress), sizeof mAddress) == 0)
        lbConnected = true;
    else if (errno != EINPROGRESS && errno != EINTR)
        lnError = errno;
    else
    {
        // The cancel entry is polled only when a cancel descriptor is given, since the count is
        // then 2.
        pollfd lsFds[2] = {{mFd, POLLOUT, 0}, {anCancelFd, POLLIN, 0}};
        const int lnReady = WaitReady(lsFds, anCancelFd >= 0 ? 2 : 1, anLimitMs);
        // The cancel check comes after readiness, so when the connection and the cancel descriptor
        // are ready in the same wait, the cancel wins.
        if (lnReady < 0)
            lnError = errno;
        else if (lnReady == 0)
            lnError = ETIMEDOUT;
        else if (anCancelFd >= 0 && lsFds[1].revents != 0)
            lnError = ECANCELED;
        else
        {
            // Writability only says the attempt ended; SO_ERROR says whether it succeeded, 0
            // meaning connected.
            socklen_t lnLength = sizeof lnError;
            if (getsockopt(mFd, SOL_SOCKET, SO_ERROR, &lnError, &lnLength) != 0) lnError = errno;
            lbConnected = lnError == 0;
        }
    }
    // Flags are restored on every path; if that fails, a success turns into a failure because the
    // socket would stay non-blocking.
    if (fcntl(mFd, F_SETFL, lnFlags) != 0 && lbConnected)
    {
        lnError = errno;
        lbConnected = false;
    }
    // errno is 0 after a success and holds the reason after a failure; Connect reads it to decide
    // whether to close.
    errno = lnError;
    return lbConnected;
}

int HSocket::Recv(void* apBuffer, int anSize, int anMs, int anFlags)
{
    // With no descriptor the answer is -1 without a system call.
    if (mFd < 0) return kResultFailed;
    // A negative size is treated as 0.
    const size_t lnSize = anSize < 0 ? 0 : static_cast<size_t>(anSize);
    if (anMs > 0)
    {
        // Data already waiting is taken without a readiness wait: a streaming camera keeps the
        // socket busy, and the wait would double the system calls per read.
        const ssize_t lnReady = recv(mFd, apBuffer, lnSize, anFlags | MSG_DONTWAIT);
        // 0 here means the peer closed the stream, not that nothing was waiting; nothing waiting
        // shows as EAGAIN.
        if (lnReady >= 0) return static_cast<int>(lnReady);
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return kResultFailed;
        const int lnWait = WaitReadable(mFd, anMs);
        // A time-out (-2) or failure (-1) is handed on as it is; on 1 the blocking receive below
        // reads the data.
        if (lnWait != 1) return lnWait;
    }
    // Reached directly when anMs <= 0: one receive that blocks until data, end of stream or
    // failure.
    return static_cast<int>(recv(mFd, apBuffer, lnSize, anFlags));
}

int HSocket::Send(const void* apData, int anLength)
{
    if (apData == nullptr) return kResultFailed;
    // Example: Send("PING", -1) sends 4 bytes.
    const size_t lnLength =
        anLength < 0 ? strlen(static_cast<const char*>(apData)) : static_cast<size_t>(anLength);
    // One send call may write fewer bytes than asked; SendAll loops when everything must go out.
    return static_cast<int>(send(mFd, apData, lnLength, MSG_NOSIGNAL));
}

int HSocket::SendAll(const void* apData, int anLength, int anLimitMs)
{
    if (apData == nullptr || anLength < 0 || mFd < 0) return kResultFailed;
    // A limit of 0 or less puts the deadline at or before now, so a full send buffer ends the loop
    // at once.
    const auto lnDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(anLimitMs);
    const uint8_t* lpNext = static_cast<const uint8_t*>(apData);
    int lnSent = 0;
    while (lnSent < anLength)
    {
        const ssize_t lnCount =
            send(mFd, lpNext + lnSent, static_cast<size_t>(anLength - lnSent), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (lnCount > 0)
        {
            lnSent += static_cast<int>(lnCount);
            continue;
        }
        // A signal before any byte was written just retries.
        if (lnCount < 0 && errno == EINTR) continue;
        if (lnCount < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        {
            // The send buffer is full: wait for room, but not past the limit.
            pollfd lsFd{mFd, POLLOUT, 0};
            const int lnReady = WaitReady(&lsFd, 1, MillisLeft(lnDeadline));
            if (lnReady > 0) continue;
            // A failed poll keeps its own errno, and any other send failure breaks with the errno
            // send left.
            if (lnReady == 0) errno = ETIMEDOUT;
        }
        break;
    }
    // Example: 1000 bytes with 600 written before the limit answer 600 with errno ETIMEDOUT;
    // nothing written answers -1; a zero length answers 0.
    return lnSent == 0 && anLength > 0 ? kResultFailed : lnSent;
}

int HSocket::SendTo(const void* apData, int anLength, const HSockAddr& arAddress)
{
    // A negative length is refused rather than converted.
    if (apData == nullptr || anLength < 0) return kResultFailed;
    // Each call sends one datagram to the given address; with no descriptor sendto itself reports
    // the failure.
    return static_cast<int>(sendto(mFd, apData, static_cast<size_t>(anLength), MSG_NOSIGNAL,
                                   arAddress.Address(), arAddress.Length()));
}

int HSocket::RecvFromTimed(void* apBuffer, int anSize, HSockAddr* apAddress, int anMs)
{
    if (mFd < 0) return kResultFailed;
    if (anMs > 0)
    {
        // A positive anMs waits for a datagram first; otherwise the receive blocks until one
        // arrives.
        const int lnWait = WaitReadable(mFd, anMs);
        if (lnWait != 1) return lnWait;
    }
    return RecvFromFlags(apBuffer, anSize, 0, apAddress);
}

int HSocket::ReservedIo(void* /*apBuffer*/, int /*anSize*/, int /*anFlags*/, HSockAddr* /*apAddress*/)
{
    // Always -1 here; the method is virtual, so a subclass may give it a meaning.
    return kResultFailed;
}

int HSocket::RecvFromFlags(void* apBuffer, int anSize, int anFlags, HSockAddr* apAddress)
{
    // A negative size is treated as 0.
    const size_t lnSize = anSize < 0 ? 0 : static_cast<size_t>(anSize);
    if (apAddress == nullptr)
        return static_cast<int>(recvfrom(mFd, apBuffer, lnSize, anFlags, nullptr, nullptr));
    // The sender length starts at the full IPv4 size and is written back only when a datagram
    // arrived, so a failed call leaves the record's length untouched.
    socklen_t lnLength = sizeof(sockaddr_in);
    const int lnCount =
        static_cast<int>(recvfrom(mFd, apBuffer, lnSize, anFlags, apAddress->Address(), &lnLength));
    if (lnCount >= 0) apAddress->LengthRef() = static_cast<int>(lnLength);
    return lnCount;
}

int HSocket::ReservedIoNoFlags(void* apBuffer, int anSize, HSockAddr* apAddress)
{
    // Goes through the virtual ReservedIo, so an override is reached from here too.
    return ReservedIo(apBuffer, anSize, 0, apAddress);
}

int HSocket::RecvFrom(void* apBuffer, int anSize, HSockAddr* apAddress)
{
    // RecvFromFlags with no flags; there is no time-out, so it blocks until a datagram arrives.
    return RecvFromFlags(apBuffer, anSize, 0, apAddress);
}

bool HSocket::Close()
{
    // Closing twice is harmless: with no descriptor it answers true.
    if (mFd < 0) return true;
    const bool lbClosed = close(mFd) == 0;
    // The number is dropped even when close reports an error, so a later Close never closes a
    // descriptor number that has since been reused.
    mFd = kNoFd;
    return lbClosed;
}

bool HSocket::Shutdown()
{
    return mFd >= 0 && shutdown(mFd, SHUT_RDWR) == 0;
}

const char* HSocket::PeerAddress()
{
    sockaddr_in lsPeer;
    socklen_t lnLength = sizeof lsPeer;
    // Only IPv4 peers are formatted; an unconnected socket, a closed one or another family answers
    // nullptr.
    if (mFd < 0 || getpeername(mFd, reinterpret_cast<sockaddr*>(&lsPeer), &lnLength) != 0 ||
        lsPeer.sin_family != AF_INET)
        return nullptr;
    // The 32-byte buffer is larger than the longest dotted text, so the address is never
    // truncated.
    FormatDottedIpv4(lsPeer.sin_addr, mPeerText, sizeof mPeerText);
    return mPeerText;
}

bool HSocket::SetNoDelay(int anOn)
{
    // A nonzero anOn turns off Nagle's algorithm so small writes go out at once; false with no
    // descriptor.
    return mFd >= 0 && SetIntOption(mFd, IPPROTO_TCP, TCP_NODELAY, anOn);
}

bool HSocket::SetReceiveBuffer(int anBytes)
{
    // False with no descriptor or when the option is refused.
    return mFd >= 0 && SetIntOption(mFd, SOL_SOCKET, SO_RCVBUF, anBytes);
}

bool HSocket::SetKeepAlive()
{
    // Keep-alive probes let an idle connection to a vanished peer end in an error instead of
    // waiting forever.
    return mFd >= 0 && SetIntOption(mFd, SOL_SOCKET, SO_KEEPALIVE, 1);
}

int HSocket::Select(int anCount, HSocket* const* apSockets, int anMs)
{
    // A missing array or a count of 0 or less answers -1 without polling.
    if (apSockets == nullptr || anCount <= 0) return kResultFailed;
    pollfd lsFds[kMaxSelectSockets];
    nfds_t lnFds = 0;
    // Null and closed entries are skipped and a descriptor shared by several entries is polled
    // once; at most kMaxSelectSockets descriptors are polled, so entries beyond that are not
    // watched.
    for (int lnIndex = 0; lnIndex < anCount && lnFds < kMaxSelectSockets; ++lnIndex)
    {
        const int lnFd = apSockets[lnIndex] != nullptr ? apSockets[lnIndex]->mFd : kNoFd;
        if (lnFd < 0) continue;
        bool lbListed = false;
        for (nfds_t lnSlot = 0; lnSlot < lnFds && !lbListed; ++lnSlot)
            lbListed = lsFds[lnSlot].fd == lnFd;
        if (!lbListed) lsFds[lnFds++] = pollfd{lnFd, POLLIN, 0};
    }
    if (lnFds == 0) return kResultFailed;

    // Any negative anMs becomes kNoLimit.
    const int lnReady = WaitReady(lsFds, lnFds, anMs < 0 ? kNoLimit : anMs);
    if (lnReady == 0) return kResultTimeout;
    if (lnReady < 0) return kResultFailed;
    // POLLNVAL means a polled descriptor is not open, which makes the whole call fail even when
    // another is ready.
    for (nfds_t lnSlot = 0; lnSlot < lnFds; ++lnSlot)
        if (lsFds[lnSlot].revents & POLLNVAL) return kResultFailed;
    // Any event counts, including an error or hang-up, so the next read may report end or failure.
    // Example: entries {A on fd 5, null, B on fd 5} poll fd 5 once and, when ready, answer 0, the
    // lowest index.
    for (int lnIndex = 0; lnIndex < anCount; ++lnIndex)
    {
        const int lnFd = apSockets[lnIndex] != nullptr ? apSockets[lnIndex]->mFd : kNoFd;
        for (nfds_t lnSlot = 0; lnFd >= 0 && lnSlot < lnFds; ++lnSlot)
            if (lsFds[lnSlot].fd == lnFd && lsFds[lnSlot].revents != 0) return lnIndex;
    }
    return kResultFailed;
}
