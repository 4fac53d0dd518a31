// SerialCamera.h - a camera reached through a serial port (an RS-232 line or a USB-serial bridge):
// frames are queued whole on the port's transmit ring, and a receive thread feeds what the port
// received to the parser.
#pragma once

#include "camera/VXCamera.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class tcSerialPort;

class tcVXCamera_Serial : public tcVXCamera
{
public:
    // 1 MiB each way: room for some sixty frames of the largest size (kCamReceiveBufferBytes).
    static constexpr uint32_t kTransmitRingBytes = 1u << 20;
    static constexpr uint32_t kReceiveRingBytes = 1u << 20;
    // Read size of the receive thread.
    static constexpr int kReceiveChunkBytes = 1024;
    // The longest the receive thread waits for input before it looks at its stop flag again.
    static constexpr int kReceiveIdleMs = 100;
    // The frame format on the line: no parity, 8 data bits, 1 stop bit.
    static constexpr char kLineParity = 'N';
    static constexpr int kLineDataBits = 8;
    static constexpr int kLineStopBits = 1;

    tcVXCamera_Serial(int anComPort, int anBaudRate);
    ~tcVXCamera_Serial() override;

    // Opens the port, starts the communication and receive threads and reads the hardware record:
    // VXRC_OK when the camera is ready to use, VXRC_FAILED otherwise (the caller then destroys it).
    int Initialize() override;

protected:
    // Queues the whole frame, or nothing and -1 when the transmit ring lacks room for it.
    int WriteFrame(const uint8_t* apFrame, int anLength) override;

private:
    void MonitorThread();
    void StopReceiveThread();

    int mComPort;
    int mBaudRate;
    char mParity = kLineParity;
    int mDataBits = kLineDataBits;
    int mStopBits = kLineStopBits;
    std::unique_ptr<tcSerialPort> mpPort;
    std::thread mReceiveThread;
    std::atomic<bool> mStop{false};
};
