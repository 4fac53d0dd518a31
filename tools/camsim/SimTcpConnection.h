// SimTcpConnection.h - one accepted connection of the simulator's TCP server. What it receives is
// cut into whole frames before the camera sees it, so a frame cut off when a connection ends never
// merges with the next connection's bytes. Sends block until every byte is written. Any thread may
// shut it down, which also wakes a blocked send; the descriptor is closed only by the destructor,
// once no thread holds the connection, so no thread ever uses a descriptor that was reused.
#pragma once

#include "frame/CamParser.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t kSimTcpReadBytes = 65536;
// Unread input drained before the close, so that the close ends the stream with a FIN and not with
// a reset that would discard output the peer has not received yet.
constexpr size_t kSimTcpMaxDrainBytes = 1 << 20;

class tcSimTcpConnection
{
  public:
    // Takes over a connected socket.
    explicit tcSimTcpConnection(int anFd);
    ~tcSimTcpConnection();
    tcSimTcpConnection(const tcSimTcpConnection&) = delete;
    tcSimTcpConnection& operator=(const tcSimTcpConnection&) = delete;

    int Fd() const { return mnFd; }
    // One read without blocking; the whole frames it completes are appended to arFrames (an
    // oversize header as its 12 bytes, which the camera refuses the same way). Bytes outside
    // frames are left out. False once the peer closed the connection or it failed. One thread only.
    bool ReadFrames(std::vector<uint8_t>& arFrames);
    // Blocks until every byte is written; false when the connection failed or was shut down.
    bool SendAll(const uint8_t* apData, size_t anBytes);
    // Ends both directions now: the peer reads what was sent, then the end. Idempotent.
    void Shutdown();

  private:
    static void OnFrame(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser);

    const int mnFd;
    tcCamParser mFramer;
    std::vector<uint8_t> mcReadBuffer;
    std::vector<uint8_t>* mpFrames = nullptr; // where OnFrame appends, during ReadFrames
    std::atomic<bool> mbShutDown{false};
};
