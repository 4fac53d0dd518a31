// TcpPeer.h - a camera's side of TCP connections for tests: listens on 127.0.0.1 and an ephemeral
// port, cuts the bytes of each connection into frames with the library's parser, records them and
// answers through a responder. It can drop connections, refuse new ones and stop reading.
#pragma once

#include "FrameBytes.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class tcCamParser;

class tcTcpPeer
{
  public:
    // Answers one received frame with the byte chunks to send back (possibly none).
    using tfResponder = std::function<std::vector<tmBytes>(const tmBytes& arFrame)>;

    tcTcpPeer();
    ~tcTcpPeer();
    tcTcpPeer(const tcTcpPeer&) = delete;
    tcTcpPeer& operator=(const tcTcpPeer&) = delete;

    // False when the listening socket could not be set up.
    bool Listening() const { return mPort != 0; }
    uint16_t Port() const { return mPort; }

    void SetResponder(tfResponder afResponder);
    // Closes every open connection from this side.
    void DropConnection();
    // Closes the listening socket (connections are refused) or listens again on the same port.
    void SetRefusing(bool abRefusing);
    // Stops or resumes reading from the connection (the camera's writes then back up).
    void SetReading(bool abReading);
    // Sends bytes on the newest open connection; false when there is none.
    bool Send(const tmBytes& arBytes);

    std::vector<tmBytes> Frames() const;
    size_t FrameCount(uint32_t anMsgId) const;
    // Raw bytes of each connection, in connection order.
    std::vector<tmBytes> Streams() const;
    // Connections accepted so far, and those still open.
    int Connections() const;
    int OpenConnections() const;
    void ClearFrames();

    bool WaitForFrames(uint32_t anMsgId, size_t anCount, std::chrono::milliseconds anLimit) const;
    bool WaitForConnections(int anCount, std::chrono::milliseconds anLimit) const;
    // Waits until no connection is open.
    bool WaitForDisconnect(std::chrono::milliseconds anLimit) const;
    bool WaitUntil(const std::function<bool()>& afDone, std::chrono::milliseconds anLimit) const;

  private:
    using tfCommand = std::function<void()>;

    // One accepted connection with its own framing.
    struct tsConnection
    {
        int Fd = -1;
        size_t Stream = 0; // index into mStreams
        std::unique_ptr<uint8_t[]> pBuffer;
        std::unique_ptr<tcCamParser> pParser;
    };

    void Run();
    // Runs a command on the peer thread and waits until it has run.
    void Execute(tfCommand afCommand);
    void Wake();
    bool OpenListener();
    void CloseConnections();
    void CloseConnection(size_t anIndex);
    void Accept();
    // False when the connection has ended.
    bool ReadConnection(tsConnection& arConnection);
    static void SendBytes(int anFd, const tmBytes& arBytes);
    static void OnFrame(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser);

    uint16_t mPort = 0;
    int mWakeFd = -1;
    // Touched by the peer thread only.
    int mListenFd = -1;
    std::vector<std::unique_ptr<tsConnection>> mOpen; // oldest first
    bool mReading = true;
    int mReplyFd = -1; // the connection whose frame is being answered

    mutable std::mutex mLock; // guards what follows
    mutable std::condition_variable mChanged;
    std::deque<tfCommand> mCommands;
    uint64_t mCommandsDone = 0;
    uint64_t mCommandsQueued = 0;
    bool mStop = false;
    int mOpenCount = 0;
    tfResponder mfResponder;
    std::vector<tmBytes> mFrames;
    std::vector<tmBytes> mStreams;
    int mConnections = 0;

    std::thread mThread;
};
