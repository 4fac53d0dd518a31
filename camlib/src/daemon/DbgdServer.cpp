// DbgdServer.cpp - listening, accepting, serving one command per client, and stopping.
#include "daemon/DbgdServer.h"
#include "daemon/DbgdLevels.h"
#include "NumberConstants.h"

#include "daemon/DbgdAnnouncer.h"
#include "logging/Log.h"
#include "sockets/ReadinessWait.h"
#include "sockets/Socket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
constexpr int kClientLevel = 3;
// Room for a burst of clients: those beyond the client limit are turned away at once, which is
// better than having their connection attempts dropped and retried for seconds (a backlog of 2).
constexpr int kListenBacklog = 64;
constexpr const char* kUnknownPeer = "?";
} // namespace

// One accepted connection, owned by mClients through a unique_ptr, so the pointer handed to its
// thread stays valid until Reap joins that thread. Done is set by the thread as its last step,
// which lets Reap join it without blocking for long.
struct tcDbgdServer::tsClient
{
    HSocket Socket;
    std::thread Thread;
    std::atomic<bool> Done{false};
};

tcDbgdServer::tcDbgdServer(const tsDbgdSettings& arSettings, tcLog& arLog, tfDispatch afDispatch,
                           tfName afName)
    : mSettings(arSettings), mrLog(arLog), mfDispatch(std::move(afDispatch)), mfName(std::move(afName))
{
    // A non-blocking eventfd that Stop writes to end the accept wait at once. When eventfd fails,
    // mWakeFd stays -1, Serve polls the listener alone, and a stop is then seen within
    // kAcceptWaitMs.
    mWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

tcDbgdServer::~tcDbgdServer()
{
    // Stop runs before the eventfd is closed, because the server thread may still be polling it.
    Stop();
    if (mWakeFd >= 0) close(mWakeFd);
}

void tcDbgdServer::Start()
{
    // A running server is left alone, so a second Start never makes a second thread.
    if (mThread.joinable()) return;
    mStop = false;
    mThread = std::thread(&tcDbgdServer::Serve, this);
}

void tcDbgdServer::Stop()
{
    {
        // mStop is set under mSleepLock so a thread in SleepUnlessStopped cannot test the flag,
        // miss this change and then miss the notify below.
        std::lock_guard<std::mutex> lcGuard(mSleepLock);
        mStop = true;
    }
    mSleepWake.notify_all();
    const uint64_t lnOne = 1;
    // Adding 1 to the eventfd counter makes it readable, which ends the poll in Serve without
    // waiting out kAcceptWaitMs.
    if (mWakeFd >= 0 && write(mWakeFd, &lnOne, sizeof lnOne) < 0)
    {
        // Cannot happen short of a counter overflow; the accept wait then ends on its own limit.
    }
    // Serve ends with Reap(true), so once this join returns every client thread has been joined
    // too.
    if (mThread.joinable()) mThread.join();
}

int tcDbgdServer::ActiveClients() const
{
    // Clients still listed but marked Done are waiting only to be reaped, so they are not counted.
    std::lock_guard<std::mutex> lcGuard(mClientsLock);
    return static_cast<int>(std::count_if(mClients.begin(), mClients.end(),
                                          [](const std::unique_ptr<tsClient>& arClient)
                                          { return !arClient->Done; }));
}

bool tcDbgdServer::SleepUnlessStopped(int anMs)
{
    std::unique_lock<std::mutex> lcGuard(mSleepLock);
    // wait_for with a predicate answers true when mStop became true. Negating it gives false on
    // stop and true when the full time passed.
    return !mSleepWake.wait_for(lcGuard, std::chrono::milliseconds(anMs), [this] { return mStop.load(); });
}

bool tcDbgdServer::OpenListener(HSocket& arListener)
{
    // The delay grows by kRetryGrowth up to RetryMaxMs. With the defaults it runs 2000, 2200, 2420
    // ms and so on, up to 30000. The log shows whole seconds by integer division, so 2420 ms is
    // reported as 2 s.
    double lnDelayMs = mSettings.RetryStartMs;
    while (!mStop)
    {
        if (arListener.Create(mSettings.Port, teSocketType::Stream, mSettings.ListenAddress.c_str())) break;
        const int lnSleepMs = static_cast<int>(lnDelayMs);
        mrLog.logSystemError("tcDbgd::Server, Error creating socket on port %d - retry in %d s",
                             mSettings.Port, lnSleepMs / kMillisPerSecond);
        if (!SleepUnlessStopped(lnSleepMs)) return false;
        lnDelayMs =
            std::min(lnDelayMs * tsDbgdSettings::kRetryGrowth, static_cast<double>(mSettings.RetryMaxMs));
    }
    // Covers a stop raised after Create succeeded, as well as a loop left because of the stop.
    if (mStop) return false;
    if (!arListener.Listen(kListenBacklog))
    {
        fprintf(stderr, "%s\n", LastErrorText("s.Listen").c_str());
        mrLog.LogError("tcDbgd::Server: unable to listen() on socket");
        arListener.Close();
        return false;
    }
    sockaddr_in lsBound;
    socklen_t lnLength = sizeof lsBound;
    // With Port 0 the system picks the port, and getsockname reads the one actually bound. If
    // getsockname fails, mPort keeps its earlier value.
    if (getsockname(arListener.GetFd(), reinterpret_cast<sockaddr*>(&lsBound), &lnLength) == 0)
        mPort = ntohs(lsBound.sin_port);
    return true;
}

void tcDbgdServer::Serve()
{
    mrLog.logDebug(kLifecycleLevel, "tcDbgd::Server starting on port %d", mSettings.Port);
    HSocket lcListener;
    if (!OpenListener(lcListener)) return;
    mrLog.logDebug(kLifecycleLevel, "tcDbgd::Server listening on %s:%u", mSettings.ListenAddress.c_str(),
                   static_cast<unsigned>(mPort.load()));

    // The port is copied once so the announcer's lambda never reads mPort, which is reset to 0
    // below while the announcer is still running.
    const uint16_t lnPort = mPort;
    tcDbgdAnnouncer lcAnnouncer(mrLog, mSettings.AnnounceHost, mSettings.AnnouncePort,
                                mSettings.AnnouncePeriodMs,
                                [this, lnPort] { return FormatDbgdAnnouncement(mfName(), lnPort); });
    lcAnnouncer.Start();

    while (!mStop)
    {
        pollfd lsFds[2] = {{lcListener.GetFd(), POLLIN, 0}, {mWakeFd, POLLIN, 0}};
        // Reap runs after every wait, timeouts included, so finished client threads are joined
        // within about kAcceptWaitMs.
        const int lnReady = WaitReady(lsFds, mWakeFd >= 0 ? 2 : 1, tsDbgdSettings::kAcceptWaitMs);
        Reap(false);
        // The mStop test keeps a connection that arrives together with the stop from being
        // accepted.
        if (lnReady > 0 && (lsFds[0].revents & POLLIN) != 0 && !mStop) AcceptClient(lcListener);
    }

    // The listener is closed first so no client can arrive. The announcer is then stopped, and the
    // remaining clients are woken and joined last.
    lcListener.Close();
    mPort = 0;
    lcAnnouncer.Stop();
    Reap(true);
}

void tcDbgdServer::AcceptClient(HSocket& arListener)
{
    auto lpClient = std::make_unique<tsClient>();
    // When accept fails, the unused tsClient is freed as lpClient goes out of scope.
    if (!arListener.Accept(&lpClient->Socket, 0)) return;
    std::lock_guard<std::mutex> lcGuard(mClientsLock);
    // The limit counts every listed client, including those Done but not yet reaped. With
    // MaxClients 8, the ninth connection is closed at once.
    if (static_cast<int>(mClients.size()) >= mSettings.MaxClients)
    {
        const char* lcPeer = lpClient->Socket.PeerAddress();
        mrLog.LogError("tcDbgd:: %d clients are being served, closing the connection from %s",
                       static_cast<int>(mClients.size()), lcPeer != nullptr ? lcPeer : kUnknownPeer);
        lpClient->Socket.Close();
        return;
    }
    // The raw pointer is taken before the move empties lpClient. The thread is started while
    // mClientsLock is held, so Reap never sees a listed client without its thread.
    tsClient* lpServed = lpClient.get();
    mClients.push_back(std::move(lpClient));
    lpServed->Thread = std::thread(&tcDbgdServer::ServeClient, this, lpServed);
}

void tcDbgdServer::ServeClient(tsClient* apClient)
{
    HSocket& lrSocket = apClient->Socket;
    const char* lcPeer = lrSocket.PeerAddress();
    mrLog.logDebug(kClientLevel, "tcDbgd::StartWorkerBee for client from %s",
                   lcPeer != nullptr ? lcPeer : kUnknownPeer);

    // The buffer is zeroed and one read takes at most kCommandBytes - 1 bytes, so the command
    // always ends in NUL. A command must arrive within this single Recv.
    char lcCommand[kCommandBytes] = {};
    const int lnRead = lrSocket.Recv(lcCommand, kCommandBytes - 1, mSettings.ClientLimitMs, 0);
    if (lnRead > 0)
    {
        mrLog.logDebug(kClientLevel, "tcDbgd:: read command: %s", lcCommand);
        mfDispatch(&lrSocket, lcCommand);
    }
    else if (!mStop)
    {
        // errno is set so LastErrorText names a timeout or a peer that closed without sending.
        // Nothing is printed during a stop, when Reap's shutdown makes reads fail.
        if (lnRead == HSocket::kResultTimeout) errno = ETIMEDOUT;
        if (lnRead == 0) errno = ENODATA;
        fprintf(stderr, "%s\n", LastErrorText("read").c_str());
    }

    // The answer ends with the connection: end our side, take what the client still sent (so the
    // close does not reset the connection under an unread answer), then close.
    if (lrSocket.GetFd() >= 0) shutdown(lrSocket.GetFd(), SHUT_WR);
    // At most kDrainBytes (64 KiB) is taken without blocking; the loop ends at the first empty or
    // failed read.
    char lcDrain[kCommandBytes];
    for (int lnTaken = 0; lnTaken < kDrainBytes;)
    {
        const int lnCount = lrSocket.Recv(lcDrain, sizeof lcDrain, 0, MSG_DONTWAIT);
        if (lnCount <= 0) break;
        lnTaken += lnCount;
    }
    {
        // The close happens under mClientsLock because Reap(true) shuts down unfinished clients'
        // sockets under the same lock, so a shutdown cannot reach a descriptor that is being
        // closed.
        std::lock_guard<std::mutex> lcGuard(mClientsLock);
        lrSocket.Close();
    }
    // Done is set only after the socket is closed, so a reaped client has nothing left open and
    // its join returns promptly.
    apClient->Done = true;
}

void tcDbgdServer::Reap(bool abAll)
{
    // Finished clients are moved out under the lock and destroyed after their threads are joined.
    std::list<std::unique_ptr<tsClient>> lcFinished;
    {
        std::lock_guard<std::mutex> lcGuard(mClientsLock);
        for (auto lcIt = mClients.begin(); lcIt != mClients.end();)
        {
            // Shutdown wakes a client blocked in Recv, so the join below does not wait out
            // ClientLimitMs.
            if (abAll && !(*lcIt)->Done) (*lcIt)->Socket.Shutdown();
            if (abAll || (*lcIt)->Done)
            {
                lcFinished.push_back(std::move(*lcIt));
                lcIt = mClients.erase(lcIt);
            }
            else
                ++lcIt;
        }
    }
    // Joined outside the lock: a finishing client takes it to close its socket.
    for (auto& lpClient : lcFinished)
        if (lpClient->Thread.joinable()) lpClient->Thread.join();
}
