// ProcessStats.h - what a test can read about its own process: threads and CPU time.
#pragma once

// Entries of /proc/self/task: the process's threads.
int ThreadCount();
// True once the process runs exactly anThreads threads, false if it does not within kSettleLimit.
bool SettlesAt(int anThreads);
// User plus system CPU time of the whole process, in seconds.
double ProcessCpuSeconds();
