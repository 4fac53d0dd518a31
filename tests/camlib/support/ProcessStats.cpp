// ProcessStats.cpp - thread count and CPU time of the test process.
#include "ProcessStats.h"
#include "WaitUntil.h"

#include <dirent.h>
#include <time.h>

int ThreadCount()
{
    // Returns −1 when /proc is not available.
    DIR* lpDir = opendir("/proc/self/task");
    if (lpDir == nullptr) return -1;
    int lnCount = 0;
    while (const dirent* lpEntry = readdir(lpDir))
        if (lpEntry->d_name[0] != '.') ++lnCount;
    closedir(lpDir);
    return lnCount;
}

bool SettlesAt(int anThreads)
{
    // Polled rather than read once, because threads may take a moment to exit or start. Uses
    // WaitUntil's default limit.
    return WaitUntil([&] { return ThreadCount() == anThreads; });
}

double ProcessCpuSeconds()
{
    constexpr double kNanosPerSecond = 1e9;
    timespec lsTime{};
    // CLOCK_PROCESS_CPUTIME_ID sums all threads. 2 s plus 500000000 ns gives 2.5.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &lsTime);
    return static_cast<double>(lsTime.tv_sec) + static_cast<double>(lsTime.tv_nsec) / kNanosPerSecond;
}
