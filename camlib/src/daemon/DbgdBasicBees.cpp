// DbgdBasicBees.cpp - ECHO, HELP and LIST.
#include "daemon/DbgdBasicBees.h"

#include "daemon/DbgdHandlers.h"
#include "logging/Log.h"

#include <string>

namespace
{
// The debug level of the per-command lines that HELP and LIST write.
constexpr int kBeeDetailLevel = 5;
} // namespace

tcDbgdWB_echo::tcDbgdWB_echo()
    : tcDbgdWB("ECHO", "ECHO:<string to echo>\n   returns string send in command to requester\n")
{
}

void tcDbgdWB_echo::Run(HSocket* apClient, const char* acArgs)
{
    // Example: "ECHO:hi" arrives with acArgs "hi" and is answered with "hi\n", 3 bytes. Null
    // arguments are answered with the line end alone.
    const std::string lcAnswer = std::string(acArgs != nullptr ? acArgs : "") + "\n";
    Answer(apClient, lcAnswer.c_str(), static_cast<int>(lcAnswer.size()));
}

tcDbgdWB_help::tcDbgdWB_help(tcLog& arLog, const tcDbgdHandlers& arHandlers)
    : tcDbgdWB("HELP", "HELP:[CMDNAME]\n   Provides a description on specific command name\n"), mrLog(arLog),
      mrHandlers(arHandlers)
{
}

void tcDbgdWB_help::Run(HSocket* apClient, const char* acArgs)
{
    const std::string lcToken = acArgs != nullptr ? acArgs : "";
    mrLog.logDebug(kBeeDetailLevel, "tcDbgdWB_help:Run command = %s", lcToken.c_str());
    std::string lcHelp;
    // The whole argument text is the token looked up, so "HELP:LIST" answers LIST's help. An empty
    // argument is answered with ": unknown command token\n" unless an empty token is registered.
    if (!mrHandlers.HelpText(lcToken, lcHelp))
    {
        mrLog.logDebug(kBeeDetailLevel, "Couldn't find token handler for %s", lcToken.c_str());
        lcHelp = lcToken + ": unknown command token\n";
    }
    Answer(apClient, lcHelp.c_str(), static_cast<int>(lcHelp.size()));
}

tcDbgdWB_list::tcDbgdWB_list(tcLog& arLog, const tcDbgdHandlers& arHandlers)
    : tcDbgdWB("LIST", "LIST \n   Lists All known tokens\n"), mrLog(arLog), mrHandlers(arHandlers)
{
}

void tcDbgdWB_list::Run(HSocket* apClient, const char* acArgs)
{
    mrLog.logDebug(kBeeDetailLevel, "tcDbgdWB_list:Run command = %s", acArgs != nullptr ? acArgs : "");
    // Built under the handlers' lock, so it lists the tokens registered at that moment, in the
    // map's sorted order.
    const std::string lcTokens = mrHandlers.ListTokens();
    Answer(apClient, lcTokens.c_str(), static_cast<int>(lcTokens.size()));
}
