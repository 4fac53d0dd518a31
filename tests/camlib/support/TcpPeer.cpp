// TcpPeer.cpp - a TCP camera peer for transport tests. Every descriptor is used on the peer
// thread only; other threads hand it commands.
#include "TcpPeer.h"

#include "WaitUntil.h"

#include "frame/CamMsgHeader.h"
#include "frame/CamParser.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Bytes taken per recv call. A larger burst is read over several poll rounds and fed to the parser
// piece by piece.
constexpr int kPeerReadChunkBytes = 65536;
constexpr int kBacklog = 4;
constexpr int kPollMs = 1000; // an upper bound only: commands and stops wake the thread at once
} // namespace

tcTcpPeer::tcTcpPeer()
{
    // The eventfd lets Execute and the destructor interrupt poll. If it or the listener cannot be
    // made, no thread starts, and Execute then returns without running anything.
    mWakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (mWakeFd < 0 || !OpenListener()) return;
    mThread = std::thread([this] { Run(); });
}

tcTcpPeer::~tcTcpPeer()
{
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        // mStop is set under the lock before the wake, so both the command loop and callers
        // waiting in Execute see it.
        mStop = true;
    }
    Wake();
    if (mThread.joinable()) mThread.join();
    // Descriptors are closed only after the join, because while the thread runs it is the only one
    // touching them.
    CloseConnections();
    if (mListenFd >= 0) close(mListenFd);
    if (mWakeFd >= 0) close(mWakeFd);
}

bool tcTcpPeer::OpenListener()
{
    mListenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mListenFd < 0) return false;
    const int lnOn = 1;
    // SO_REUSEADDR lets SetRefusing(false) bind the same port again right after the old listener
    // was closed.
    setsockopt(mListenFd, SOL_SOCKET, SO_REUSEADDR, &lnOn, sizeof lnOn);
    sockaddr_in lsAddress;
    memset(&lsAddress, 0, sizeof lsAddress);
    lsAddress.sin_family = AF_INET;
    lsAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    lsAddress.sin_port = htons(mPort); // 0 the first time: the system chooses
    socklen_t lnLength = sizeof lsAddress;
    if (bind(mListenFd, reinterpret_cast<sockaddr*>(&lsAddress), sizeof lsAddress) != 0 ||
        listen(mListenFd, kBacklog) != 0 ||
        getsockname(mListenFd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength) != 0)
    {
        close(mListenFd);
        mListenFd = -1;
        return false;
    }
    // The port read back after the first bind stays in mPort, so a reopened listener keeps the
    // port the camera connects to.
    mPort = ntohs(lsAddress.sin_port);
    return true;
}

void tcTcpPeer::Wake()
{
    const uint64_t lnOne = 1;
    // An eventfd write adds to its counter, so one pending wake covers any number of queued
    // commands.
    if (mWakeFd >= 0 && write(mWakeFd, &lnOne, sizeof lnOne) < 0)
    {
        // The counter is far from overflowing; nothing to do.
    }
}

void tcTcpPeer::Execute(tfCommand afCommand)
{
    std::unique_lock<std::mutex> lcLock(mLock);
    // With no thread, nothing would run the command; after a stop it would never run either. The
    // call returns at once in both cases.
    if (!mThread.joinable() || mStop) return;
    mCommands.push_back(std::move(afCommand));
    // Tickets count queued commands. The third queued command waits until mCommandsDone reaches 3,
    // or until a stop, in which case it may never have run.
    const uint64_t lnTicket = ++mCommandsQueued;
    Wake();
    mChanged.wait(lcLock, [&] { return mCommandsDone >= lnTicket || mStop; });
}

void tcTcpPeer::Run()
{
    std::vector<pollfd> lcFds;
    for (;;)
    {
        // Queued commands run first each round, one at a time and outside the lock, so they may
        // use descriptors and take the lock themselves.
        for (;;)
        {
            tfCommand lfCommand;
            {
                std::lock_guard<std::mutex> lcGuard(mLock);
                if (mStop) return;
                if (mCommands.empty()) break;
                lfCommand = std::move(mCommands.front());
                mCommands.pop_front();
            }
            lfCommand();
            {
                std::lock_guard<std::mutex> lcGuard(mLock);
                ++mCommandsDone;
            }
            mChanged.notify_all();
        }

        // Index 0 is the wake fd, 1 the listener, 2+i connection i. poll ignores negative
        // descriptors, so a closed listener or reading switched off simply stops those events and
        // leaves data in the kernel.
        lcFds.assign({{mWakeFd, POLLIN, 0}, {mListenFd, POLLIN, 0}});
        for (const auto& lrConnection : mOpen)
            lcFds.push_back({mReading ? lrConnection->Fd : -1, POLLIN, 0});
        // A timeout or poll error skips straight back to the command loop.
        if (poll(lcFds.data(), lcFds.size(), kPollMs) <= 0) continue;
        if (lcFds[0].revents != 0)
        {
            uint64_t lnCount;
            // Reading resets the counter, so the next poll does not return at once.
            if (read(mWakeFd, &lnCount, sizeof lnCount) < 0)
            {
                // Already drained.
            }
        }
        // Newest last: closing one while walking backwards leaves the earlier indices valid.
        for (size_t lnIndex = mOpen.size(); lnIndex-- > 0;)
            if (lcFds[2 + lnIndex].revents != 0 && !ReadConnection(*mOpen[lnIndex])) CloseConnection(lnIndex);
        // Accepting comes after the read loop, so lcFds still lines up with mOpen during that
        // loop. The new connection is polled from the next round.
        if (lcFds[1].revents != 0) Accept();
    }
}

void tcTcpPeer::Accept()
{
    const int lnFd = accept4(mListenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (lnFd < 0) return;
    auto lpConnection = std::make_unique<tsConnection>();
    lpConnection->Fd = lnFd;
    // Each connection gets its own zeroed buffer and parser, so frames split across reads are
    // reassembled per connection. OnFrame receives this peer as user data.
    lpConnection->pBuffer.reset(new uint8_t[kCamReceiveBufferBytes]());
    lpConnection->pParser.reset(new tcCamParser(lpConnection->pBuffer.get(), kCamReceiveBufferBytes, false));
    lpConnection->pParser->SetCallback(&tcTcpPeer::OnFrame, this);
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        // Stream is the connection's index in mStreams, which keeps the bytes of every connection,
        // closed or not. mConnections counts all accepted connections, mOpenCount only those still
        // open.
        lpConnection->Stream = mStreams.size();
        mStreams.emplace_back();
        ++mConnections;
        ++mOpenCount;
    }
    mOpen.push_back(std::move(lpConnection));
    mChanged.notify_all();
}

void tcTcpPeer::CloseConnection(size_t anIndex)
{
    close(mOpen[anIndex]->Fd);
    mOpen.erase(mOpen.begin() + static_cast<long>(anIndex));
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        --mOpenCount;
    }
    mChanged.notify_all();
}

void tcTcpPeer::CloseConnections()
{
    while (!mOpen.empty())
        CloseConnection(mOpen.size() - 1);
}

bool tcTcpPeer::ReadConnection(tsConnection& arConnection)
{
    std::vector<uint8_t> lcChunk(kPeerReadChunkBytes);
    const ssize_t lnCount = recv(arConnection.Fd, lcChunk.data(), lcChunk.size(), 0);
    // 0 means the other side closed and a negative value an error. Either way the caller closes
    // the connection.
    if (lnCount <= 0) return false;
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        tmBytes& lrStream = mStreams[arConnection.Stream];
        // Bytes are stored raw before parsing, so Streams() also shows bytes the parser rejects.
        lrStream.insert(lrStream.end(), lcChunk.begin(), lcChunk.begin() + lnCount);
    }
    // mReplyFd tells OnFrame which connection to answer. It is set only for the duration of this
    // Parse call, all on the peer thread.
    mReplyFd = arConnection.Fd;
    arConnection.pParser->Parse(lcChunk.data(), static_cast<int>(lnCount));
    mReplyFd = -1;
    mChanged.notify_all();
    return true;
}

void tcTcpPeer::OnFrame(int anCode, void* apFrame, int anFrameLength, int /*anChecksum*/, void* apUser)
{
    tcTcpPeer* lpPeer = static_cast<tcTcpPeer*>(apUser);
    // Only frames the parser reports as complete and valid are recorded and answered.
    if (anCode != PARSER_FRAME_OK) return;
    const uint8_t* lpBytes = static_cast<const uint8_t*>(apFrame);
    tmBytes lcFrame(lpBytes, lpBytes + anFrameLength);
    tfResponder lfResponder;
    {
        std::lock_guard<std::mutex> lcGuard(lpPeer->mLock);
        lpPeer->mFrames.push_back(lcFrame);
        lfResponder = lpPeer->mfResponder;
    }
    // The responder runs outside the lock on the peer thread. Its replies go back on the
    // connection that sent the frame.
    if (lfResponder)
        for (const tmBytes& lrReply : lfResponder(lcFrame))
            SendBytes(lpPeer->mReplyFd, lrReply);
}

void tcTcpPeer::SendBytes(int anFd, const tmBytes& arBytes)
{
    size_t lnSent = 0;
    // Loops over partial sends. MSG_NOSIGNAL turns a send to a closed peer into an error return
    // instead of a signal; after a failed send, the rest is dropped silently.
    while (anFd >= 0 && lnSent < arBytes.size())
    {
        const ssize_t lnCount = send(anFd, arBytes.data() + lnSent, arBytes.size() - lnSent, MSG_NOSIGNAL);
        if (lnCount <= 0) return;
        lnSent += static_cast<size_t>(lnCount);
    }
}

void tcTcpPeer::SetResponder(tfResponder afResponder)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mfResponder = std::move(afResponder);
}

void tcTcpPeer::DropConnection()
{
    // Runs through Execute so descriptors are closed on the peer thread. Returns once every open
    // connection is closed.
    Execute([this] { CloseConnections(); });
}

void tcTcpPeer::SetRefusing(bool abRefusing)
{
    Execute(
        [this, abRefusing]
        {
            // Closing the listener makes new connection attempts fail. Reopening binds the
            // remembered mPort, and Run picks up either change when it rebuilds lcFds next round.
            if (abRefusing && mListenFd >= 0)
            {
                close(mListenFd);
                mListenFd = -1;
            }
            else if (!abRefusing && mListenFd < 0)
            {
                OpenListener();
            }
        });
}

void tcTcpPeer::SetReading(bool abReading)
{
    // While false, Run stops polling connections, so incoming bytes pile up unread in the kernel
    // buffers.
    Execute([this, abReading] { mReading = abReading; });
}

bool tcTcpPeer::Send(const tmBytes& arBytes)
{
    bool lbSent = false;
    Execute(
        [&]
        {
            // Only the newest connection is sent to. lbSent stays false when none is open or the
            // command did not run.
            if (mOpen.empty()) return;
            SendBytes(mOpen.back()->Fd, arBytes);
            lbSent = true;
        });
    return lbSent;
}

std::vector<tmBytes> tcTcpPeer::Frames() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mFrames;
}

size_t tcTcpPeer::FrameCount(uint32_t anMsgId) const
{
    size_t lnCount = 0;
    // Counts over a copy of the frames taken under the lock.
    for (const tmBytes& lrFrame : Frames())
        if (FrameId(lrFrame) == anMsgId) ++lnCount;
    return lnCount;
}

std::vector<tmBytes> tcTcpPeer::Streams() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mStreams;
}

int tcTcpPeer::Connections() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mConnections;
}

int tcTcpPeer::OpenConnections() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mOpenCount;
}

void tcTcpPeer::ClearFrames()
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    mFrames.clear();
}

bool tcTcpPeer::WaitUntil(const std::function<bool()>& afDone, std::chrono::milliseconds anLimit) const
{
    // Polled: the condition may read state outside this peer.
    return ::WaitUntil(afDone, anLimit);
}

bool tcTcpPeer::WaitForFrames(uint32_t anMsgId, size_t anCount, std::chrono::milliseconds anLimit) const
{
    // Polled, since frames are recorded without signalling any condition for this count.
    return WaitUntil([&] { return FrameCount(anMsgId) >= anCount; }, anLimit);
}

bool tcTcpPeer::WaitForConnections(int anCount, std::chrono::milliseconds anLimit) const
{
    std::unique_lock<std::mutex> lcLock(mLock);
    // mChanged is notified by Accept and CloseConnection. wait_for returns false when the limit
    // passes with the count still short.
    return mChanged.wait_for(lcLock, anLimit, [&] { return mConnections >= anCount; });
}

bool tcTcpPeer::WaitForDisconnect(std::chrono::milliseconds anLimit) const
{
    std::unique_lock<std::mutex> lcLock(mLock);
    // True once every accepted connection has been closed, whether by the camera, by
    // DropConnection or by a read error.
    return mChanged.wait_for(lcLock, anLimit, [&] { return mOpenCount == 0; });
}
