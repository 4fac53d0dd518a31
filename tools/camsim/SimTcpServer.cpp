// SimTcpServer.cpp - the server's threads, the camera's output and the connection faults.
#include "SimTcpServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Fixed positions in the poll array; kServerPollSlots is their count.
enum teServerSlot
{
    kServerWakeSlot,
    kServerListenSlot,
    kServerConnectionSlot,
    kServerPollSlots
};
} // namespace

// A step of 0 becomes kSimDriverStepMs. The threads start last, once the listener, the bound port
// (the real one when anPort is 0), the eventfd and the output callback exist.
tcSimTcpServer::tcSimTcpServer(const tsSimCameraConfig& arConfig, const std::string& acAddress,
                               uint16_t anPort, uint32_t anStepMs)
    : mcAddress(acAddress), mnStepMs(anStepMs == 0 ? kSimDriverStepMs : anStepMs), mCamera(arConfig)
{
    std::string lcError;
    mnListenFd = OpenSimTcpListener(mcAddress, anPort, lcError);
    if (mnListenFd < 0)
        throw std::runtime_error("cannot listen on " + mcAddress + ":" + std::to_string(anPort) + ": " +
                                 lcError);
    mnPort = SimTcpBoundPort(mnListenFd);
    mnWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (mnWakeFd < 0)
    {
        const std::string lcReason = std::strerror(errno);
        // The destructor does not run when the constructor throws, so the listener is closed here.
        close(mnListenFd);
        throw std::runtime_error("eventfd: " + lcReason);
    }
    mCamera.SetOutput([this](const uint8_t* apData, size_t anBytes) { Deliver(apData, anBytes); });
    mNetworkThread = std::thread(&tcSimTcpServer::RunNetwork, this);
    mClockThread = std::thread(&tcSimTcpServer::RunClock, this);
}

tcSimTcpServer::~tcSimTcpServer()
{
    // The connection is taken under the lock but shut down outside it. The shutdown wakes a send
    // blocked in Deliver on the clock thread, which would otherwise hold up the join.
    tpConnection lpConnection;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        mbStop = true;
        lpConnection = std::move(mpConnection);
    }
    if (lpConnection) lpConnection->Shutdown();
    lpConnection.reset();
    mClockWake.notify_all();
    mRefused.notify_all();
    WakeNetwork();
    mNetworkThread.join();
    mClockThread.join();
    // Cleared only after both joins, when no thread can still produce output.
    mCamera.SetOutput(nullptr);
    if (mnListenFd >= 0) close(mnListenFd);
    close(mnWakeFd);
}

void tcSimTcpServer::DropConnection()
{
    tpConnection lpConnection;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        lpConnection = std::move(mpConnection);
    }
    if (!lpConnection) return;
    lpConnection->Shutdown();
    WakeNetwork();
}

void tcSimTcpServer::DropAfterBytes(uint64_t anBytes)
{
    std::lock_guard<std::mutex> lLock(mLock);
    mbDropArmed = true;
    mnDropAfterBytes = anBytes;
}

void tcSimTcpServer::RefuseConnections(uint32_t anMs)
{
    // Each call takes a ticket from mnRefusalsAsked and waits until ServeRefusal on the network
    // thread has marked it done, or the server stops. A second call during a refusal only moves
    // the deadline.
    std::unique_lock<std::mutex> lLock(mLock);
    mnRefuseUntil = tmClock::now() + std::chrono::milliseconds(anMs);
    const uint64_t lnAsked = ++mnRefusalsAsked;
    WakeNetwork();
    mRefused.wait(lLock, [&] { return mnRefusalsDone >= lnAsked || mbStop; });
}

void tcSimTcpServer::WakeNetwork()
{
    const uint64_t lnOne = 1;
    // A full counter already wakes the poll.
    (void)!write(mnWakeFd, &lnOne, sizeof lnOne);
}

void tcSimTcpServer::Deliver(const uint8_t* apData, size_t anBytes)
{
    tpConnection lpConnection;
    size_t lnBytes = anBytes;
    bool lbDropAfter = false;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        if (mbStop || !mpConnection) return;
        // The shared pointer keeps the connection alive while the send runs outside the lock, even
        // if the connection is replaced meanwhile.
        lpConnection = mpConnection;
        // Example: armed with 100 bytes, an output of 60 sends 60 and leaves 40. The next output
        // of 60 sends 40, reaches 0, disarms and drops the connection, and its last 20 bytes go
        // nowhere.
        if (mbDropArmed)
        {
            lnBytes = static_cast<size_t>(std::min<uint64_t>(anBytes, mnDropAfterBytes));
            mnDropAfterBytes -= lnBytes;
            lbDropAfter = mnDropAfterBytes == 0;
            if (lbDropAfter) mbDropArmed = false;
        }
    }
    if (!lpConnection->SendAll(apData, lnBytes) || lbDropAfter) Drop(lpConnection);
}

void tcSimTcpServer::Drop(const tpConnection& arConnection)
{
    {
        std::lock_guard<std::mutex> lLock(mLock);
        // Forgets the connection only if it is still current, so a connection that has already
        // replaced it stays.
        if (mpConnection == arConnection) mpConnection.reset();
    }
    arConnection->Shutdown();
    WakeNetwork();
}

void tcSimTcpServer::Replace(tpConnection apConnection)
{
    tpConnection lpOld;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        if (mbStop)
        {
            lpOld = std::move(apConnection);
        }
        else
        {
            lpOld = std::move(mpConnection);
            mpConnection = std::move(apConnection);
            // Requests of the old connection are not answered on the new one.
            mcInput.clear();
        }
    }
    // The old connection's descriptor is closed by its destructor once the last shared pointer to
    // it, possibly one held in Deliver, is released.
    if (lpOld) lpOld->Shutdown();
}

void tcSimTcpServer::Accept()
{
    const int lnFd = accept4(mnListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (lnFd < 0) return; // the attempt was given up, or no descriptor is free: the next one may do
    const int lnOn = 1;
    // Replies go out at once, not behind the image stream's unacknowledged bytes.
    setsockopt(lnFd, IPPROTO_TCP, TCP_NODELAY, &lnOn, sizeof lnOn);
    Replace(std::make_shared<tcSimTcpConnection>(lnFd));
}

int tcSimTcpServer::ServeRefusal()
{
    tmClock::time_point lnUntil;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        // A pending request closes the listener, marks every request asked so far as done, and
        // wakes RefuseConnections.
        if (mnRefusalsDone < mnRefusalsAsked)
        {
            if (mnListenFd >= 0)
            {
                // Attempts waiting in the backlog are reset along with it.
                close(mnListenFd);
                mnListenFd = -1;
            }
            mnRefusalsDone = mnRefusalsAsked;
            mRefused.notify_all();
        }
        if (mnListenFd >= 0) return -1;
        lnUntil = mnRefuseUntil;
    }
    const tmClock::time_point lnNow = tmClock::now();
    if (lnNow < lnUntil)
    {
        // Rounded up, so 2.3 ms left gives 3, and poll does not wake before the deadline and spin.
        const auto lnLeft = std::chrono::ceil<std::chrono::milliseconds>(lnUntil - lnNow);
        return static_cast<int>(lnLeft.count());
    }
    std::string lcError;
    const int lnFd = OpenSimTcpListener(mcAddress, mnPort, lcError);
    if (lnFd < 0) return static_cast<int>(kSimTcpRelistenRetryMs);
    std::lock_guard<std::mutex> lLock(mLock);
    mnListenFd = lnFd;
    return -1;
}

void tcSimTcpServer::RunNetwork()
{
    std::vector<uint8_t> lcFrames;
    for (;;)
    {
        const int lnTimeoutMs = ServeRefusal();
        tpConnection lpConnection;
        bool lbReading = false;
        {
            std::lock_guard<std::mutex> lLock(mLock);
            if (mbStop) return;
            lpConnection = mpConnection;
            // While the pending input is full, the connection is left out of the poll. Its bytes
            // then wait in the socket, and the peer's flow control holds the sender up.
            lbReading = mcInput.size() < kSimTcpMaxPendingInputBytes;
        }

        pollfd lcPoll[kServerPollSlots];
        // poll ignores slots with a negative descriptor, such as the listener during a refusal or
        // an absent connection.
        for (pollfd& lrSlot : lcPoll)
            lrSlot = pollfd{-1, POLLIN, 0};
        lcPoll[kServerWakeSlot].fd = mnWakeFd;
        lcPoll[kServerListenSlot].fd = mnListenFd;
        if (lpConnection && lbReading) lcPoll[kServerConnectionSlot].fd = lpConnection->Fd();
        if (poll(lcPoll, kServerPollSlots, lnTimeoutMs) < 0) continue; // interrupted

        if (lcPoll[kServerWakeSlot].revents != 0)
        {
            uint64_t lnCount = 0;
            (void)!read(mnWakeFd, &lnCount, sizeof lnCount);
        }
        if (lcPoll[kServerListenSlot].revents != 0) Accept();
        // A hang-up or an error also sets revents; ReadFrames then returns false and the
        // connection is dropped.
        if (lcPoll[kServerConnectionSlot].revents != 0)
        {
            lcFrames.clear();
            const bool lbOpen = lpConnection->ReadFrames(lcFrames);
            if (!lcFrames.empty())
            {
                std::lock_guard<std::mutex> lLock(mLock);
                // Frames of a connection that was replaced meanwhile are not answered.
                if (mpConnection == lpConnection)
                {
                    mcInput.insert(mcInput.end(), lcFrames.begin(), lcFrames.end());
                    mClockWake.notify_one();
                }
            }
            if (!lbOpen) Drop(lpConnection);
        }
    }
}

void tcSimTcpServer::RunClock()
{
    using namespace std::chrono;
    tmClock::time_point lnLast = tmClock::now();
    std::vector<uint8_t> lcInput;
    // The lock is held except while the camera runs. The camera's output reaches Deliver, which
    // locks mLock on this same thread, so it must never find the lock held here.
    std::unique_lock<std::mutex> lLock(mLock);
    for (;;)
    {
        // Wakes on stop, on new input, or after mnStepMs to move the clock on.
        mClockWake.wait_for(lLock, milliseconds(mnStepMs), [this] { return mbStop || !mcInput.empty(); });
        if (mbStop) return;
        // Checked before the swap empties the buffer, because only a full buffer had stopped the
        // network thread reading.
        const bool lbWasFull = mcInput.size() >= kSimTcpMaxPendingInputBytes;
        lcInput.clear();
        lcInput.swap(mcInput);
        lLock.unlock();

        if (lbWasFull) WakeNetwork(); // it stopped reading; there is room again
        if (!lcInput.empty()) mCamera.Receive(lcInput.data(), lcInput.size());
        // Whole milliseconds only; the rest carries over to the next step.
        const tmClock::time_point lnNow = tmClock::now();
        // Example: 7.6 ms since lnLast advances the camera 7 ms and moves lnLast 7 ms, carrying
        // 0.6 ms. After a 350 ms stall the camera advances 100 ms and lnLast jumps to now, so the
        // other 250 ms are dropped.
        milliseconds lnElapsed = duration_cast<milliseconds>(lnNow - lnLast);
        if (lnElapsed > milliseconds(kSimTcpMaxAdvanceMs))
        {
            lnElapsed = milliseconds(kSimTcpMaxAdvanceMs);
            lnLast = lnNow;
        }
        else
        {
            lnLast += lnElapsed;
        }
        if (lnElapsed.count() > 0) mCamera.Advance(static_cast<uint32_t>(lnElapsed.count()));

        lLock.lock();
    }
}
