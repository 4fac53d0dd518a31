// ProcessThreads.h - the threads of this process, as /proc/self/task lists them.
#pragma once

int ThreadCount();
