// ProcessThreads.cpp - counting the entries of /proc/self/task.
#include "ProcessThreads.h"

#include <dirent.h>

// Each entry of /proc/self/task except "." and ".." is one thread. Returns -1 when the directory
// cannot be opened.
int ThreadCount()
{
    DIR* lpDir = opendir("/proc/self/task");
    if (lpDir == nullptr) return -1;
    int lnCount = 0;
    while (const dirent* lpEntry = readdir(lpDir))
        if (lpEntry->d_name[0] != '.') ++lnCount;
    closedir(lpDir);
    return lnCount;
}
