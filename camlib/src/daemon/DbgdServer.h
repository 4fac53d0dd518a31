// DbgdServer.h - the daemon's TCP command server: the listening thread (with retries while the
// port is busy), the announcer, and a bounded set of short client threads, all stopped
// cooperatively and joined.
#pragma once

#include "daemon/DbgdSettings.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class HSocket;
class tcLog;

class tcDbgdServer
{
public:
    // Runs one received command (NUL-terminated) for the client.
    using tfDispatch = std::function<void(HSocket* apClient, const char* acCommand)>;
    // The daemon's name at the moment of an announcement.
    using tfName = std::function<std::string()>;

    static constexpr int kCommandBytes = 1024; // at most 1023 used, so the text ends in NUL
    // Bytes a finished client may still have sent, read before closing so the close is orderly.
    static constexpr int kDrainBytes = 64 * 1024;

    tcDbgdServer(const tsDbgdSettings& arSettings, tcLog& arLog, tfDispatch afDispatch, tfName afName);
    ~tcDbgdServer();
    tcDbgdServer(const tcDbgdServer&) = delete;
    tcDbgdServer& operator=(const tcDbgdServer&) = delete;

    // Clears the stop flag, then starts the server thread (an earlier Stop is not undone by it).
    void Start();
    // Wakes every wait, shuts the client connections down and joins every thread.
    void Stop();
    bool Running() const { return mThread.joinable(); }
    // The port listened on, 0 while not listening.
    uint16_t Port() const { return mPort; }
    // Client threads not yet finished.
    int ActiveClients() const;

private:
    struct tsClient;

    void Serve();
    // Binds and listens, retrying with a growing delay while the port is busy; false on stop or
    // when listen fails.
    bool OpenListener(HSocket& arListener);
    // Sleeps up to anMs; false when stopped meanwhile.
    bool SleepUnlessStopped(int anMs);
    void AcceptClient(HSocket& arListener);
    void ServeClient(tsClient* apClient);
    // Joins finished client threads (all of them when abAll, after waking them).
    void Reap(bool abAll);

    const tsDbgdSettings mSettings;
    tcLog& mrLog;
    const tfDispatch mfDispatch;
    const tfName mfName;

    std::atomic<bool> mStop{true};
    std::atomic<uint16_t> mPort{0};
    int mWakeFd = -1; // eventfd: the accept wait ends when it is written
    std::mutex mSleepLock;
    std::condition_variable mSleepWake;
    std::thread mThread;

    mutable std::mutex mClientsLock; // guards the list and every client socket's close
    std::list<std::unique_ptr<tsClient>> mClients;
};
