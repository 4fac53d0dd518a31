// SerialPort.cpp - opening and closing the serial device, the rings, and the calls senders and
// the reader make.
#include "transports/SerialPort.h"

#include "configuration/ConfigKeys.h"
#include "configuration/Configuration.h"
#include "logging/Log.h"
#include "transports/SerialLine.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
constexpr const char* kSerialLogName = "SERIAL";
constexpr int kSerialLogLevel = 0;

// The "SERIAL" log of the registry, made there once when missing; the registry keeps it.
tcLog* SerialLog()
{
    static tcLog* const gpLog = []
    {
        tcLog* lpLog = tcLog::FindLog(kSerialLogName);
        return lpLog != nullptr ? lpLog : new tcLog(kSerialLogName, kSerialLogLevel);
    }();
    return gpLog;
}
} // namespace

tcSerialPort::tcSerialPort() : mpLog(SerialLog()) {}

tcSerialPort::~tcSerialPort()
{
    StopMonitor();
    ClosePort();
    mpLog->logDebug(1, "Thread ended\n");
    if (mWakeFd >= 0) close(mWakeFd);
}

std::string tcSerialPort::DevicePath(int anComPort)
{
    if (anComPort < 1) return std::string();
    const std::string lcDefault = kDefaultSerialDevicePrefix + std::to_string(anComPort - 1);
    return ConfigurationPointer()->GetString(kSerialSection, kSerialPortKeyPrefix + std::to_string(anComPort),
                                             lcDefault);
}

bool tcSerialPort::OpenPort(int anComPort, int anBaudRate, char acParity, int anDataBits, int anStopBits,
                            uint32_t anTransmitBytes, uint32_t anReceiveBytes)
{
    if (mThread.joinable())
    {
        StopMonitor();
        mpLog->logDebug(1, "Thread ended\n");
    }
    if (mWakeFd < 0) mWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (mWakeFd < 0)
    {
        ReportError("eventfd()");
        return false;
    }

    // New rings first, then the old buffers go: a reader copying out holds the ring's lock.
    std::unique_ptr<uint8_t[]> lpTransmit(new uint8_t[anTransmitBytes]);
    std::unique_ptr<uint8_t[]> lpReceive(new uint8_t[anReceiveBytes]);
    mTransmitRing.Init(lpTransmit.get(), anTransmitBytes);
    mReceiveRing.Init(lpReceive.get(), anReceiveBytes);
    mpTransmitBuffer = std::move(lpTransmit);
    mpReceiveBuffer = std::move(lpReceive);
    mTransmitPos = mTransmitLeft = 0;
    mReceivePos = mReceiveLeft = 0;
    mReceiveHeld = false;
    mHoldReported = false;
    mWaitWritable = false;
    mComPort = anComPort;

    ClosePort();
    const std::string lcPath = DevicePath(anComPort);
    if (lcPath.empty())
    {
        errno = ENOENT;
        ReportError("open()");
        return false;
    }
    // Not the controlling terminal of this process, and no wait for a carrier.
    mFd = open(lcPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (mFd < 0)
    {
        ReportError("open()");
        return false;
    }
    // Nobody else may open the device while it is ours.
    if (ioctl(mFd, TIOCEXCL) != 0)
    {
        ReportError("ioctl(TIOCEXCL)");
        close(mFd);
        mFd = -1;
        return false;
    }

    tsSerialLineSettings lsWanted;
    lsWanted.BaudRate = anBaudRate;
    lsWanted.Parity = acParity;
    lsWanted.DataBits = anDataBits;
    lsWanted.StopBits = anStopBits;
    lsWanted.RtsCts = true;
    const char* lcFailedCall = "";
    tsSerialLineSettings lsActual;
    if (!SetSerialLine(mFd, lsWanted, lcFailedCall))
        ReportError(lcFailedCall);
    else if (!GetSerialLine(mFd, lsActual))
        ReportError("ioctl(TCGETS2)");
    else if (!lsActual.RtsCts)
        mpLog->LogError("COULD NOT SET HANDSHAKING!");

    if (!FlushSerialLine(mFd)) ReportError("ioctl(TCFLSH)");
    mpLog->logDebug(1,
                    "Initialisation for communicationport %d completed.\nUse Startmonitor to communicate.\n",
                    mComPort);
    return true;
}

void tcSerialPort::ClosePort()
{
    if (mFd < 0) return;
    // The exclusive mark belongs to the device, not to the descriptor: another holder of the
    // device would otherwise keep it locked after we are gone.
    ioctl(mFd, TIOCNXCL);
    close(mFd);
    mFd = -1;
}

int tcSerialPort::StartMonitor()
{
    if (mThread.joinable()) return 1;
    mShutdown = false;
    mThread = std::thread([this] { CommThread(); });
    mpLog->logDebug(1, "Thread started\n");
    return 1;
}

void tcSerialPort::StopMonitor()
{
    if (!mThread.joinable()) return;
    mShutdown = true;
    Wake();
    mThread.join();
}

void tcSerialPort::Wake()
{
    if (mWakeFd < 0) return;
    const uint64_t lnOne = 1;
    if (write(mWakeFd, &lnOne, sizeof lnOne) != static_cast<ssize_t>(sizeof lnOne))
    {
        // Only a counter at its maximum refuses, and that wakes the thread already.
    }
}

bool tcSerialPort::QueueWrite(const void* apData, uint32_t anCount)
{
    if (!IsOpen() || !mTransmitRing.WriteWhole(apData, anCount)) return false;
    Wake();
    return true;
}

int tcSerialPort::ReadFromPort(void* apBuffer, int anCount)
{
    if (anCount <= 0) return 0;
    const uint32_t lnRead = mReceiveRing.Read(apBuffer, static_cast<uint32_t>(anCount));
    // Input held back for want of room can move on now.
    if (lnRead > 0 && mReceiveHeld) Wake();
    return static_cast<int>(lnRead);
}

void tcSerialPort::WaitForInput(int anMs, const std::atomic<bool>& arStop)
{
    std::unique_lock<std::mutex> lcLock(mInputLock);
    mInputArrived.wait_for(lcLock, std::chrono::milliseconds(anMs),
                           [&] { return arStop.load() || mReceiveRing.UsedBytes() > 0; });
}

void tcSerialPort::WakeReaders()
{
    {
        std::lock_guard<std::mutex> lcGuard(mInputLock);
    }
    mInputArrived.notify_all();
}

void tcSerialPort::ReportError(const char* acOperation)
{
    const int lnError = errno;
    mpLog->LogError("WARNING:  %s Failed with the following error: \n%s\nPort: %d\n", acOperation,
                    SystemErrorText(lnError).c_str(), mComPort);
}
