// LibraryLoad.cpp - what happens when a program loads and unloads the library.
#include "logging/Log.h"
#include "sinks/MakeLogConsumer.h"
#include "vxdbgd.h"

#include <cstdlib>
#include <iostream>

namespace
{
constexpr const char* kDaemonName = "VE Rodeze VIZ";

// Load: the loggers that exist from the start (they keep the null device unless their own
// URI variables name a sink), then the default log sink named by VXCAMERA_DLL.
__attribute__((constructor)) void LibraryLoad()
{
    // The standard streams may not be set up yet when a library's constructor runs; the sinks
    // made here (and the daemon's log lines) may write to them at once.
    static std::ios_base::Init lcStreams;
    tcLog::CreateLoadTimeLoggers();
    if (const char* lcUri = getenv("VXCAMERA_DLL")) tcLog::SetDefaultConsumer(MakeLogConsumer(lcUri));
    if (getenv("VXCAMERA_DBGD") != nullptr) DbgdPointer()->SetName(kDaemonName);
}

// Unload: open cameras are not closed here; the debug daemon (when there is one) stops while its
// logger still exists, then the load-time loggers go.
__attribute__((destructor)) void LibraryUnload()
{
    if (tcDbgd::mpDbgd != nullptr) tcDbgd::mpDbgd->StopServer();
    tcLog::DestroyLoadTimeLoggers();
}
} // namespace
