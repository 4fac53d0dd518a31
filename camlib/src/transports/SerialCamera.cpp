// SerialCamera.cpp - construction, Initialize, frame queueing, the receive thread and teardown of
// the serial camera.
#include "transports/SerialCamera.h"

#include "logging/Log.h"
#include "transports/SerialPort.h"

tcVXCamera_Serial::tcVXCamera_Serial(int anComPort, int anBaudRate)
    : mComPort(anComPort), mBaudRate(anBaudRate)
{
    Log().logDebug(1, "tcVXCamera_Serial::tcVXCamera_Serial Opened Port %d, Baud %d", mComPort, mBaudRate);
    mpPort = std::make_unique<tcSerialPort>();
}

tcVXCamera_Serial::~tcVXCamera_Serial()
{
    StopReceiveThread();
    // The monitor may still send keep-alive renewals through the port.
    StopMonitor();
    mpPort.reset();
}

int tcVXCamera_Serial::Initialize()
{
    Log().logDebug(1, "tcVXCamera_Serial::Initialize Entered");
    // Opening again under a running receive thread would replace the rings it reads.
    const bool lbOpen =
        !mReceiveThread.joinable() && mpPort->OpenPort(mComPort, mBaudRate, mParity, mDataBits, mStopBits,
                                                       kTransmitRingBytes, kReceiveRingBytes);
    if (!lbOpen)
    {
        Log().LogError("tcVXCamera_Serial::Initialize could not open serial port");
        return VXRC_FAILED;
    }

    mpPort->StartMonitor();
    mStop = false;
    mReceiveThread = std::thread([this] { MonitorThread(); });
    EnableNoOps(0, 0);
    if (tcVXCamera::Initialize() == VXRC_OK) return VXRC_OK;

    StopReceiveThread();
    return VXRC_FAILED;
}

int tcVXCamera_Serial::WriteFrame(const uint8_t* apFrame, int anLength)
{
    if (anLength > 0 && mpPort->QueueWrite(apFrame, static_cast<uint32_t>(anLength))) return VXRC_OK;
    // Part of a frame on the line would garble it and the frame after it: a frame goes whole or not at all.
    if (!mpPort->IsOpen())
        Log().LogError("tcVXCamera_Serial::SendMessage port %d is not open", mComPort);
    else
        Log().LogError("tcVXCamera_Serial::SendMessage frame of %d bytes not sent: %u bytes free on port %d",
                       anLength, mpPort->TransmitFreeBytes(), mComPort);
    return VXRC_FAILED;
}

void tcVXCamera_Serial::MonitorThread()
{
    std::unique_ptr<uint8_t[]> lpBuffer(new uint8_t[kReceiveChunkBytes]);
    Log().logDebug(1, "tcVXCamera_Serial::MonitorThread Entered");
    while (!mStop)
    {
        const int lnCount = mpPort->ReadFromPort(lpBuffer.get(), kReceiveChunkBytes);
        if (lnCount == 0)
        {
            mpPort->WaitForInput(kReceiveIdleMs, mStop);
            continue;
        }
        ReceiveBytes(lpBuffer.get(), lnCount);
    }
    Log().logDebug(1, "tcVXCamera_Serial::MonitorThread Exit");
}

void tcVXCamera_Serial::StopReceiveThread()
{
    if (!mReceiveThread.joinable()) return;
    mStop = true;
    mpPort->WakeReaders();
    mReceiveThread.join();
}
