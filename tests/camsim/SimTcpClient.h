// SimTcpClient.h - a plain TCP client on 127.0.0.1 for the simulator's server tests: it sends
// request frames and cuts what it reads into frames, waiting with a generous liveness limit.
#pragma once

#include "SimWire.h"

#include <chrono>
#include <cstdint>
#include <functional>

// Generous: only a hung server misses it.
constexpr std::chrono::seconds kSimTcpLivenessLimit(10);

class tcSimTcpClient
{
  public:
    tcSimTcpClient() = default;
    ~tcSimTcpClient();
    tcSimTcpClient(const tcSimTcpClient&) = delete;
    tcSimTcpClient& operator=(const tcSimTcpClient&) = delete;

    // Connects to 127.0.0.1:anPort; false with the reason in errno. anReceiveBufferBytes > 0 sets a
    // small receive buffer first, to make a slow reader.
    bool Connect(uint16_t anPort, int anReceiveBufferBytes = 0);
    bool Send(const tmBytes& arBytes);
    bool SendRequest(uint32_t anMsgId, const tmBytes& arPayload = {});

    // Reads until afDone holds, the peer closes or the limit passes; returns afDone().
    bool ReadUntil(const std::function<bool()>& afDone);
    // Reads until anCount frames with that id have come.
    bool WaitFrames(uint32_t anMsgId, size_t anCount = 1);
    // Reads until the peer closes the connection; false when it stays open past the limit.
    bool ReadToEnd();

    bool Closed() const { return mbClosed; }
    uint64_t BytesRead() const { return mnBytesRead; }
    tcFrameCutter& Cutter() { return mCutter; }

  private:
    // One read, waiting at most anWaitMs; false when nothing came in time.
    bool ReadOnce(int anWaitMs);

    int mnFd = -1;
    bool mbClosed = false;
    uint64_t mnBytesRead = 0;
    tcFrameCutter mCutter;
};
