// DbgdBasicBees.h - the small built-in commands: ECHO, HELP and LIST.
#pragma once

#include "vxdbgd.h"

class tcDbgdHandlers;
class tcLog;

// ECHO:<text> answers the text and a line end.
class tcDbgdWB_echo : public tcDbgdWB
{
public:
    tcDbgdWB_echo();
    void Run(HSocket* apClient, const char* acArgs) override;
};

// HELP:<token> answers the help text of the token's handler.
class tcDbgdWB_help : public tcDbgdWB
{
public:
    tcDbgdWB_help(tcLog& arLog, const tcDbgdHandlers& arHandlers);
    void Run(HSocket* apClient, const char* acArgs) override;

private:
    tcLog& mrLog;
    const tcDbgdHandlers& mrHandlers;
};

// LIST answers every registered token.
class tcDbgdWB_list : public tcDbgdWB
{
public:
    tcDbgdWB_list(tcLog& arLog, const tcDbgdHandlers& arHandlers);
    void Run(HSocket* apClient, const char* acArgs) override;

private:
    tcLog& mrLog;
    const tcDbgdHandlers& mrHandlers;
};
