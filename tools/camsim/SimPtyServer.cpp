// SimPtyServer.cpp - the pseudo-terminal, the server's thread and the camera's output.
#include "SimPtyServer.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace
{
// These values index the poll array in Run; kPtyPollSlots is the array's size.
enum tePtySlot
{
    kPtyStopSlot,
    kPtyWakeSlot,
    kPtyMasterSlot,
    kPtyPollSlots
};

void CloseIfOpen(int& arFd)
{
    if (arFd >= 0) close(arFd);
    arFd = -1;
}
} // namespace

// A step of 0 falls back to kSimDriverStepMs, because Run uses the step as its poll timeout.
tcSimPtyServer::tcSimPtyServer(const tsSimCameraConfig& arConfig, uint32_t anStepMs)
    : mnStepMs(anStepMs == 0 ? kSimDriverStepMs : anStepMs), mCamera(arConfig)
{
    // Raw from the start: the line must neither echo nor translate what the camera sends before
    // the library has set the line up itself.
    termios lsRaw{};
    cfmakeraw(&lsRaw);
    char lcName[PATH_MAX] = {};
    // lcName receives the slave's path, which the library opens as its serial line.
    if (openpty(&mnMasterFd, &mnSlaveFd, lcName, &lsRaw, nullptr) != 0)
        throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
    mcSlavePath = lcName;
    mnStopFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    mnWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    // The non-blocking master keeps Deliver and Run from blocking on a full or empty line.
    // Close-on-exec keeps these descriptors out of exec'd children.
    const bool lbMasterReady = fcntl(mnMasterFd, F_SETFL, fcntl(mnMasterFd, F_GETFL) | O_NONBLOCK) == 0 &&
                               fcntl(mnMasterFd, F_SETFD, FD_CLOEXEC) == 0 &&
                               fcntl(mnSlaveFd, F_SETFD, FD_CLOEXEC) == 0;
    if (mnStopFd < 0 || mnWakeFd < 0 || !lbMasterReady)
    {
        // errno is read before any close, since the closes could overwrite it.
        const std::string lcReason = std::strerror(errno);
        CloseIfOpen(mnStopFd);
        CloseIfOpen(mnWakeFd);
        CloseIfOpen(mnMasterFd);
        CloseIfOpen(mnSlaveFd);
        throw std::runtime_error("pseudo-terminal set-up: " + lcReason);
    }
    // The camera's output goes straight to Deliver, which writes it into the master side.
    mCamera.SetOutput([this](const uint8_t* apData, size_t anBytes) { Deliver(apData, anBytes); });
    mThread = std::thread(&tcSimPtyServer::Run, this);
}

tcSimPtyServer::~tcSimPtyServer()
{
    // mbStop is set before the signal, so both Run's loop and a waiting Deliver see it as soon as
    // their poll wakes.
    mbStop = true;
    Signal(mnStopFd);
    mThread.join();
    // The output is cleared only after the thread has joined, so no output can reach Deliver once
    // the descriptors below are closed.
    mCamera.SetOutput(nullptr);
    CloseIfOpen(mnMasterFd);
    CloseIfOpen(mnSlaveFd);
    CloseIfOpen(mnStopFd);
    CloseIfOpen(mnWakeFd);
}

void tcSimPtyServer::SetReading(bool abReading)
{
    mbReading = abReading;
    // The wake signal makes Run rebuild its poll set now, not after up to one step.
    Signal(mnWakeFd);
}

void tcSimPtyServer::Signal(int anFd)
{
    const uint64_t lnOne = 1;
    // A full counter already wakes the poll.
    (void)!write(anFd, &lnOne, sizeof lnOne);
}

void tcSimPtyServer::Deliver(const uint8_t* apData, size_t anBytes)
{
    while (anBytes > 0 && !mbStop)
    {
        const ssize_t lnWritten = write(mnMasterFd, apData, anBytes);
        if (lnWritten > 0)
        {
            apData += lnWritten;
            anBytes -= static_cast<size_t>(lnWritten);
            continue;
        }
        // On any other write error, the rest of the bytes are dropped without notice.
        if (lnWritten < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return;
        // The line is full: wait until the library reads, or the server stops.
        pollfd lcPoll[] = {{mnStopFd, POLLIN, 0}, {mnMasterFd, POLLOUT, 0}};
        // The stop descriptor is in this poll, so the destructor's signal ends the wait even if
        // the library never reads.
        poll(lcPoll, 2, -1);
    }
}

void tcSimPtyServer::Run()
{
    using namespace std::chrono;
    using tmClock = steady_clock;
    std::vector<uint8_t> lcBuffer(kSimPtyReadBytes);
    tmClock::time_point lnLast = tmClock::now();
    while (!mbStop)
    {
        pollfd lcPoll[kPtyPollSlots] = {{mnStopFd, POLLIN, 0}, {mnWakeFd, POLLIN, 0}, {-1, POLLIN, 0}};
        // poll ignores entries whose fd is -1, so the master is watched only while reading is on.
        if (mbReading) lcPoll[kPtyMasterSlot].fd = mnMasterFd;
        if (poll(lcPoll, kPtyPollSlots, static_cast<int>(mnStepMs)) < 0 && errno != EINTR) break;
        if (mbStop) break;
        if (lcPoll[kPtyWakeSlot].revents != 0)
        {
            uint64_t lnCount = 0;
            (void)!read(mnWakeFd, &lnCount, sizeof lnCount);
        }
        // Reading may have been switched off while the poll waited: what arrived then stays unread.
        if (mbReading && (lcPoll[kPtyMasterSlot].revents & POLLIN) != 0)
        {
            const ssize_t lnRead = read(mnMasterFd, lcBuffer.data(), lcBuffer.size());
            if (lnRead > 0) mCamera.Receive(lcBuffer.data(), static_cast<size_t>(lnRead));
        }

        // Whole milliseconds only; the rest carries over to the next step.
        const tmClock::time_point lnNow = tmClock::now();
        milliseconds lnElapsed = duration_cast<milliseconds>(lnNow - lnLast);
        // After a stall longer than the cap, the camera advances by the cap only and the surplus
        // is dropped, because lnLast jumps to now. Example: 1.7 ms elapsed advances 1 ms, and the
        // other 0.7 ms carries over.
        if (lnElapsed > milliseconds(kSimPtyMaxAdvanceMs))
        {
            lnElapsed = milliseconds(kSimPtyMaxAdvanceMs);
            lnLast = lnNow;
        }
        else
        {
            lnLast += lnElapsed;
        }
        // Steps of under one millisecond skip Advance, since no whole millisecond has passed yet.
        if (lnElapsed.count() > 0) mCamera.Advance(static_cast<uint32_t>(lnElapsed.count()));
    }
}
