// DiscoveryWire.h - the datagrams of Ethernet camera discovery: the probe the library sends and
// the reply a camera answers with. Every word is little-endian on the wire.
#pragma once

#include <cstddef>
#include <cstdint>

// Cameras listen for probes on this port, and the library's sockets bind to it (or the ports after it).
constexpr uint16_t kDiscoveryPort = 52112;

constexpr uint32_t kProbeFirstWord = 0x0CCD0CCD;
constexpr uint32_t kProbeSecondWord = 0xBEEDACCD;
// A reply begins with the probe's two words swapped.
constexpr uint32_t kReplyFirstWord = kProbeSecondWord;
constexpr uint32_t kReplySecondWord = kProbeFirstWord;

struct tsDiscoveryProbe
{
    uint32_t FirstWord;
    uint32_t SecondWord;
};

struct tsDiscoveryReply
{
    uint32_t FirstWord;
    uint32_t SecondWord;
    uint16_t TcpPort; // the camera's command connection
    uint8_t Unused[6];
    uint32_t SerialNumber;
    uint32_t Info; // carried unchanged
};

static_assert(sizeof(tsDiscoveryProbe) == 8, "a probe is 8 bytes");
static_assert(offsetof(tsDiscoveryProbe, SecondWord) == 4, "tsDiscoveryProbe.SecondWord");
static_assert(sizeof(tsDiscoveryReply) == 24, "a reply is 24 bytes");
static_assert(offsetof(tsDiscoveryReply, SecondWord) == 4, "tsDiscoveryReply.SecondWord");
static_assert(offsetof(tsDiscoveryReply, TcpPort) == 8, "tsDiscoveryReply.TcpPort");
static_assert(offsetof(tsDiscoveryReply, SerialNumber) == 16, "tsDiscoveryReply.SerialNumber");
static_assert(offsetof(tsDiscoveryReply, Info) == 20, "tsDiscoveryReply.Info");

constexpr size_t kProbeBytes = sizeof(tsDiscoveryProbe);
constexpr size_t kReplyBytes = sizeof(tsDiscoveryReply);
