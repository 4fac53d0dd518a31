// EnetDiscovery.cpp - the probe cycles and the collection of replies.
#include "discovery/EnetDiscovery.h"

#include "discovery/DiscoveryLog.h"
#include "discovery/DiscoverySocket.h"
#include "discovery/DiscoveryWire.h"
#include "frame/ByteOrder.h"
#include "logging/Log.h"
#include "sockets/AddressText.h"
#include "sockets/ReadinessWait.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <poll.h>

namespace
{
using tmClock = std::chrono::steady_clock;
using tmSockets = std::vector<std::unique_ptr<tcDiscoverySocket>>;

// The destination of a probe: a target address at the port the cameras listen on.
sockaddr_in ProbeTarget(const in_addr& arAddress, uint16_t anPort)
{
    sockaddr_in lsTarget;
    memset(&lsTarget, 0, sizeof lsTarget);
    lsTarget.sin_family = AF_INET;
    lsTarget.sin_addr = arAddress;
    lsTarget.sin_port = htons(anPort);
    return lsTarget;
}

// Socket i was opened on adapter i, and LocateEnetCameras keeps both lists the same length; the
// loop walks the sockets and reads the adapter with the same index.
void SendProbes(const std::vector<tsDiscoveryAdapter>& arAdapters, uint16_t anPort, tmSockets& arSockets)
{
    // The probe is encoded once, little-endian through PutU32LE, and the same eight bytes go to
    // every target.
    uint8_t lcProbe[kProbeBytes];
    PutU32LE(lcProbe, offsetof(tsDiscoveryProbe, FirstWord), kProbeFirstWord);
    PutU32LE(lcProbe, offsetof(tsDiscoveryProbe, SecondWord), kProbeSecondWord);
    for (size_t lnIndex = 0; lnIndex < arSockets.size(); ++lnIndex)
        for (const in_addr& lrTarget : arAdapters[lnIndex].Targets)
            if (!arSockets[lnIndex]->SendTo(lcProbe, sizeof lcProbe, ProbeTarget(lrTarget, anPort)))
            {
                char lcText[kDottedTextBytes];
                FormatDottedIpv4(lrTarget, lcText, sizeof lcText);
                // A failed send is only logged; the other targets and the cycle's collection go
                // on.
                DiscoveryLog().LogError("%s (to %s)", LastErrorText("Discovery probe").c_str(), lcText);
            }
}

// A whole reply with the right leading words fills the record; anything else is no reply.
bool ReadReply(const uint8_t* apData, int anLength, const sockaddr_in& arSender, tsEnetData& arRecord)
{
    // Shorter datagrams lack fields; longer ones do not fit the receive buffer, a failed receive.
    if (anLength != static_cast<int>(kReplyBytes)) return false;
    if (GetU32LE(apData, offsetof(tsDiscoveryReply, FirstWord)) != kReplyFirstWord ||
        GetU32LE(apData, offsetof(tsDiscoveryReply, SecondWord)) != kReplySecondWord)
        return false;
    // Zeroed first so that fields the reply does not carry read as zero. The record's address is
    // the sender's, which is what Listed compares.
    memset(&arRecord, 0, sizeof arRecord);
    arRecord.address.sin_family = AF_INET;
    arRecord.address.sin_port = arSender.sin_port;
    arRecord.address.sin_addr = arSender.sin_addr;
    // TcpPort arrives in host order from GetU16LE, while address.sin_port keeps the sender's UDP
    // port in network order.
    arRecord.port = GetU16LE(apData, offsetof(tsDiscoveryReply, TcpPort));
    arRecord.serialNumber = GetU32LE(apData, offsetof(tsDiscoveryReply, SerialNumber));
    arRecord.info = GetU32LE(apData, offsetof(tsDiscoveryReply, Info));
    return true;
}

// Duplicates are matched by IPv4 address only, so a camera that answers through two adapters or in
// several cycles keeps its first record.
bool Listed(const tsEnetData* apList, int anCount, const in_addr& arAddress)
{
    return std::any_of(apList, apList + anCount,
                       [&arAddress](const tsEnetData& arRecord)
                       { return arRecord.address.sin_addr.s_addr == arAddress.s_addr; });
}

int MillisUntil(tmClock::time_point anDeadline)
{
    // Rounded up, so 0.4 ms left still gives a 1 ms wait instead of ending the cycle early; once
    // the deadline has passed it is 0.
    const auto lnLeft = std::chrono::ceil<std::chrono::milliseconds>(anDeadline - tmClock::now()).count();
    return lnLeft > 0 ? static_cast<int>(lnLeft) : 0;
}

// One cycle's collection: until the list is full, a wait passes without a reply, or the cycle's
// time is up. Answers the new count.
int Collect(tmSockets& arSockets, tsEnetData* apList, int anCount, int anMax,
            const tsEnetDiscoverySettings& arSettings)
{
    // Entry i belongs to socket i, which lets a ready entry be mapped back to its socket.
    std::vector<pollfd> lcFds;
    for (const auto& lpSocket : arSockets)
        lcFds.push_back(pollfd{lpSocket->Fd(), POLLIN, 0});

    const tmClock::time_point lnDeadline =
        tmClock::now() + std::chrono::milliseconds(arSettings.CycleLimitMs);
    while (anCount < anMax)
    {
        // Each wait is the shorter of WaitMs and the time left. With 500 and a 1500 ms limit, a
        // wait that starts 1300 ms into the cycle lasts at most 200 ms.
        const int lnWaitMs = std::min(arSettings.WaitMs, MillisUntil(lnDeadline));
        if (lnWaitMs <= 0) break;
        // A timeout, meaning no reply within the wait, or a failed wait ends the cycle.
        if (WaitReady(lcFds.data(), lcFds.size(), lnWaitMs) <= 0) break;

        for (size_t lnIndex = 0; lnIndex < lcFds.size() && anCount < anMax; ++lnIndex)
        {
            if (lcFds[lnIndex].revents == 0) continue;
            uint8_t lcData[kReplyBytes];
            sockaddr_in lsSender;
            // The buffer holds exactly one reply. With MSG_TRUNC a longer datagram reports its
            // real length, and ReadReply refuses any length other than 24.
            const int lnLength = arSockets[lnIndex]->Receive(lcData, sizeof lcData, lsSender);
            tsEnetData lsRecord;
            if (!ReadReply(lcData, lnLength, lsSender, lsRecord)) continue;
            if (Listed(apList, anCount, lsRecord.address.sin_addr)) continue;
            // Only one datagram is read per ready socket per wait; any others still queued make
            // the next wait return at once.
            apList[anCount++] = lsRecord;
        }
    }
    return anCount;
}
} // namespace

int LocateEnetCameras(tsEnetData* apList, int anMax, const tsEnetDiscoverySettings& arSettings)
{
    if (arSettings.Adapters.empty()) return 0;
    // Copied so that cutting the list to kMaxDiscoverySockets leaves the caller's settings
    // untouched.
    std::vector<tsDiscoveryAdapter> lcAdapters = arSettings.Adapters;
    if (lcAdapters.size() > kMaxDiscoverySockets)
    {
        DiscoveryLog().LogError("Discovery: %zu adapters, only the first %zu are probed", lcAdapters.size(),
                                kMaxDiscoverySockets);
        lcAdapters.resize(kMaxDiscoverySockets);
    }

    tmSockets lcSockets;
    for (const tsDiscoveryAdapter& lrAdapter : lcAdapters)
    {
        lcSockets.push_back(std::make_unique<tcDiscoverySocket>());
        // Returning here destroys lcSockets, whose destructors close every socket opened so far;
        // nothing has been sent and apList is unwritten.
        if (!lcSockets.back()->Open(lrAdapter.Address, arSettings.Port)) return VXRC_FAILED; // all close here
    }

    int lnCount = 0;
    for (int lnCycle = 0; lnCycle < arSettings.Cycles; ++lnCycle)
    {
        SendProbes(lcAdapters, arSettings.Port, lcSockets);
        // The count carries across cycles, so later cycles add only cameras not yet listed and
        // stop taking replies once anMax records are held.
        lnCount = Collect(lcSockets, apList, lnCount, anMax, arSettings);
    }
    DiscoveryLog().logDebug(1, "Discovery: %d camera(s) found", lnCount);
    return lnCount;
}
