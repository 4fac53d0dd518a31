// camsim_main.cpp - camsim: serves simulated cameras over TCP until SIGINT or SIGTERM.
#include "SimCommandLine.h"
#include "SimDiscoveryResponder.h"
#include "SimPtyServer.h"
#include "SimServedCamera.h"
#include "SimTcpServer.h"

#include <csignal>
#include <cstdio>
#include <memory>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;
} // namespace

int main(int argc, char** argv)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    if (!ParseSimCommandLine(std::vector<std::string>(argv + 1, argv + argc), lcLine, lcError))
    {
        std::fprintf(stderr, "camsim: %s\n%s", lcError.c_str(), SimUsage());
        return kExitUsage;
    }
    if (lcLine.Help)
    {
        std::fputs(SimUsage(), stdout);
        return 0;
    }

    // Blocked before any thread starts, so every thread inherits the mask and only sigwait below
    // takes them. Reset first: a signal ignored by the parent would otherwise never arrive.
    sigset_t lcStopSignals;
    sigemptyset(&lcStopSignals);
    sigaddset(&lcStopSignals, SIGINT);
    sigaddset(&lcStopSignals, SIGTERM);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    pthread_sigmask(SIG_BLOCK, &lcStopSignals, nullptr);

    std::vector<std::unique_ptr<tcSimTcpServer>> lcServers;
    std::vector<std::unique_ptr<tcSimDiscoveryResponder>> lcResponders; // answer for lcServers' cameras
    std::vector<std::unique_ptr<tcSimPtyServer>> lcLines;
    try
    {
        for (const tsSimServedCamera& lrCamera : lcLine.Cameras)
        {
            if (lrCamera.SerialLine)
            {
                lcLines.push_back(std::make_unique<tcSimPtyServer>(lrCamera.Config));
                SetUpSimServedCamera(lcLines.back()->Camera(), lrCamera);
                std::printf("camsim: %s S/N %u %ux%u on serial line %s\n", lrCamera.Config.Model.c_str(),
                            static_cast<unsigned>(lrCamera.Config.SerialNumber),
                            static_cast<unsigned>(lrCamera.Config.Rows),
                            static_cast<unsigned>(lrCamera.Config.Cols), lcLines.back()->SlavePath().c_str());
                std::fflush(stdout);
                continue;
            }
            lcServers.push_back(
                std::make_unique<tcSimTcpServer>(lrCamera.Config, lrCamera.Address, lrCamera.Port));
            tcSimTcpServer& lrServer = *lcServers.back();
            SetUpSimServedCamera(lrServer.Camera(), lrCamera);
            std::printf("camsim: %s S/N %u %ux%u listening on %s:%u\n", lrCamera.Config.Model.c_str(),
                        static_cast<unsigned>(lrCamera.Config.SerialNumber),
                        static_cast<unsigned>(lrCamera.Config.Rows),
                        static_cast<unsigned>(lrCamera.Config.Cols), lrServer.Address().c_str(),
                        static_cast<unsigned>(lrServer.Port()));
            if (lcLine.Discovery)
            {
                // The reply names where the camera is served, so a discovered camera can be opened.
                SetSimNetworkEndpoint(lrServer.Camera(), lrServer.Address(), lrServer.Port());
                lcResponders.push_back(
                    std::make_unique<tcSimDiscoveryResponder>(lrServer.Camera(), lrServer.Address()));
                std::printf("camsim: S/N %u answers discovery probes on %s:%u\n",
                            static_cast<unsigned>(lrCamera.Config.SerialNumber), lrServer.Address().c_str(),
                            static_cast<unsigned>(kSimDiscoveryPort));
            }
            std::fflush(stdout);
        }
    }
    catch (const std::exception& arError)
    {
        std::fprintf(stderr, "camsim: %s\n", arError.what());
        return kExitFailure;
    }

    int lnSignal = 0;
    while (sigwait(&lcStopSignals, &lnSignal) != 0)
    {
    }
    // Responders go before the cameras they answer for.
    lcResponders.clear();
    lcLines.clear();
    lcServers.clear(); // closes the connections and joins every thread
    return 0;
}
