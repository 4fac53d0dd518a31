// DbgdTestSupport.cpp - loopback daemons for tests.
#include "DbgdTestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

// Port 0 lets the system pick a free listening port, which WaitForDbgdPort later reads back from
// the daemon. The short announce, retry and client periods keep timing tests quick.
tsDbgdSettings LoopbackDbgdSettings(uint16_t anAnnouncePort, const std::string& acLogFolder)
{
    tsDbgdSettings lsSettings;
    lsSettings.Port = 0;
    lsSettings.ListenAddress = "127.0.0.1";
    lsSettings.AnnounceHost = "127.0.0.1";
    lsSettings.AnnouncePort = anAnnouncePort;
    lsSettings.AnnouncePeriodMs = kTestAnnouncePeriodMs;
    lsSettings.RetryStartMs = kTestRetryStartMs;
    lsSettings.ClientLimitMs = kTestClientLimitMs;
    lsSettings.LogFolder = acLogFolder;
    return lsSettings;
}

bool IsLoopbackText(const std::string& acAddress)
{
    in_addr lsAddress;
    return inet_pton(AF_INET, acAddress.c_str(), &lsAddress) == 1 && (ntohl(lsAddress.s_addr) >> 24) == 127;
}

std::unique_ptr<tcDbgd> StartLoopbackDaemon(const tsDbgdSettings& arSettings)
{
    if (!IsLoopbackText(arSettings.ListenAddress) || !IsLoopbackText(arSettings.AnnounceHost))
    {
        ADD_FAILURE() << "a test daemon listens and announces on loopback only, not on "
                      << arSettings.ListenAddress << " / " << arSettings.AnnounceHost;
        return nullptr;
    }
    auto lpDaemon = std::make_unique<tcDbgd>(arSettings);
    if (arSettings.StartServer)
    {
        // A failed wait records a test failure, but the daemon is still returned, so the caller
        // owns and destroys it either way.
        EXPECT_NE(WaitForDbgdPort(*lpDaemon), 0) << "the daemon never listened";
    }
    return lpDaemon;
}

uint16_t WaitForDbgdPort(const tcDbgd& arDaemon)
{
    // Gives up after kDbgdSettleLimit. The port is read once more after the wait, so a daemon that
    // never listened yields 0.
    WaitUntil([&] { return arDaemon.GetPort() != 0; }, kDbgdSettleLimit);
    return arDaemon.GetPort();
}
