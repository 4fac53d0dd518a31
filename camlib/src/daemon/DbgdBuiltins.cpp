// DbgdBuiltins.cpp - the built-in handlers' registration and the command dispatch.
#include "daemon/DbgdBuiltins.h"
#include "daemon/DbgdLevels.h"

#include "daemon/DbgdBasicBees.h"
#include "daemon/DbgdCommand.h"
#include "daemon/DbgdHandlers.h"
#include "daemon/DbgdWB_log.h"
#include "logging/Log.h"

namespace
{
// The debug level at which each argument byte is logged as a number.
constexpr int kCharacterLevel = 11;
} // namespace

tcDbgdBuiltins::tcDbgdBuiltins(tcDbgdHandlers& arHandlers, tcLog& arLog, tcDbgdSinkMaker& arSinks)
    : mrHandlers(arHandlers)
{
    // The handlers keep only raw pointers to these objects. The unique_ptr members keep the
    // objects alive until the destructor has removed them. Register's result is not checked, so a
    // token already taken leaves that object owned but not registered.
    arLog.logDebug(kLifecycleLevel, "_init() loading for tcDbgdWB_echo module");
    mpEcho = std::make_unique<tcDbgdWB_echo>();
    mrHandlers.Register(mpEcho.get());
    arLog.logDebug(kLifecycleLevel, "_init() loading for tcDbgdWB_log module");
    mpLog = std::make_unique<tcDbgdWB_log>(arLog, arSinks);
    mrHandlers.Register(mpLog.get());
    arLog.logDebug(kLifecycleLevel, "_init() loading for tcDbgdWB_list module");
    mpList = std::make_unique<tcDbgdWB_list>(arLog, arHandlers);
    mrHandlers.Register(mpList.get());
    arLog.logDebug(kLifecycleLevel, "_init() loading for tcDbgdWB_help module");
    mpHelp = std::make_unique<tcDbgdWB_help>(arLog, arHandlers);
    mrHandlers.Register(mpHelp.get());
}

tcDbgdBuiltins::~tcDbgdBuiltins()
{
    // A module may have taken one of the tokens before us; only our own objects are removed.
    for (tcDbgdWB* lpBee : {static_cast<tcDbgdWB*>(mpEcho.get()), static_cast<tcDbgdWB*>(mpLog.get()),
                            static_cast<tcDbgdWB*>(mpList.get()), static_cast<tcDbgdWB*>(mpHelp.get())})
        mrHandlers.RemoveIfRegistered(lpBee);
}

void DispatchDbgdCommand(tcDbgdHandlers& arHandlers, tcLog& arLog, HSocket* apClient, const char* acCommand)
{
    // Example: "LOG:level 3\r\n" gives Token "LOG" and Args "level 3".
    const tsDbgdCommand lsCommand = SplitDbgdCommand(acCommand);
    // Checked first so the per-byte loop costs nothing when that level is off.
    if (arLog.WouldLog(kCharacterLevel))
        for (unsigned char lcChar : lsCommand.Args)
            arLog.logDebug(kCharacterLevel, "char value = %d", lcChar);
    // False only when no handler answers the token. What the handler itself does is not reported
    // here.
    if (!arHandlers.Run(lsCommand.Token, apClient, lsCommand.Args.c_str()))
        arLog.logDebug(kLifecycleLevel, "tcDbgd:: No Hander for token %s", lsCommand.Token.c_str());
}
