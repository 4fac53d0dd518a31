// EnetDiscovery.h - finding Ethernet cameras: probes from every adapter's socket, three cycles of
// collecting the replies, one record per camera address.
#pragma once

#include "discovery/DiscoveryWire.h"
#include "vxtypes.h"

#include <netinet/in.h>
#include <vector>

// Waits of one cycle: each ends the cycle when no reply came within it.
constexpr int kDiscoveryWaitMs = 500;
// A cycle ends at this point even while replies keep arriving, so steady traffic cannot keep the
// caller blocked: three whole waits.
constexpr int kDiscoveryCycleLimitMs = 3 * kDiscoveryWaitMs;
constexpr int kDiscoveryCycles = 3;
// Sockets of one readiness wait; adapters beyond it are not probed.
constexpr size_t kMaxDiscoverySockets = 64;

struct tsDiscoveryAdapter
{
    in_addr Address;              // the socket binds here
    std::vector<in_addr> Targets; // each cycle sends one probe from the socket to each
};

struct tsEnetDiscoverySettings
{
    std::vector<tsDiscoveryAdapter> Adapters;
    uint16_t Port = kDiscoveryPort; // probes go to it; sockets bind to it or one of the ports after it
    int Cycles = kDiscoveryCycles;
    int WaitMs = kDiscoveryWaitMs;
    int CycleLimitMs = kDiscoveryCycleLimitMs;
};

// Fills up to anMax records and answers how many, in the order their first replies arrived; 0
// without adapters (no socket is opened), -1 when a socket could not be prepared (nothing sent,
// the list untouched).
int LocateEnetCameras(tsEnetData* apList, int anMax, const tsEnetDiscoverySettings& arSettings);
