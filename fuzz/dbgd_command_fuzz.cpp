// dbgd_command_fuzz.cpp - feeds the debug daemon's command handling arbitrary bytes: the command
// split and the built-in handlers (ECHO, HELP, LIST and every LOG sub-command), answering into
// memory. The sinks that LOG installs are small in-memory buffers only: no file, no socket, no
// standard output.
//
// Input: the received command, as a client's one receive gives it (at most 1023 bytes, ending at
// the first NUL).
#include "daemon/DbgdBuiltins.h"
#include "daemon/DbgdHandlers.h"
#include "daemon/DbgdMemoryClient.h"
#include "daemon/DbgdServer.h"
#include "daemon/DbgdSinkMaker.h"
#include "logging/Log.h"
#include "sinks/LogBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace
{
// What one receive of the server takes: its buffer less the terminating NUL.
constexpr size_t kCommandChars = tcDbgdServer::kCommandBytes - 1;
// Buffers stay small, so a fuzzed size cannot make every run allocate megabytes.
constexpr int kFuzzBufferLines = 16;

class tcBufferSinks : public tcDbgdSinkMaker
{
public:
    tcLogConsumerPtr Buffer(int anLines) override
    {
        return std::make_shared<tcLogBuffer>(std::min(anLines, kFuzzBufferLines));
    }
    tcLogConsumerPtr StandardOutput() override { return Buffer(kFuzzBufferLines); }
    tcLogConsumerPtr File(const std::string&) override { return Buffer(kFuzzBufferLines); }
    tcLogConsumerPtr FromUri(const std::string&) override { return Buffer(kFuzzBufferLines); }
};

struct tsFuzzDaemon
{
    tsFuzzDaemon()
    {
        tcLog::CreateLoadTimeLoggers();
        pDaemonLog = tcLog::FindLog("dbgd");
        pHandlers = std::make_unique<tcDbgdHandlers>(*pDaemonLog);
        pBuiltins = std::make_unique<tcDbgdBuiltins>(*pHandlers, *pDaemonLog, Sinks);
    }
    tcLog* pDaemonLog;
    tcBufferSinks Sinks;
    std::unique_ptr<tcDbgdHandlers> pHandlers;
    std::unique_ptr<tcDbgdBuiltins> pBuiltins;
    // Loggers for the LOG commands to find, one of them logging after each command.
    tcLog Camera{"VXCAM1", 4};
    tcLog Other{"FUZZ", 0};
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Refused file names and the like are logged as errors: keep them off standard error.
    setenv("TCLOG_SUPPRESS_ERR_CONSOLE", "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    static tsFuzzDaemon* gpDaemon = new tsFuzzDaemon;
    char lcCommand[kCommandChars + 1] = {};
    memcpy(lcCommand, apData, std::min(anSize, kCommandChars));
    tcDbgdMemoryClient lcClient;
    DispatchDbgdCommand(*gpDaemon->pHandlers, *gpDaemon->pDaemonLog, &lcClient, lcCommand);
    gpDaemon->Camera.logDebug(1, "after a command of %zu bytes", anSize);
    // The debug switch is the one global a command may leave off.
    tcLog::SetDebugEnabled(true);
    return 0;
}
