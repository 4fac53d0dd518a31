// LogPipe.cpp - binary records to a FIFO, opened without blocking and never created here.
#include "sinks/LogPipe.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

// A record written whole or not at all: writes up to PIPE_BUF bytes to a pipe are atomic.
static_assert(sizeof(tcLogMsg) <= PIPE_BUF, "a log record fits one atomic pipe write");

namespace
{
// Opens path for writing only when it is a FIFO that has a reader. Anything else at that path
// (a regular file, a device) is not opened at all, and the fstat check closes the window
// between stat and open.
int OpenFifo(const std::string& acPath)
{
    struct stat lsInfo;
    if (stat(acPath.c_str(), &lsInfo) != 0 || !S_ISFIFO(lsInfo.st_mode)) return -1;
    // Non-blocking: with no reader this fails with ENXIO instead of waiting for one.
    const int lnFd = open(acPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (lnFd < 0) return -1;
    if (fstat(lnFd, &lsInfo) != 0 || !S_ISFIFO(lsInfo.st_mode))
    {
        close(lnFd);
        return -1;
    }
    return lnFd;
}

// write() that never raises SIGPIPE into the process: SIGPIPE is blocked on this thread for the
// call, and one that the write raised is taken off the thread again before unblocking.
ssize_t WriteWithoutSigpipe(int anFd, const void* apData, size_t anBytes)
{
    sigset_t lsPipeSet;
    sigemptyset(&lsPipeSet);
    sigaddset(&lsPipeSet, SIGPIPE);
    sigset_t lsPending;
    sigemptyset(&lsPending);
    sigpending(&lsPending);
    const bool lbAlreadyPending = sigismember(&lsPending, SIGPIPE) == 1;
    sigset_t lsOldMask;
    pthread_sigmask(SIG_BLOCK, &lsPipeSet, &lsOldMask);

    ssize_t lnWritten;
    do
        lnWritten = write(anFd, apData, anBytes);
    while (lnWritten < 0 && errno == EINTR);
    const int lnError = errno;

    if (lnWritten < 0 && lnError == EPIPE && !lbAlreadyPending)
    {
        const struct timespec lsNoWait = {0, 0};
        while (sigtimedwait(&lsPipeSet, nullptr, &lsNoWait) < 0 && errno == EINTR)
        {
        }
    }
    pthread_sigmask(SIG_SETMASK, &lsOldMask, nullptr);
    errno = lnError;
    return lnWritten;
}
} // namespace

std::string tcLogPipe::PipeFolder()
{
    const char* lcTmp = getenv("TMPDIR");
    std::string lcFolder = (lcTmp != nullptr && lcTmp[0] != '\0') ? lcTmp : kDefaultPipeFolder;
    while (lcFolder.size() > 1 && lcFolder.back() == '/')
        lcFolder.pop_back();
    return lcFolder;
}

bool tcLogPipe::IsLocalHost(const std::string& acHost)
{
    return acHost.empty() || acHost == kLocalHost;
}

std::string tcLogPipe::PipePath(const std::string& acName, const std::string& acHost)
{
    if (IsLocalHost(acHost)) return PipeFolder() + "/" + acName;
    return "//" + acHost + "/pipe/" + acName;
}

tcLogPipe::tcLogPipe(const std::string& acName, const std::string& acHost)
    : tcLogConsumer("", ""), mPath(PipePath(acName, acHost)), mbLocal(IsLocalHost(acHost))
{
    mParameters = "," + mPath;
    std::lock_guard<std::mutex> lcGuard(mLock);
    if (mbLocal && TryOpen()) return;
    SetDescription("Error opening " + mPath);
    // A remote pipe can never appear on this computer: nothing to wait for.
    if (mbLocal) StartConnectThread();
}

tcLogPipe::~tcLogPipe()
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        mbStop = true;
    }
    mWake.notify_all();
    if (mConnectThread.joinable()) mConnectThread.join();
    if (mFd >= 0) close(mFd);
}

bool tcLogPipe::TryOpen()
{
    const int lnFd = OpenFifo(mPath);
    if (lnFd < 0) return false;
    mFd = lnFd;
    SetDescription(mPath);
    return true;
}

void tcLogPipe::StartConnectThread()
{
    // A previous thread ended when it opened the pipe; it holds nothing, so the join is quick.
    if (mConnectThread.joinable()) mConnectThread.join();
    mConnectThread = std::thread(&tcLogPipe::ConnectLoop, this);
}

void tcLogPipe::ConnectLoop()
{
    std::unique_lock<std::mutex> lcGuard(mLock);
    while (!mbStop)
    {
        if (mWake.wait_for(lcGuard, std::chrono::milliseconds(kConnectRetryMs), [this] { return mbStop; }))
            break;
        if (TryOpen()) break;
    }
}

void tcLogPipe::Write(const tcLogMsg& arMsg)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    if (mFd < 0) return;
    // Never blocks the logger: a full pipe (EAGAIN) drops the record.
    if (WriteWithoutSigpipe(mFd, &arMsg, sizeof arMsg) >= 0 || errno != EPIPE) return;
    // The reader went away: wait for the next one.
    close(mFd);
    mFd = -1;
    SetDescription("Error opening " + mPath);
    if (!mbStop) StartConnectThread();
}

bool tcLogPipe::IsConnected() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mFd >= 0;
}
