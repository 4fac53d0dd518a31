// ProcessStats.h - what a test can read about its own process: threads and CPU time.
#pragma once

// Entries of /proc/self/task: the process's threads.
int ThreadCount();
// User plus system CPU time of the whole process, in seconds.
double ProcessCpuSeconds();
