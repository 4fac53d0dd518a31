// HangGuard.h - ends the test program with a failure when a step does not return in time. A reader
// that opened a FIFO or read an endless file without the shared bounded read would otherwise hang
// the suite until its time-out, or exhaust the machine's memory first.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

class tcHangGuard
{
public:
    // Far beyond a refused read (microseconds), well within the suite's time-out.
    static constexpr int kDefaultLimitMs = 5000;

    explicit tcHangGuard(const char* acStep, int anLimitMs = kDefaultLimitMs)
        : mpStep(acStep), mnLimitMs(anLimitMs), mcWatch([this] { Watch(); })
    {
    }
    ~tcHangGuard()
    {
        {
            const std::lock_guard<std::mutex> lcLock(mcMutex);
            mbReturned = true;
        }
        mcReturned.notify_one();
        mcWatch.join();
    }
    tcHangGuard(const tcHangGuard&) = delete;
    tcHangGuard& operator=(const tcHangGuard&) = delete;

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lcLock(mcMutex);
        if (mcReturned.wait_for(lcLock, std::chrono::milliseconds(mnLimitMs), [this] { return mbReturned; }))
            return;
        std::fprintf(stderr, "FAIL!  : %s did not return within %d ms\n", mpStep, mnLimitMs);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    const char* mpStep;
    int mnLimitMs;
    std::mutex mcMutex;
    std::condition_variable mcReturned;
    bool mbReturned = false;
    std::thread mcWatch; // last: started once the members it uses exist
};
