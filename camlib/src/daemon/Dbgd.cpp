// Dbgd.cpp - the daemon: its handlers, built-in commands, modules, name and server, and the
// process's one instance behind DbgdPointer.
#include "daemon/DbgdBuiltins.h"
#include "daemon/DbgdLevels.h"
#include "daemon/DbgdHandlers.h"
#include "daemon/DbgdModules.h"
#include "daemon/DbgdServer.h"
#include "daemon/DbgdSettings.h"
#include "daemon/DbgdSinkMaker.h"
#include "logging/Log.h"
#include "vxdbgd.h"

#include <mutex>

namespace
{
constexpr const char* kDefaultName = "DBGD";
constexpr const char* kDaemonLogName = "dbgd";

// The daemon logs on the load-time logger "dbgd", made here when the library's load has not.
tcLog& DaemonLog()
{
    tcLog::CreateLoadTimeLoggers();
    return *tcLog::FindLog(kDaemonLogName);
}
} // namespace

tcDbgd* tcDbgd::mpDbgd = nullptr;

struct tcDbgd::tsParts
{
    tsParts(const tsDbgdSettings& arSettings, tcLog& arLog)
        : Settings(arSettings), Log(arLog), Handlers(arLog), Sinks(arSettings.LogFolder)
    {
    }

    const tsDbgdSettings Settings;
    tcLog& Log;
    tcDbgdHandlers Handlers;
    tcDbgdSinks Sinks;
    std::unique_ptr<tcDbgdBuiltins> Builtins;
    mutable std::mutex NameLock;
    std::string Name = kDefaultName;
    std::unique_ptr<tcDbgdServer> Server;
};

tcDbgd::tcDbgd(const tsDbgdSettings& arSettings) : mpParts(std::make_unique<tsParts>(arSettings, DaemonLog()))
{
    mpDbgd = this;
    tsParts& lrParts = *mpParts;
    lrParts.Builtins = std::make_unique<tcDbgdBuiltins>(lrParts.Handlers, lrParts.Log, lrParts.Sinks);
    if (lrParts.Settings.ScanModules) LoadDbgdModules(lrParts.Settings.ModuleFolder, lrParts.Log);

    lrParts.Server = std::make_unique<tcDbgdServer>(
        lrParts.Settings, lrParts.Log,
        [this](HSocket* apClient, const char* acCommand)
        { DispatchDbgdCommand(mpParts->Handlers, mpParts->Log, apClient, acCommand); },
        [this] { return GetName(); });
    if (lrParts.Settings.StartServer)
    {
        lrParts.Log.logDebug(kLifecycleLevel, "tcDbgd::StartServer, spawning the Dbgd Server");
        lrParts.Server->Start();
    }
}

tcDbgd::~tcDbgd()
{
    if (mpParts->Server->Running()) StopServer();
    mpParts->Builtins.reset();
    if (mpDbgd == this) mpDbgd = nullptr;
}

int tcDbgd::RegisterWB(tcDbgdWB* apBee)
{
    return mpParts->Handlers.Register(apBee);
}

int tcDbgd::RemoveWB(tcDbgdWB* apBee)
{
    return mpParts->Handlers.Remove(apBee);
}

unsigned short tcDbgd::GetPort() const
{
    return mpParts->Server->Port();
}

std::string tcDbgd::GetName() const
{
    std::lock_guard<std::mutex> lcGuard(mpParts->NameLock);
    return mpParts->Name;
}

void tcDbgd::SetName(const std::string& acName)
{
    std::lock_guard<std::mutex> lcGuard(mpParts->NameLock);
    mpParts->Name = acName;
}

std::string tcDbgd::ListTokens() const
{
    return mpParts->Handlers.ListTokens();
}

void tcDbgd::StopServer()
{
    mpParts->Log.logDebug(kLifecycleLevel, "tcDbgd::StopServer, shutting down the Dbgd Server");
    mpParts->Server->Stop();
}

tcDbgd* DbgdPointer()
{
    // Re-entrant: a module loaded while the daemon is being made registers through this call on
    // the same thread and gets the instance being made. Never destroyed, so modules unloaded at
    // exit can still reach it.
    static std::recursive_mutex* gpLock = new std::recursive_mutex;
    std::lock_guard<std::recursive_mutex> lcGuard(*gpLock);
    if (tcDbgd::mpDbgd == nullptr) new tcDbgd(ReadDbgdSettingsFromEnvironment(&DaemonLog()));
    return tcDbgd::mpDbgd;
}
