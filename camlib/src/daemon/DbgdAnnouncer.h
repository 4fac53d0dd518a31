// DbgdAnnouncer.h - tells listeners that the daemon runs and on which port: one datagram per
// period to the announcement group (or any address the settings name).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class tcLog;

// "DBGD <name> <port>" with its terminating NUL; the port unsigned.
std::string FormatDbgdAnnouncement(const std::string& acName, uint16_t anPort);

class tcDbgdAnnouncer
{
public:
    // afText makes the datagram at each send, so a name set after the start is announced.
    tcDbgdAnnouncer(tcLog& arLog, std::string acHost, uint16_t anPort, int anPeriodMs,
                    std::function<std::string()> afText);
    ~tcDbgdAnnouncer();
    tcDbgdAnnouncer(const tcDbgdAnnouncer&) = delete;
    tcDbgdAnnouncer& operator=(const tcDbgdAnnouncer&) = delete;

    // The first datagram leaves one period after the start.
    void Start();
    // Wakes the sleep and joins the thread.
    void Stop();

private:
    void Announce();

    tcLog& mrLog;
    const std::string mHost;
    const uint16_t mPort;
    const int mPeriodMs;
    const std::function<std::string()> mfText;
    std::mutex mLock;
    std::condition_variable mWake;
    bool mStop = false;
    std::thread mThread;
};
