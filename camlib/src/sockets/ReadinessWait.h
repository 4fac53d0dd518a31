// ReadinessWait.h - a poll that survives signals: interrupted waits go on with the time left.
#pragma once

#include <poll.h>

// Waits up to anTimeoutMs (negative = no limit) for any of the descriptors. Answers poll's count
// of ready descriptors, 0 on time-out, -1 on failure. Only an interrupted wait (EINTR) is retried.
int WaitReady(pollfd* apFds, nfds_t anCount, int anTimeoutMs);
