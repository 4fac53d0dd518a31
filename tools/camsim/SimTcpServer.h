// SimTcpServer.h - one simulated camera served over TCP, as a camera on the network would be: one
// connection at a time, and a new connection replaces the old one (the library reconnects that
// way). A network thread accepts and reads; a clock thread feeds the camera what was read and
// moves its clock on. The camera's output goes to the current connection from the thread that made
// it, with blocking sends, so a slow reader holds the camera up instead of losing bytes; output
// made while no connection is open goes nowhere. The fault calls act on the connection; everything
// else is the camera's (Camera()).
#pragma once

#include "SimCamera.h"
#include "SimDriver.h"
#include "SimTcpConnection.h"
#include "SimTcpSocket.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Received frames waiting for the clock thread; past this the network thread stops reading, and
// the sender waits on the connection's flow control.
constexpr size_t kSimTcpMaxPendingInputBytes = 1 << 20;
// The most the clock moves on in one step. A camera whose output is held up by a slow reader
// falls behind real time, rather than piling up every image it missed in one burst.
constexpr uint32_t kSimTcpMaxAdvanceMs = 100;
// Wait between attempts to listen again after refusing, while the port cannot be bound.
constexpr uint32_t kSimTcpRelistenRetryMs = 20;

class tcSimTcpServer
{
  public:
    // Listens at once on acAddress:anPort (0: an ephemeral port) and nothing else. Throws
    // std::runtime_error when the address is no IPv4 address or cannot be bound.
    explicit tcSimTcpServer(const tsSimCameraConfig& arConfig = tsSimCameraConfig(),
                            const std::string& acAddress = kSimLoopbackAddress, uint16_t anPort = 0,
                            uint32_t anStepMs = kSimDriverStepMs);
    // Closes the connection (which also ends a blocked send), stops and joins both threads.
    ~tcSimTcpServer();
    tcSimTcpServer(const tcSimTcpServer&) = delete;
    tcSimTcpServer& operator=(const tcSimTcpServer&) = delete;

    const std::string& Address() const { return mcAddress; }
    uint16_t Port() const { return mnPort; }
    tcSimCamera& Camera() { return mCamera; }

    // Closes the current connection now; the peer reads what was sent, then the end.
    void DropConnection();
    // Closes the connection once anBytes more output bytes have been written to a connection, in
    // the middle of a frame if that is where they end; the rest of that output goes nowhere. Acts
    // once; a new call replaces the count.
    void DropAfterBytes(uint64_t anBytes);
    // Closes the listening socket, so connection attempts are refused, and listens again on the
    // same port after anMs. Takes effect before it returns; the current connection stays open.
    void RefuseConnections(uint32_t anMs);

  private:
    using tpConnection = std::shared_ptr<tcSimTcpConnection>;
    using tmClock = std::chrono::steady_clock;

    void RunNetwork();
    void RunClock();
    // The camera's output callback.
    void Deliver(const uint8_t* apData, size_t anBytes);
    // Network thread: a refusal asked for, and listening again once it is over. Returns the poll
    // time-out in ms (-1: none).
    int ServeRefusal();
    void Accept();
    void Replace(tpConnection apConnection);
    // Shuts arConnection down and forgets it if it is still the current one.
    void Drop(const tpConnection& arConnection);
    void WakeNetwork();

    const std::string mcAddress;
    const uint32_t mnStepMs;
    uint16_t mnPort = 0;
    int mnListenFd = -1; // the network thread's once it runs
    int mnWakeFd = -1;   // eventfd that wakes the network thread's poll
    tcSimCamera mCamera;

    std::mutex mLock;
    std::condition_variable mClockWake;
    std::condition_variable mRefused;
    bool mbStop = false;
    tpConnection mpConnection;
    std::vector<uint8_t> mcInput; // whole frames read, not yet fed to the camera
    bool mbDropArmed = false;
    uint64_t mnDropAfterBytes = 0;
    uint64_t mnRefusalsAsked = 0;
    uint64_t mnRefusalsDone = 0;
    tmClock::time_point mnRefuseUntil;

    std::thread mNetworkThread; // last: they start once everything above exists
    std::thread mClockThread;
};
