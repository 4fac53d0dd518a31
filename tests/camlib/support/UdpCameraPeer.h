// UdpCameraPeer.h - a camera's side of discovery for tests: a UDP socket on a loopback address
// that records where each probe came from and answers it with the datagrams it was given, whatever
// their bytes (so malformed replies too), or with a flood of them that lasts until it is stopped.
#pragma once

#include "FrameBytes.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <netinet/in.h>
#include <string>
#include <thread>
#include <vector>

constexpr uint16_t kTestDiscoveryPort = 52112;

// A loopback address of this process's own block, 127.x.y.<anHost>: test processes that run side
// by side (ctest -j) never bind or probe one another's addresses.
std::string LoopbackBlockAddress(int anHost);

// A reply datagram as a camera sends it (24 bytes, little-endian words).
tmBytes DiscoveryReplyBytes(uint16_t anTcpPort, uint32_t anSerialNumber, uint32_t anInfo);

class tcUdpCameraPeer
{
public:
    // Port 0: an ephemeral port.
    explicit tcUdpCameraPeer(const std::string& acAddress, uint16_t anPort = kTestDiscoveryPort);
    // Stops a flood, joins the thread and closes the socket.
    ~tcUdpCameraPeer();
    tcUdpCameraPeer(const tcUdpCameraPeer&) = delete;
    tcUdpCameraPeer& operator=(const tcUdpCameraPeer&) = delete;

    bool Bound() const { return mFd >= 0; }
    uint16_t Port() const { return mPort; }
    // Each datagram received from now on is answered with these, in order.
    void SetAnswers(const std::vector<tmBytes>& arAnswers);
    // After the first datagram received, sends this one to its sender about once per ms until
    // the peer is destroyed, at most for anLimitMs.
    void SetFlood(const tmBytes& arDatagram, int anLimitMs);
    // The senders of the datagrams received so far.
    std::vector<sockaddr_in> Senders() const;

private:
    void Run();

    int mFd = -1;
    uint16_t mPort = 0;
    int mStopFd = -1;
    mutable std::mutex mLock;
    std::vector<tmBytes> mAnswers;
    tmBytes mFlood;
    int mFloodLimitMs = 0;
    std::vector<sockaddr_in> mSenders;
    std::thread mThread;
};

// A UDP socket bound to an address and port without sharing it, as another program holding the
// port would; -1 when the bind fails.
int HoldUdpPort(const std::string& acAddress, uint16_t anPort);
