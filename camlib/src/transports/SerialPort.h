// SerialPort.h - a serial device driven by a communication thread of its own: senders queue bytes
// on the transmit ring, the thread writes them out and moves the device's input to the receive
// ring, where the reader takes it. The thread is the only user of the device once it runs.
#pragma once

#include "transports/RingBuffer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class tcLog;

class tcSerialPort
{
public:
    // Reads from and writes to the device move at most this much per call.
    static constexpr int kChunkBytes = 1024;
    // How often a device that hung up or failed is looked at again.
    static constexpr int kHangupRetryMs = 100;

    tcSerialPort();
    // Stops the communication thread and closes the device.
    ~tcSerialPort();
    tcSerialPort(const tcSerialPort&) = delete;
    tcSerialPort& operator=(const tcSerialPort&) = delete;

    // The device of COM port n: key PORT<n> of section SERIAL, else /dev/ttyS<n-1>; empty for n < 1.
    static std::string DevicePath(int anComPort);

    // Opens the port's device for exclusive use, sets raw mode, the frame format, the rate and
    // RTS/CTS handshaking, and makes new rings of the sizes given. False when the device cannot be
    // opened; settings that cannot be applied are logged and the device is used as it is.
    bool OpenPort(int anComPort, int anBaudRate, char acParity, int anDataBits, int anStopBits,
                  uint32_t anTransmitBytes, uint32_t anReceiveBytes);
    // Starts the communication thread (once); answers 1.
    int StartMonitor();
    // Queues all of the bytes for sending, or none when the transmit ring lacks room for them.
    bool QueueWrite(const void* apData, uint32_t anCount);
    // Takes up to anCount received bytes; answers how many (0 when none wait).
    int ReadFromPort(void* apBuffer, int anCount);
    // Waits up to anMs for received bytes; returns at once when some wait or arStop is set.
    // Whoever sets arStop calls WakeReaders afterwards.
    void WaitForInput(int anMs, const std::atomic<bool>& arStop);
    void WakeReaders();

    bool IsOpen() const { return mFd >= 0; }
    uint32_t TransmitFreeBytes() const { return mTransmitRing.FreeBytes(); }
    tcLog& Log() const { return *mpLog; }

private:
    void CommThread();
    // Moves the device's input to the receive ring; holds it back while the ring is full.
    void ReceiveChar();
    // Moves the chunk read last to the receive ring: true when all of it went, false when the rest
    // waits for room.
    bool MoveReceived();
    void MoveToReceiveRing();
    // Writes out the transmit ring until it is empty or the device takes no more.
    void WriteChar();
    // Drops everything queued for sending after the device failed.
    void DiscardTransmit(uint32_t anWritten, uint32_t anTaken);
    void ReportError(const char* acOperation);
    void StopMonitor();
    void ClosePort();
    // Wakes the communication thread.
    void Wake();

    tcLog* mpLog = nullptr;   // "SERIAL", owned by the log registry
    std::atomic<int> mFd{-1}; // opened and closed only while the thread does not run
    int mWakeFd = -1;         // eventfd: a write request, room in the receive ring, or shutdown
    int mComPort = 0;

    std::unique_ptr<uint8_t[]> mpTransmitBuffer;
    std::unique_ptr<uint8_t[]> mpReceiveBuffer;
    tcRingBuffer mTransmitRing;
    tcRingBuffer mReceiveRing;

    // Communication thread only: a chunk taken from the transmit ring and not yet written, and a
    // chunk read from the device that the receive ring had no room for.
    uint8_t mTransmitChunk[kChunkBytes];
    uint32_t mTransmitPos = 0;
    uint32_t mTransmitLeft = 0;
    bool mWaitWritable = false;
    uint8_t mReceiveChunk[kChunkBytes];
    uint32_t mReceivePos = 0;
    uint32_t mReceiveLeft = 0;
    bool mHangupReported = false;
    bool mHoldReported = false;
    // Set while input waits for room in the receive ring; the reader then wakes the thread.
    std::atomic<bool> mReceiveHeld{false};

    std::mutex mInputLock; // received bytes and stops wake the reader through it
    std::condition_variable mInputArrived;

    std::thread mThread;
    std::atomic<bool> mShutdown{false};
};
