// SimDiscoveryResponder.cpp - the responder's socket and thread, and the reply record.
#include "SimDiscoveryResponder.h"

#include "SimBlockLayout.h"
#include "frame/ByteOrder.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Answers UDP discovery probes for one simulated camera. The constructor binds a nonblocking
// datagram socket, reads back the port actually bound, creates an eventfd for stopping, and only
// then starts Run's thread. Run polls both descriptors, returns once the eventfd is signalled, and
// passes every datagram to Answer, which replies only to probes, with a record built from the
// camera's state at that moment. The destructor signals, joins and then closes, so the thread is
// never left polling a closed descriptor.
constexpr size_t kSimProbeSecondWordOffset = 4;
constexpr size_t kReadBytes = 2048; // any datagram fits; only probes are answered

// Indexes into Run's pollfd array; the stop slot is checked first, so a stop wins over a waiting
// datagram.
enum teResponderSlot
{
    kResponderStopSlot,
    kResponderSocketSlot,
    kResponderPollSlots
};

bool MakeAddress(const std::string& acAddress, uint16_t anPort, sockaddr_in& arAddress)
{
    std::memset(&arAddress, 0, sizeof arAddress);
    arAddress.sin_family = AF_INET;
    arAddress.sin_port = htons(anPort);
    return inet_pton(AF_INET, acAddress.c_str(), &arAddress.sin_addr) == 1;
}

// strerror is read before close, which can change errno.
[[noreturn]] void Fail(const std::string& acWhat, int anFd)
{
    const std::string lcReason = std::strerror(errno);
    if (anFd >= 0) close(anFd);
    throw std::runtime_error(acWhat + ": " + lcReason);
}
} // namespace

std::vector<uint8_t> SimDiscoveryReply(const tsSimState& arState, uint32_t anInfo)
{
    std::vector<uint8_t> lcReply(kSimDiscoveryReplyBytes, 0);
    // The reply starts with the probe's two words in swapped order, the second word first.
    PutU32LE(lcReply.data(), 0, kSimProbeSecondWord);
    PutU32LE(lcReply.data(), kSimProbeSecondWordOffset, kSimProbeFirstWord);
    PutU16LE(lcReply.data(), kSimReplyTcpPortOffset, GetU16LE(arState.Network.data(), SimBlock::kNetPortOffset));
    // The 16-bit serial number is widened into a 32-bit field of the reply.
    PutU32LE(lcReply.data(), kSimReplySerialOffset, GetU16LE(arState.Hardware.data(), kSimHwSerialOffset));
    PutU32LE(lcReply.data(), kSimReplyInfoOffset, anInfo);
    return lcReply;
}

bool SetSimNetworkEndpoint(tcSimCamera& arCamera, const std::string& acAddress, uint16_t anTcpPort)
{
    in_addr lsAddress;
    if (inet_pton(AF_INET, acAddress.c_str(), &lsAddress) != 1) return false;
    arCamera.UpdateState(
        [&](tsSimState& arState)
        {
            PutU16LE(arState.Network.data(), SimBlock::kNetPortOffset, anTcpPort);
            // The address is copied as inet_pton produced it, in network byte order, while the
            // port is stored little-endian.
            std::memcpy(arState.Network.data() + SimBlock::kNetAddressOffset, &lsAddress, sizeof lsAddress);
        });
    return true;
}

tcSimDiscoveryResponder::tcSimDiscoveryResponder(tcSimCamera& arCamera, const std::string& acAddress,
                                                 uint16_t anPort)
    : mCamera(arCamera), mcAddress(acAddress)
{
    sockaddr_in lsAddress;
    if (!MakeAddress(acAddress, anPort, lsAddress))
        throw std::runtime_error("discovery: \"" + acAddress + "\" is not an IPv4 address");
    const std::string lcWhere = "discovery on " + acAddress + ":" + std::to_string(anPort);
    mnFd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (mnFd < 0) Fail(lcWhere, -1);
    // Fail closes mnFd before it throws; a constructor that throws runs no destructor, so this is
    // the only close.
    if (bind(mnFd, reinterpret_cast<const sockaddr*>(&lsAddress), sizeof lsAddress) != 0) Fail(lcWhere, mnFd);
    socklen_t lnLength = sizeof lsAddress;
    // With anPort 0 the system picks the port, and getsockname reads it back for Port().
    if (getsockname(mnFd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength) != 0) Fail(lcWhere, mnFd);
    mnPort = ntohs(lsAddress.sin_port);
    mnStopFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (mnStopFd < 0) Fail("eventfd", mnFd);
    // Started last, so Run only sees descriptors that already exist.
    mThread = std::thread(&tcSimDiscoveryResponder::Run, this);
}

tcSimDiscoveryResponder::~tcSimDiscoveryResponder()
{
    // Writing 1 makes the eventfd readable, which is what makes Run return.
    const uint64_t lnOne = 1;
    (void)!write(mnStopFd, &lnOne, sizeof lnOne);
    mThread.join();
    close(mnFd);
    close(mnStopFd);
}

void tcSimDiscoveryResponder::Run()
{
    uint8_t lcData[kReadBytes];
    for (;;)
    {
        pollfd lcPoll[kResponderPollSlots] = {{mnStopFd, POLLIN, 0}, {mnFd, POLLIN, 0}};
        // A timeout of -1 waits without limit; an error such as an interrupted call just polls
        // again.
        if (poll(lcPoll, kResponderPollSlots, -1) < 0) continue; // interrupted
        if (lcPoll[kResponderStopSlot].revents != 0) return;
        // Nothing readable on the socket; poll again.
        if (lcPoll[kResponderSocketSlot].revents == 0) continue;
        sockaddr_in lsSender;
        socklen_t lnSenderBytes = sizeof lsSender;
        const ssize_t lnBytes =
            recvfrom(mnFd, lcData, sizeof lcData, 0, reinterpret_cast<sockaddr*>(&lsSender), &lnSenderBytes);
        // Errors and empty datagrams are dropped; the socket is nonblocking, so a failed read
        // cannot stall the loop.
        if (lnBytes > 0) Answer(lcData, static_cast<size_t>(lnBytes), &lsSender, lnSenderBytes);
    }
}

void tcSimDiscoveryResponder::Answer(const uint8_t* apData, size_t anBytes, const void* apSender,
                                     unsigned anSenderBytes)
{
    // Too-short datagrams are refused before their words are read; longer ones that start with the
    // probe words are still answered.
    if (anBytes < kSimProbeBytes || GetU32LE(apData, 0) != kSimProbeFirstWord ||
        GetU32LE(apData, kSimProbeSecondWordOffset) != kSimProbeSecondWord)
        return;
    const std::vector<uint8_t> lcReply = SimDiscoveryReply(mCamera.State(), mnInfo);
    // Counted before the reply goes out: whoever has the reply also sees it counted.
    ++mnAnswered;
    // A failed send is not reported, and the probe has already been counted.
    sendto(mnFd, lcReply.data(), lcReply.size(), MSG_NOSIGNAL, static_cast<const sockaddr*>(apSender),
           anSenderBytes);
}
