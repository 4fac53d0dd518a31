// DiscoveryLog.cpp - the discovery log.
#include "discovery/DiscoveryLog.h"

#include "logging/Log.h"

namespace
{
constexpr const char* kDiscoveryLogName = "DISCOVERY";
constexpr int kDiscoveryLogLevel = 0; // errors only, unless DISCOVERY_DEBUGLEVEL asks for more
} // namespace

tcLog& DiscoveryLog()
{
    // Created once, also under concurrent first calls, and kept for the life of the process:
    // searches may run on any thread until the library is unloaded.
    static tcLog* const spLog = []
    {
        tcLog* lpFound = tcLog::FindLog(kDiscoveryLogName);
        return lpFound != nullptr ? lpFound : new tcLog(kDiscoveryLogName, kDiscoveryLogLevel);
    }();
    return *spLog;
}
