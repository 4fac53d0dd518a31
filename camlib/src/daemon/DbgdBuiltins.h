// DbgdBuiltins.h - the four built-in command handlers, registered together, and the dispatch of
// one received command to its handler.
#pragma once

#include <memory>

class HSocket;
class tcDbgdHandlers;
class tcDbgdSinkMaker;
class tcDbgdWB_echo;
class tcDbgdWB_help;
class tcDbgdWB_list;
class tcDbgdWB_log;
class tcLog;

class tcDbgdBuiltins
{
public:
    // Registers ECHO, LOG, LIST and HELP, in that order.
    tcDbgdBuiltins(tcDbgdHandlers& arHandlers, tcLog& arLog, tcDbgdSinkMaker& arSinks);
    // Removes them in the same order; each is gone from every client when this returns.
    ~tcDbgdBuiltins();
    tcDbgdBuiltins(const tcDbgdBuiltins&) = delete;
    tcDbgdBuiltins& operator=(const tcDbgdBuiltins&) = delete;

private:
    tcDbgdHandlers& mrHandlers;
    std::unique_ptr<tcDbgdWB_echo> mpEcho;
    std::unique_ptr<tcDbgdWB_log> mpLog;
    std::unique_ptr<tcDbgdWB_list> mpList;
    std::unique_ptr<tcDbgdWB_help> mpHelp;
};

// Splits the received text (ending at its first NUL) into token and argument text and runs the
// token's handler on the client; a token without handler is logged and gets no answer.
void DispatchDbgdCommand(tcDbgdHandlers& arHandlers, tcLog& arLog, HSocket* apClient, const char* acCommand);
