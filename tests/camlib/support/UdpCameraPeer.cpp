// UdpCameraPeer.cpp - the fake camera's socket, thread and reply bytes.
#include "UdpCameraPeer.h"

#include "frame/ByteOrder.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Fixed words that open every reply, written little-endian at offsets 0 and 4 and used as given.
constexpr uint32_t kReplyFirstWord = 0xBEEDACCD;
constexpr uint32_t kReplySecondWord = 0x0CCD0CCD;
// A reply is 24 zeroed bytes with the 16-bit TCP port at 8, the serial number at 16 and the info
// word at 20, so bytes 10 to 15 stay 0.
constexpr size_t kReplyBytes = 24;
constexpr size_t kSecondWordOffset = 4;
constexpr size_t kTcpPortOffset = 8;
constexpr size_t kSerialOffset = 16;
constexpr size_t kInfoOffset = 20;
constexpr size_t kReadBytes = 2048;
constexpr int kFloodPeriodMs = 1;
constexpr int kByteValues = 256;
constexpr int kFirstBlockOctet = 1; // 127.0.x.x is left to tests that use fixed addresses
constexpr int kBlockOctets = 254;

sockaddr_in MakeAddress(const std::string& acAddress, uint16_t anPort)
{
    sockaddr_in lsAddress;
    memset(&lsAddress, 0, sizeof lsAddress);
    lsAddress.sin_family = AF_INET;
    lsAddress.sin_port = htons(anPort);
    inet_pton(AF_INET, acAddress.c_str(), &lsAddress.sin_addr);
    return lsAddress;
}

// No address-reuse option is set, so the bind fails while another socket holds the same address
// and port; the socket is then closed and -1 returned.
int BoundSocket(const std::string& acAddress, uint16_t anPort)
{
    const int lnFd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (lnFd < 0) return -1;
    const sockaddr_in lsAddress = MakeAddress(acAddress, anPort);
    if (bind(lnFd, reinterpret_cast<const sockaddr*>(&lsAddress), sizeof lsAddress) == 0) return lnFd;
    close(lnFd);
    return -1;
}
} // namespace

std::string LoopbackBlockAddress(int anHost)
{
    const int lnPid = static_cast<int>(getpid());
    // Example: pid 70000 gives (70000 / 256) % 254 + 1 = 273 % 254 + 1 = 20 and 70000 % 256 = 112,
    // so 127.20.112.<anHost>; this octet always stays within 1 to 254.
    const int lnFirst = kFirstBlockOctet + (lnPid / kByteValues) % kBlockOctets;
    const int lnSecond = lnPid % kByteValues;
    return "127." + std::to_string(lnFirst) + "." + std::to_string(lnSecond) + "." + std::to_string(anHost);
}

tmBytes DiscoveryReplyBytes(uint16_t anTcpPort, uint32_t anSerialNumber, uint32_t anInfo)
{
    tmBytes lcReply(kReplyBytes, 0);
    PutU32LE(lcReply.data(), 0, kReplyFirstWord);
    PutU32LE(lcReply.data(), kSecondWordOffset, kReplySecondWord);
    PutU16LE(lcReply.data(), kTcpPortOffset, anTcpPort);
    PutU32LE(lcReply.data(), kSerialOffset, anSerialNumber);
    PutU32LE(lcReply.data(), kInfoOffset, anInfo);
    return lcReply;
}

int HoldUdpPort(const std::string& acAddress, uint16_t anPort)
{
    return BoundSocket(acAddress, anPort);
}

tcUdpCameraPeer::tcUdpCameraPeer(const std::string& acAddress, uint16_t anPort)
{
    mFd = BoundSocket(acAddress, anPort);
    sockaddr_in lsBound{};
    socklen_t lnLength = sizeof lsBound;
    // With port 0 the kernel picks the port, so getsockname reads back the one actually bound;
    // mPort stays 0 when the bind failed.
    if (mFd >= 0 && getsockname(mFd, reinterpret_cast<sockaddr*>(&lsBound), &lnLength) == 0)
        mPort = ntohs(lsBound.sin_port);
    // Made even without a socket, since the destructor writes to and closes it in every case; the
    // thread starts only on a bound socket.
    mStopFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (mFd >= 0) mThread = std::thread(&tcUdpCameraPeer::Run, this);
}

tcUdpCameraPeer::~tcUdpCameraPeer()
{
    const uint64_t lnOne = 1;
    (void)!write(mStopFd, &lnOne, sizeof lnOne);
    // Join before close(mFd): the thread polls and sends on that descriptor until the stop write
    // wakes it.
    if (mThread.joinable()) mThread.join();
    if (mFd >= 0) close(mFd);
    close(mStopFd);
}

void tcUdpCameraPeer::SetAnswers(const std::vector<tmBytes>& arAnswers)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mAnswers = arAnswers;
}

void tcUdpCameraPeer::SetFlood(const tmBytes& arDatagram, int anLimitMs)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mFlood = arDatagram;
    mFloodLimitMs = anLimitMs;
}

std::vector<sockaddr_in> tcUdpCameraPeer::Senders() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mSenders;
}

void tcUdpCameraPeer::Run()
{
    using namespace std::chrono;
    bool lbFlooding = false;
    sockaddr_in lsFloodTarget{};
    steady_clock::time_point lnFloodEnd;
    uint8_t lcData[kReadBytes];
    for (;;)
    {
        pollfd lcPoll[2] = {{mStopFd, POLLIN, 0}, {mFd, POLLIN, 0}};
        // While flooding, poll wakes every 1 ms to send the next flood datagram; otherwise it
        // blocks until a datagram or the stop arrives. A failed poll is retried.
        if (poll(lcPoll, 2, lbFlooding ? kFloodPeriodMs : -1) < 0) continue;
        // The stop wins over a pending datagram, which is then left unanswered.
        if (lcPoll[0].revents != 0) return;

        tmBytes lcFlood;
        {
            std::lock_guard<std::mutex> lcGuard(mLock);
            lcFlood = mFlood;
        }
        // Sent on every wake before the deadline, including wakes caused by incoming datagrams;
        // the bytes are re-read each pass, so SetFlood can change them mid-flood.
        if (lbFlooding && steady_clock::now() < lnFloodEnd)
            sendto(mFd, lcFlood.data(), lcFlood.size(), MSG_NOSIGNAL,
                   reinterpret_cast<const sockaddr*>(&lsFloodTarget), sizeof lsFloodTarget);
        if (lcPoll[1].revents == 0) continue;

        sockaddr_in lsSender;
        socklen_t lnLength = sizeof lsSender;
        if (recvfrom(mFd, lcData, sizeof lcData, 0, reinterpret_cast<sockaddr*>(&lsSender), &lnLength) < 0)
            continue;
        std::vector<tmBytes> lcAnswers;
        {
            std::lock_guard<std::mutex> lcGuard(mLock);
            mSenders.push_back(lsSender);
            lcAnswers = mAnswers;
            // Only the first datagram after SetFlood starts a flood, aimed at its sender with the
            // limit read now; lbFlooding is never cleared, so a peer floods at most once.
            if (!lbFlooding && !mFlood.empty())
            {
                lbFlooding = true;
                lsFloodTarget = lsSender;
                lnFloodEnd = steady_clock::now() + milliseconds(mFloodLimitMs);
            }
        }
        // Answers go out in order to this sender only, outside the lock; send errors are ignored.
        for (const tmBytes& lrAnswer : lcAnswers)
            sendto(mFd, lrAnswer.data(), lrAnswer.size(), MSG_NOSIGNAL,
                   reinterpret_cast<const sockaddr*>(&lsSender), sizeof lsSender);
    }
}
