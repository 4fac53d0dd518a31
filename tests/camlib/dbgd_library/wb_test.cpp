// wb_test.cpp - a handler module for the daemon's tests. Loaded from the module folder, it
// registers TEST and tries to take ECHO (which the daemon refuses). TEST:STATE answers what the
// module saw at load; TEST:WAIT <ms> holds its client that long. The test program reaches the
// module's C functions to remove TEST while a client runs it.
#include "vxdbgd.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
constexpr int kDecimalBase = 10;

std::atomic<int> gnInside{0};
int gnEchoResult = 0;
int gnTestResult = 0;
const void* gpDaemonAtLoad = nullptr;

class tcTestBee : public tcDbgdWB
{
public:
    tcTestBee() : tcDbgdWB("TEST", "TEST:STATE|WAIT <ms>\n   the module test's command\n") {}

    void Run(HSocket* apClient, const char* acArgs) override
    {
        const std::string lcArgs = acArgs;
        if (lcArgs.rfind("WAIT ", 0) == 0)
        {
            ++gnInside;
            std::this_thread::sleep_for(
                std::chrono::milliseconds(strtol(lcArgs.c_str() + 5, nullptr, kDecimalBase)));
            Answer(apClient, "waited\n");
            --gnInside;
            return;
        }
        char lcState[128];
        snprintf(lcState, sizeof lcState, "echo=%d test=%d daemon=%p\n", gnEchoResult, gnTestResult,
                 gpDaemonAtLoad);
        Answer(apClient, lcState);
    }
};

// Wants ECHO, which the daemon's own handler already answers.
class tcEchoBee : public tcDbgdWB
{
public:
    tcEchoBee() : tcDbgdWB("ECHO", "ECHO\n   never registered\n") {}
    void Run(HSocket* apClient, const char*) override { Answer(apClient, "module echo\n"); }
};

// Made in the load function: static objects of this file may not be constructed yet when it runs.
tcTestBee* gpTest = nullptr;
tcEchoBee* gpEcho = nullptr;

__attribute__((constructor)) void ModuleLoad()
{
    tcDbgd* lpDaemon = DbgdPointer();
    gpDaemonAtLoad = lpDaemon;
    gpTest = new tcTestBee;
    gnTestResult = lpDaemon->RegisterWB(gpTest);
    gpEcho = new tcEchoBee;
    gnEchoResult = lpDaemon->RegisterWB(gpEcho);
}
} // namespace

// Removes TEST (returning RemoveWB's answer), then deletes it: safe once RemoveWB has returned.
extern "C" __attribute__((visibility("default"))) int WbTestRemove()
{
    const int lnResult = DbgdPointer()->RemoveWB(gpTest);
    delete gpTest;
    gpTest = nullptr;
    return lnResult;
}

// Clients inside TEST:WAIT now.
extern "C" __attribute__((visibility("default"))) int WbTestInside()
{
    return gnInside;
}
