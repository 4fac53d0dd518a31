// LibraryLoad.cpp - what happens when a program loads and unloads the library.
#include "logging/Log.h"
#include "sinks/MakeLogConsumer.h"

#include <cstdlib>

namespace
{
// Load: the loggers that exist from the start (they keep the null device unless their own
// URI variables name a sink), then the default log sink named by VXCAMERA_DLL.
__attribute__((constructor)) void LibraryLoad()
{
    tcLog::CreateLoadTimeLoggers();
    if (const char* lcUri = getenv("VXCAMERA_DLL")) tcLog::SetDefaultConsumer(MakeLogConsumer(lcUri));
}

// Unload: open cameras are not closed here; the loaders' loggers go.
__attribute__((destructor)) void LibraryUnload()
{
    tcLog::DestroyLoadTimeLoggers();
}
} // namespace
