// SerialCommThread.cpp - the serial port's communication thread: waits on the device and on its
// wake-up descriptor, moves input to the receive ring and writes out the transmit ring.
#include "transports/SerialPort.h"

#include "logging/Log.h"
#include "transports/SerialLine.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace
{
enum tePollSlot
{
    kWakeSlot,
    kPortSlot,
    kPollSlots
};
constexpr short kHangupEvents = POLLHUP | POLLERR | POLLNVAL;
} // namespace

void tcSerialPort::CommThread()
{
    if (IsOpen()) FlushSerialLine(mFd);
    bool lbHungUp = false;
    while (!mShutdown)
    {
        pollfd lcPoll[kPollSlots] = {{mWakeFd, POLLIN, 0}, {-1, 0, 0}};
        // A device that hung up stays out of the wait for a while, or it would wake it at once.
        if (!lbHungUp)
        {
            lcPoll[kPortSlot].fd = mFd;
            if (!mReceiveHeld) lcPoll[kPortSlot].events |= POLLIN;
            if (mWaitWritable) lcPoll[kPortSlot].events |= POLLOUT;
        }
        const int lnReady = poll(lcPoll, kPollSlots, lbHungUp ? kHangupRetryMs : -1);
        if (lnReady < 0)
        {
            if (errno == EINTR) continue;
            ReportError("poll()");
            lbHungUp = true;
            continue;
        }
        lbHungUp = false;

        bool lbWoken = false;
        if ((lcPoll[kWakeSlot].revents & POLLIN) != 0)
        {
            uint64_t lnCount = 0;
            if (read(mWakeFd, &lnCount, sizeof lnCount) < 0)
            {
                // Another wake-up read it already; the flags say what to do.
            }
            lbWoken = true;
        }
        if (mShutdown) break;

        const short lnPortEvents = lcPoll[kPortSlot].revents;
        if ((lnPortEvents & POLLIN) != 0 || mReceiveHeld) ReceiveChar();
        if ((lnPortEvents & kHangupEvents) != 0)
        {
            if (!mHangupReported)
                mpLog->LogError("tcSerialPort::CommThread port %d hung up or failed", mComPort);
            mHangupReported = true;
            lbHungUp = true;
        }
        else if (lcPoll[kPortSlot].fd >= 0)
        {
            mHangupReported = false;
        }
        if (lbWoken || (lnPortEvents & POLLOUT) != 0) WriteChar();
    }
}

void tcSerialPort::ReceiveChar()
{
    mpLog->logDebug(1, "tcSerialPort::ReceiveChar Entered");
    for (;;)
    {
        if (mReceiveLeft > 0 && !MoveReceived()) break;
        const ssize_t lnRead = read(mFd, mReceiveChunk, kChunkBytes);
        if (lnRead > 0)
        {
            mReceivePos = 0;
            mReceiveLeft = static_cast<uint32_t>(lnRead);
            continue;
        }
        if (lnRead < 0 && errno == EINTR) continue;
        // No more input for now; a failing device shows as a hang-up in the next wait.
        if (lnRead < 0 && errno != EAGAIN && errno != EWOULDBLOCK && !mHangupReported) ReportError("read()");
        break;
    }
    mpLog->logDebug(1, "tcSerialPort::ReceiveChar Exited");
}

bool tcSerialPort::MoveReceived()
{
    MoveToReceiveRing();
    if (mReceiveLeft > 0)
    {
        // Said before looking again: a reader that makes room from here on wakes this thread, and
        // room it made before is found by the second look.
        mReceiveHeld = true;
        MoveToReceiveRing();
    }
    if (mReceiveLeft == 0)
    {
        mReceiveHeld = false;
        mHoldReported = false;
        return true;
    }
    // The device keeps the rest; with handshaking it stops the sender once its own buffer fills.
    // Nothing is dropped.
    if (!mHoldReported)
        mpLog->LogError("tcSerialPort::ReceiveChar receive ring full, input held back (port %d)", mComPort);
    mHoldReported = true;
    return false;
}

void tcSerialPort::MoveToReceiveRing()
{
    const uint32_t lnMoved = mReceiveRing.Write(mReceiveChunk + mReceivePos, mReceiveLeft);
    mReceivePos += lnMoved;
    mReceiveLeft -= lnMoved;
    if (lnMoved > 0) WakeReaders();
}

void tcSerialPort::WriteChar()
{
    mpLog->logDebug(1, "tcSerialPort::WriteChar entered");
    for (;;)
    {
        if (mTransmitLeft == 0)
        {
            mTransmitPos = 0;
            mTransmitLeft = mTransmitRing.Read(mTransmitChunk, kChunkBytes);
            if (mTransmitLeft == 0) break;
        }
        mpLog->logDebug(1, "tcSerialPort::WriteChar writing %d bytes", static_cast<int>(mTransmitLeft));
        const ssize_t lnWritten = write(mFd, mTransmitChunk + mTransmitPos, mTransmitLeft);
        if (lnWritten > 0)
        {
            mTransmitPos += static_cast<uint32_t>(lnWritten);
            mTransmitLeft -= static_cast<uint32_t>(lnWritten);
            mWaitWritable = false;
            continue;
        }
        if (lnWritten < 0 && errno == EINTR) continue;
        if (lnWritten == 0 || errno == EAGAIN || errno == EWOULDBLOCK)
        {
            // The device's buffer is full (or handshaking holds it): go on when it takes more.
            mWaitWritable = true;
            break;
        }
        ReportError("write()");
        DiscardTransmit(mTransmitPos, mTransmitPos + mTransmitLeft);
        break;
    }
    mpLog->logDebug(1, "tcSerialPort::WriteChar exit");
}

void tcSerialPort::DiscardTransmit(uint32_t anWritten, uint32_t anTaken)
{
    mpLog->LogError("tcSerialPort::WriteChar Bytes Sent mismatch %d,%d", static_cast<int>(anWritten),
                    static_cast<int>(anTaken));
    // The device failed: what is still queued would fail the same way, one error per chunk; it is
    // dropped here with one line instead.
    uint32_t lnDropped = 0;
    while (const uint32_t lnChunk = mTransmitRing.Read(mTransmitChunk, kChunkBytes))
        lnDropped += lnChunk;
    if (lnDropped > 0) mpLog->LogError("tcSerialPort::WriteChar dropped %u queued bytes", lnDropped);
    mTransmitPos = 0;
    mTransmitLeft = 0;
    mWaitWritable = false;
}
