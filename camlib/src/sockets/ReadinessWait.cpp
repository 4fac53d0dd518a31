// ReadinessWait.cpp - poll with EINTR retries against a fixed deadline.
#include "sockets/ReadinessWait.h"

#include <cerrno>
#include <chrono>

int WaitReady(pollfd* apFds, nfds_t anCount, int anTimeoutMs)
{
    using namespace std::chrono;
    // The deadline is fixed once, so signals do not stretch the total wait; with a negative limit
    // it is never used.
    const auto lnDeadline = steady_clock::now() + milliseconds(anTimeoutMs < 0 ? 0 : anTimeoutMs);
    int lnWaitMs = anTimeoutMs;
    for (;;)
    {
        const int lnReady = poll(apFds, anCount, lnWaitMs);
        if (lnReady >= 0 || errno != EINTR) return lnReady;
        if (anTimeoutMs < 0) continue;
        const auto lnLeft = duration_cast<milliseconds>(lnDeadline - steady_clock::now()).count();
        // Example: a 1000 ms wait interrupted after 300 ms polls again for about 700 ms; past the
        // deadline it polls with 0 and returns at once.
        lnWaitMs = lnLeft > 0 ? static_cast<int>(lnLeft) : 0;
    }
}
