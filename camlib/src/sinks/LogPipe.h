// LogPipe.h - sends each record's 304 bytes to a named pipe (a FIFO) that a reader created.
#pragma once

#include "logging/LogConsumer.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class tcLogPipe : public tcLogConsumer
{
  public:
    static constexpr const char* kLocalHost = ".";
    // Folder of the local pipes when TMPDIR is not set.
    static constexpr const char* kDefaultPipeFolder = "/tmp";
    static constexpr int kConnectRetryMs = 500;

    // $TMPDIR when set and not empty, else kDefaultPipeFolder; no trailing '/'.
    static std::string PipeFolder();
    // Local host ("." or empty): PipeFolder() + "/" + name. Any other host: "//host/pipe/name",
    // a remote pipe, which cannot be opened here.
    static std::string PipePath(const std::string& acName, const std::string& acHost);
    static bool IsLocalHost(const std::string& acHost);

    // Never creates the FIFO. While it is not there or has no reader, a connect thread retries
    // every kConnectRetryMs and records are discarded.
    explicit tcLogPipe(const std::string& acName, const std::string& acHost = kLocalHost);
    ~tcLogPipe() override;

    void Write(const tcLogMsg& arMsg) override;
    const char* TypeName() const override { return "PIPE"; }

    const std::string& Path() const { return mPath; }
    bool IsConnected() const;

  private:
    // Opens the FIFO when one is there with a reader; mLock held.
    bool TryOpen();
    // Starts the connect thread unless one is running; mLock held, mFd closed.
    void StartConnectThread();
    void ConnectLoop();

    std::string mPath;
    bool mbLocal;
    // Guards the descriptor, the description and the thread's stop flag: the connect thread
    // sets them while writers use them.
    mutable std::mutex mLock;
    std::condition_variable mWake;
    bool mbStop = false;
    int mFd = -1;
    std::thread mConnectThread;
};
