// DbgdClient.cpp - command client and datagram catcher over plain sockets.
#include "DbgdClient.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr size_t kReplyChunkBytes = 64 * 1024;
constexpr size_t kDatagramBytes = 2048;
constexpr std::chrono::milliseconds kPollStep(2);

sockaddr_in Loopback(uint16_t anPort)
{
    sockaddr_in lsAddress{};
    lsAddress.sin_family = AF_INET;
    lsAddress.sin_port = htons(anPort);
    lsAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return lsAddress;
}

// Clamps to 0, because a negative poll timeout would wait forever; once past the deadline, poll
// only checks once.
int MillisLeft(std::chrono::steady_clock::time_point anDeadline)
{
    const auto lnLeft =
        std::chrono::duration_cast<std::chrono::milliseconds>(anDeadline - std::chrono::steady_clock::now())
            .count();
    return lnLeft > 0 ? static_cast<int>(lnLeft) : 0;
}
} // namespace

int ConnectDbgd(uint16_t anPort)
{
    const int lnFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (lnFd < 0) return -1;
    const sockaddr_in lsAddress = Loopback(anPort);
    if (connect(lnFd, reinterpret_cast<const sockaddr*>(&lsAddress), sizeof lsAddress) != 0)
    {
        close(lnFd);
        return -1;
    }
    return lnFd;
}

// Reads until the peer closes, recv fails or the deadline passes. Only the first two set Closed,
// so a timeout leaves it false, with whatever text arrived so far.
tsDbgdReply ReadUntilClosed(int anFd, int anLimitMs)
{
    tsDbgdReply lsReply;
    // A negative descriptor, as ConnectDbgd returns on failure, gives Connected false and skips
    // the read loop.
    lsReply.Connected = anFd >= 0;
    const auto lnDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(anLimitMs);
    std::string lcChunk(kReplyChunkBytes, '\0');
    while (anFd >= 0)
    {
        pollfd lsFd{anFd, POLLIN, 0};
        if (poll(&lsFd, 1, MillisLeft(lnDeadline)) <= 0) break;
        const ssize_t lnCount = recv(anFd, lcChunk.data(), lcChunk.size(), 0);
        if (lnCount <= 0)
        {
            lsReply.Closed = true;
            break;
        }
        lsReply.Text.append(lcChunk.data(), static_cast<size_t>(lnCount));
    }
    return lsReply;
}

tsDbgdReply SendDbgdCommand(uint16_t anPort, const std::string& acBytes, int anLimitMs)
{
    const int lnFd = ConnectDbgd(anPort);
    if (lnFd < 0) return tsDbgdReply{};
    // An empty command sends nothing and just collects what the server says on connect.
    // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE.
    if (!acBytes.empty() && send(lnFd, acBytes.data(), acBytes.size(), MSG_NOSIGNAL) < 0)
    {
        close(lnFd);
        return tsDbgdReply{true, false, ""};
    }
    tsDbgdReply lsReply = ReadUntilClosed(lnFd, anLimitMs);
    close(lnFd);
    return lsReply;
}

// SO_LINGER with a zero timeout makes close discard unsent data and reset the connection instead
// of closing it normally.
void ResetConnection(int anFd)
{
    const linger lsLinger{1, 0};
    setsockopt(anFd, SOL_SOCKET, SO_LINGER, &lsLinger, sizeof lsLinger);
    close(anFd);
}

// Binding port 0 lets the system pick a free loopback port; getsockname then reads which one was
// picked.
tcUdpCatcher::tcUdpCatcher()
{
    mFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in lsAddress = Loopback(0);
    socklen_t lnLength = sizeof lsAddress;
    if (mFd < 0 || bind(mFd, reinterpret_cast<const sockaddr*>(&lsAddress), sizeof lsAddress) != 0 ||
        getsockname(mFd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength) != 0)
        return;
    mPort = ntohs(lsAddress.sin_port);
}

// Adopts the given descriptor; the destructor closes it.
tcUdpCatcher::tcUdpCatcher(int anFd) : mFd(anFd)
{
    sockaddr_in lsAddress{};
    socklen_t lnLength = sizeof lsAddress;
    if (mFd >= 0 && getsockname(mFd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength) == 0)
        mPort = ntohs(lsAddress.sin_port);
}

tcUdpCatcher::~tcUdpCatcher()
{
    if (mFd >= 0) close(mFd);
}

bool tcUdpCatcher::Receive(std::string& arBytes, int anLimitMs)
{
    pollfd lsFd{mFd, POLLIN, 0};
    if (mFd < 0 || poll(&lsFd, 1, anLimitMs) <= 0) return false;
    char lcBuffer[kDatagramBytes];
    // A datagram longer than kDatagramBytes is cut to that length.
    const ssize_t lnCount = recv(mFd, lcBuffer, sizeof lcBuffer, 0);
    if (lnCount < 0) return false;
    arBytes.assign(lcBuffer, static_cast<size_t>(lnCount));
    return true;
}

// All receives share one deadline; datagrams that do not contain acText are read and discarded.
bool tcUdpCatcher::ReceiveContaining(const std::string& acText, int anLimitMs)
{
    const auto lnDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(anLimitMs);
    std::string lcBytes;
    while (Receive(lcBytes, MillisLeft(lnDeadline)))
        if (lcBytes.find(acText) != std::string::npos) return true;
    return false;
}
