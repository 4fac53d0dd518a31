// SimDiscoveryResponder.h - a simulated camera's answer to discovery probes: a UDP socket on the
// camera's address that answers every probe with the camera's reply record, built at the time of
// the probe from the camera's network record (its TCP port) and hardware record (its serial
// number). Anything that is not a probe gets no answer. One thread serves the socket.
#pragma once

#include "SimCamera.h"
#include "discovery/DiscoveryWire.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

constexpr uint16_t kSimDiscoveryPort = kDiscoveryPort;
constexpr uint32_t kSimProbeFirstWord = kProbeFirstWord;
constexpr uint32_t kSimProbeSecondWord = kProbeSecondWord;
constexpr size_t kSimProbeBytes = kProbeBytes;
constexpr size_t kSimDiscoveryReplyBytes = kReplyBytes;
constexpr size_t kSimReplyTcpPortOffset = 8;
constexpr size_t kSimReplySerialOffset = 16;
constexpr size_t kSimReplyInfoOffset = 20;

class tcSimDiscoveryResponder
{
public:
    // Binds acAddress:anPort (a dotted IPv4 address; 0: an ephemeral port; no address sharing, so
    // a port in use fails) and starts answering. Throws std::runtime_error when the socket cannot be had.
    tcSimDiscoveryResponder(tcSimCamera& arCamera, const std::string& acAddress,
                            uint16_t anPort = kSimDiscoveryPort);
    // Stops and joins the thread and closes the socket.
    ~tcSimDiscoveryResponder();
    tcSimDiscoveryResponder(const tcSimDiscoveryResponder&) = delete;
    tcSimDiscoveryResponder& operator=(const tcSimDiscoveryResponder&) = delete;

    const std::string& Address() const { return mcAddress; }
    uint16_t Port() const { return mnPort; }
    // The reply's last word, which the library carries unchanged; 0 unless set.
    void SetInfoWord(uint32_t anInfo) { mnInfo = anInfo; }
    // Probes answered so far.
    uint64_t ProbesAnswered() const { return mnAnswered; }

private:
    void Run();
    void Answer(const uint8_t* apData, size_t anBytes, const void* apSender, unsigned anSenderBytes);

    tcSimCamera& mCamera;
    const std::string mcAddress;
    uint16_t mnPort = 0;
    int mnFd = -1;
    int mnStopFd = -1; // eventfd, signalled once at destruction
    std::atomic<uint32_t> mnInfo{0};
    std::atomic<uint64_t> mnAnswered{0};
    std::thread mThread; // last: starts once everything above exists
};

// The 24-byte reply the camera answers a probe with, from its state.
std::vector<uint8_t> SimDiscoveryReply(const tsSimState& arState, uint32_t anInfo);

// Makes the camera's network record name where it is served: its IPv4 address and TCP port.
// False when the address is no dotted IPv4 address.
bool SetSimNetworkEndpoint(tcSimCamera& arCamera, const std::string& acAddress, uint16_t anTcpPort);
