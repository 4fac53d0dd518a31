// EthernetCamera.h - a camera reached over TCP: one connection, one receive thread that feeds the
// parser and reconnects by itself, and whole-frame writes.
#pragma once

#include "camera/VXCamera.h"
#include "sockets/Socket.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

class tcVXCamera_Ethernet : public tcVXCamera
{
  public:
    // Read size of the receive thread: large enough that an image stream costs few system calls.
    static constexpr int kReceiveChunkBytes = 65536;
    // Bounds how late a stop is noticed while connected.
    static constexpr int kReceiveWaitMs = 100;
    // A camera that does not answer the handshake in this time counts as unreachable.
    static constexpr int kConnectLimitMs = 3000;
    // Pauses between failed reconnection attempts: doubling from the first to the last.
    static constexpr int kReconnectFirstDelayMs = 100;
    static constexpr int kReconnectMaxDelayMs = 2000;
    // A frame that cannot be written whole in this time ends the connection.
    static constexpr int kFrameSendLimitMs = 2000;

    tcVXCamera_Ethernet(const char* acAddress, uint16_t anPort);
    ~tcVXCamera_Ethernet() override;

    // Connects, starts the receive thread and reads the hardware record: VXRC_OK when the camera
    // is ready to use, VXRC_FAILED otherwise (the caller then destroys the object).
    int Initialize() override;

  protected:
    int WriteFrame(const uint8_t* apFrame, int anLength) override;

  private:
    void MonitorThread();
    // One connection attempt within the limit, cut short by a stop; on success the connection's
    // options are set and senders may use it.
    bool OpenConnection();
    // Takes the connection away from senders and closes it (receive thread only).
    void CloseConnection();
    // Sleeps up to anMs; false when a stop arrived.
    bool PauseUnlessStopped(int anMs);
    void StopReceiveThread();

    std::string mAddress;
    uint16_t mPort;
    // Opened, closed and reconnected only by the thread that owns the connection (Initialize,
    // then the receive thread); senders touch it only while mConnected, under mSocketLock.
    HSocket mSocket;
    std::thread mReceiveThread;
    std::atomic<bool> mStop{false};
    // Signalled once to stop: ends a connection attempt or a pause between attempts at once.
    int mStopFd = -1;
    // Serialises sends with closing and reconnecting, so a send never reaches a reused descriptor.
    std::mutex mSocketLock;
    bool mConnected = false; // guarded by mSocketLock
};
