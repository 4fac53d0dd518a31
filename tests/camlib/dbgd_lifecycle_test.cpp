// The debug daemon's life: settings from the environment, the busy port it waits for, where it
// listens, its announcements, and a stop that is prompt and leaves no thread behind.
#include "CaptureConsumer.h"
#include "DbgdTestSupport.h"
#include "ProcessStats.h"
#include "ScratchFolder.h"
#include "WaitUntil.h"
#include "daemon/DbgdAnnouncer.h"
#include "logging/Log.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <netinet/in.h>
#include <sstream>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace
{
constexpr int kLongWaitMs = 60000; // a wait that stop must cut short
// Generous: stop must not sit out a minute-long wait, however slow the machine.
constexpr std::chrono::seconds kPromptStop(10);
// The time limit for each single announcement receive.
constexpr int kAnnouncementLimitMs = 10000;
// The announce period the slow test expects; the first datagram may come no earlier than this
// minus kRealPeriodSlackMs after the start, e.g. 4500 ms.
constexpr int kRealPeriodMs = 5000;
constexpr int kRealPeriodSlackMs = 500;

using tmEnvironment = std::map<std::string, std::string>;

// ReadDbgdSettings reads from this map instead of the process environment. An absent name gives
// nullptr and a present one its value, even when that value is empty, so "empty port" and an unset
// port stay distinct. The strings live in the map for the whole call.
tsDbgdSettings FromEnvironment(const tmEnvironment& acEnvironment, tcLog* apLog = nullptr)
{
    return ReadDbgdSettings(
        [&](const char* acName) -> const char*
        {
            auto lcIt = acEnvironment.find(acName);
            return lcIt == acEnvironment.end() ? nullptr : lcIt->second.c_str();
        },
        apLog);
}

// A TCP listener on 127.0.0.1 and a free port, keeping that port busy.
struct tsBusyPort
{
    // Binding port 0 picks a free port; listen keeps it occupied, so the daemon's own bind on it
    // fails until Free.
    tsBusyPort()
    {
        Fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in lsAddress{};
        lsAddress.sin_family = AF_INET;
        lsAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lnLength = sizeof lsAddress;
        bind(Fd, reinterpret_cast<sockaddr*>(&lsAddress), sizeof lsAddress);
        listen(Fd, 1);
        getsockname(Fd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength);
        Port = ntohs(lsAddress.sin_port);
    }
    ~tsBusyPort() { Free(); }
    // Fd is set to -1 after closing, so the destructor after an explicit Free closes nothing
    // twice.
    void Free()
    {
        if (Fd >= 0) close(Fd);
        Fd = -1;
    }
    int Fd = -1;
    uint16_t Port = 0;
};

// The local addresses (host order) of every listening TCP socket on the port.
std::vector<uint32_t> ListeningAddresses(uint16_t anPort)
{
    // In /proc/net/tcp the state column is hex, and 0A is LISTEN.
    constexpr const char* kListenState = "0A";
    std::vector<uint32_t> lcAddresses;
    std::ifstream lcTable("/proc/net/tcp");
    std::string lcLine;
    // The first line is the column header.
    std::getline(lcTable, lcLine);
    while (std::getline(lcTable, lcLine))
    {
        unsigned lnAddress = 0, lnPort = 0;
        char lcState[3] = {};
        if (sscanf(lcLine.c_str(), " %*d: %8x:%4x %*8x:%*4x %2s", &lnAddress, &lnPort, lcState) == 3 &&
            lnPort == anPort && std::string(lcState) == kListenState)
            lcAddresses.push_back(ntohl(lnAddress)); // the table prints the address as stored
    }
    return lcAddresses;
}

// This is true only when connect succeeds, so a refused connection gives false.
bool CanConnect(const char* acAddress, uint16_t anPort)
{
    const int lnFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in lsAddress{};
    lsAddress.sin_family = AF_INET;
    lsAddress.sin_port = htons(anPort);
    inet_pton(AF_INET, acAddress, &lsAddress.sin_addr);
    const bool lbConnected = connect(lnFd, reinterpret_cast<sockaddr*>(&lsAddress), sizeof lsAddress) == 0;
    close(lnFd);
    return lbConnected;
}

class DbgdLifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The "dbgd" logger must exist before FindLog looks it up.
        tcLog::CreateLoadTimeLoggers();
        mpDaemonLog = tcLog::FindLog("dbgd");
        mpDaemonLog->SetConsumer(mpDaemonSink);
        // Level 3 is what the retry, start and worker lines checked below need in order to be
        // captured.
        mpDaemonLog->SetLevel(3);
        // This is the baseline taken before any daemon exists; ExpectPromptStop and the stop tests
        // compare against it.
        mThreadsBefore = ThreadCount();
    }
    void TearDown() override
    {
        // The shared logger goes back to no consumer and level 0, so the next test starts from the
        // same state.
        mpDaemonLog->SetConsumer(nullptr);
        mpDaemonLog->SetLevel(0);
    }

    // Announcements go to this fixture's catcher, and the scratch folder serves as the daemon's
    // folder.
    tsDbgdSettings Settings() { return LoopbackDbgdSettings(mAnnouncements.Port(), mFolder.Path()); }

    // StopServer returns promptly, and every daemon thread is gone.
    void ExpectPromptStop(tcDbgd& arDaemon)
    {
        const auto lnStart = std::chrono::steady_clock::now();
        arDaemon.StopServer();
        EXPECT_LT(std::chrono::steady_clock::now() - lnStart, kPromptStop);
        // A joined thread may still be listed for a moment while the kernel takes it down.
        EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == mThreadsBefore; })) << "no daemon thread is left";
        // A stopped daemon reports port 0.
        EXPECT_EQ(arDaemon.GetPort(), 0);
    }

    tcScratchFolder mFolder;
    tcUdpCatcher mAnnouncements;
    tcLog* mpDaemonLog = nullptr;
    std::shared_ptr<tcCaptureConsumer> mpDaemonSink = std::make_shared<tcCaptureConsumer>();
    int mThreadsBefore = 0;
};

TEST(DbgdSettings, ReadFromTheEnvironment)
{
    struct tsCase
    {
        const char* Name;
        tmEnvironment Environment;
        uint16_t Port;
        const char* Listen;
        const char* AnnounceHost;
        uint16_t AnnouncePort;
        bool ErrorLogged;
    };
    // The columns are name, environment, port, listen address, announce host, announce port, and
    // whether an error was logged. Rejected values fall back to the defaults and log an error:
    // 70000 is above 65535 and -1 is below 0. An empty group is simply ignored, while an empty
    // port is an error. A host name like localhost is refused and falls back to 127.0.0.1.
    const std::vector<tsCase> lcTable = {
        {"defaults", {}, 7020, "127.0.0.1", "239.192.100.100", 7020, false},
        {"port 7021", {{"DBGD_PORTNUM", "7021"}}, 7021, "127.0.0.1", "239.192.100.100", 7020, false},
        {"port 0 is a free port", {{"DBGD_PORTNUM", "0"}}, 0, "127.0.0.1", "239.192.100.100", 7020, false},
        {"port 65535", {{"DBGD_PORTNUM", "65535"}}, 65535, "127.0.0.1", "239.192.100.100", 7020, false},
        {"port 70000", {{"DBGD_PORTNUM", "70000"}}, 7020, "127.0.0.1", "239.192.100.100", 7020, true},
        {"port abc", {{"DBGD_PORTNUM", "abc"}}, 7020, "127.0.0.1", "239.192.100.100", 7020, true},
        {"port -1", {{"DBGD_PORTNUM", "-1"}}, 7020, "127.0.0.1", "239.192.100.100", 7020, true},
        {"empty port", {{"DBGD_PORTNUM", ""}}, 7020, "127.0.0.1", "239.192.100.100", 7020, true},
        {"group without port",
         {{"DBGD_ANNOUCE_GROUP", "239.1.2.3"}},
         7020,
         "127.0.0.1",
         "239.1.2.3",
         7020,
         false},
        {"group with port",
         {{"DBGD_ANNOUCE_GROUP", "127.0.0.1:9000"}},
         7020,
         "127.0.0.1",
         "127.0.0.1",
         9000,
         false},
        {"group with a bad port",
         {{"DBGD_ANNOUCE_GROUP", "127.0.0.1:99999"}},
         7020,
         "127.0.0.1",
         "127.0.0.1",
         7020,
         true},
        {"empty group", {{"DBGD_ANNOUCE_GROUP", ""}}, 7020, "127.0.0.1", "239.192.100.100", 7020, false},
        {"listen address",
         {{"DBGD_LISTEN_ADDR", "127.0.0.2"}},
         7020,
         "127.0.0.2",
         "239.192.100.100",
         7020,
         false},
        {"listen host name",
         {{"DBGD_LISTEN_ADDR", "localhost"}},
         7020,
         "127.0.0.1",
         "239.192.100.100",
         7020,
         true},
    };
    // The errors reach the consumer even at level 0.
    tcLog lcLog("DBGDSETTINGS", 0);
    auto lpErrors = std::make_shared<tcCaptureConsumer>();
    lcLog.SetConsumer(lpErrors);
    for (const tsCase& lrCase : lcTable)
    {
        // Cleared per case, so ErrorLogged reflects this case's records alone.
        lpErrors->Clear();
        const tsDbgdSettings lsSettings = FromEnvironment(lrCase.Environment, &lcLog);
        EXPECT_EQ(lsSettings.Port, lrCase.Port) << lrCase.Name;
        EXPECT_EQ(lsSettings.ListenAddress, lrCase.Listen) << lrCase.Name;
        EXPECT_EQ(lsSettings.AnnounceHost, lrCase.AnnounceHost) << lrCase.Name;
        EXPECT_EQ(lsSettings.AnnouncePort, lrCase.AnnouncePort) << lrCase.Name;
        EXPECT_EQ(!lpErrors->Records().empty(), lrCase.ErrorLogged) << lrCase.Name;
    }
    // Setting a module folder turns module scanning on; with no variables it stays off.
    const tsDbgdSettings lsFolders =
        FromEnvironment({{"DBGD_MODULE_PATH", "/opt/modules"}, {"DBGD_LOG_DIR", "/var/log/cam"}});
    EXPECT_TRUE(lsFolders.ScanModules);
    EXPECT_EQ(lsFolders.ModuleFolder, "/opt/modules");
    EXPECT_EQ(lsFolders.LogFolder, "/var/log/cam");
    EXPECT_FALSE(FromEnvironment({}).ScanModules);
}

TEST(DbgdAnnouncementText, NameAndUnsignedPortWithItsNul)
{
    const std::string lcText = FormatDbgdAnnouncement("VE Rodeze VIZ", 7021);
    // The length counts the NUL: "DBGD " is 5, the name 13, the space 1, "7021" 4 and NUL 1, for
    // 24.
    EXPECT_EQ(lcText, std::string("DBGD VE Rodeze VIZ 7021\0", 24));
    // 40000 is above 32767, so the port must print as unsigned.
    EXPECT_EQ(FormatDbgdAnnouncement("DBGD", 40000), std::string("DBGD DBGD 40000\0", 16));
    EXPECT_EQ(FormatDbgdAnnouncement("x", 65535), std::string("DBGD x 65535\0", 13));
}

TEST_F(DbgdLifecycle, AnnouncesItsNameAndPortOnLoopback)
{
    std::unique_ptr<tcDbgd> lpDaemon = StartLoopbackDaemon(Settings());
    ASSERT_NE(lpDaemon, nullptr);
    lpDaemon->SetName("VE Rodeze VIZ");
    const std::string lcExpected = FormatDbgdAnnouncement("VE Rodeze VIZ", lpDaemon->GetPort());
    std::string lcDatagram;
    // Datagrams sent before SetName may carry the old name, so up to three are read until one
    // matches.
    for (int lnTry = 0; lnTry < 3 && lcDatagram != lcExpected; ++lnTry)
        ASSERT_TRUE(mAnnouncements.Receive(lcDatagram, kAnnouncementLimitMs));
    EXPECT_EQ(lcDatagram, lcExpected) << "the name set after the start is announced";
    lpDaemon->SetName("Other");
    // A rename is picked up by later announcements.
    EXPECT_TRUE(mAnnouncements.ReceiveContaining("DBGD Other ", kAnnouncementLimitMs));
    ExpectPromptStop(*lpDaemon);
}

TEST_F(DbgdLifecycle, ListensOnlyOnItsLoopbackAddress)
{
    std::unique_ptr<tcDbgd> lpDaemon = StartLoopbackDaemon(Settings());
    ASSERT_NE(lpDaemon, nullptr);
    const uint16_t lnPort = lpDaemon->GetPort();
    // There is exactly one listener, on 127.0.0.1.
    EXPECT_EQ(ListeningAddresses(lnPort), std::vector<uint32_t>{INADDR_LOOPBACK});
    EXPECT_FALSE(CanConnect("127.0.0.2", lnPort)) << "bound to 127.0.0.1, not to every address";
    // The first daemon is destroyed before the second one starts.
    lpDaemon.reset();

    tsDbgdSettings lsOther = Settings();
    lsOther.ListenAddress = "127.0.0.2";
    lpDaemon = StartLoopbackDaemon(lsOther);
    ASSERT_NE(lpDaemon, nullptr);
    EXPECT_TRUE(CanConnect("127.0.0.2", lpDaemon->GetPort()));
    EXPECT_FALSE(CanConnect("127.0.0.1", lpDaemon->GetPort()));
    for (uint32_t lnAddress : ListeningAddresses(lpDaemon->GetPort()))
        EXPECT_EQ(lnAddress >> 24, 127u);
}

TEST_F(DbgdLifecycle, TestSupportRefusesADaemonOutsideLoopback)
{
    tsDbgdSettings lsSettings = Settings();
    // This is the default multicast group from the settings table, not a loopback address.
    lsSettings.AnnounceHost = tsDbgdSettings::kDefaultAnnounceGroup;
    std::unique_ptr<tcDbgd> lpDaemon;
    // The helper reports a non-fatal failure mentioning "loopback only" and returns no daemon.
    EXPECT_NONFATAL_FAILURE(lpDaemon = StartLoopbackDaemon(lsSettings), "loopback only");
    EXPECT_EQ(lpDaemon, nullptr);
    lsSettings = Settings();
    lsSettings.ListenAddress = "0.0.0.0";
    EXPECT_NONFATAL_FAILURE(lpDaemon = StartLoopbackDaemon(lsSettings), "loopback only");
    EXPECT_EQ(lpDaemon, nullptr);
}

TEST_F(DbgdLifecycle, WaitsForABusyPortAndServesOnceItIsFree)
{
    tsBusyPort lcBusy;
    tsDbgdSettings lsSettings = Settings();
    lsSettings.Port = lcBusy.Port;
    tcDbgd lcDaemon(lsSettings);
    const std::string lcRetry =
        "tcDbgd::Server, Error creating socket on port " + std::to_string(lcBusy.Port);
    auto Retries = [&]
    {
        int lnRetries = 0;
        for (const std::string& lcText : mpDaemonSink->Texts())
            lnRetries += lcText.rfind(lcRetry, 0) == 0 ? 1 : 0;
        return lnRetries;
    };
    // At least three retries show it keeps trying rather than giving up after one failure.
    EXPECT_TRUE(WaitUntil([&] { return Retries() >= 3; }, kDbgdSettleLimit))
        << "it retries while the port is busy";
    EXPECT_EQ(lcDaemon.GetPort(), 0);
    lcBusy.Free();
    // Once freed, the same configured port is bound, not a different one.
    EXPECT_EQ(WaitForDbgdPort(lcDaemon), lsSettings.Port);
    EXPECT_EQ(SendDbgdCommand(lsSettings.Port, "ECHO:free").Text, "free\n");
    ExpectPromptStop(lcDaemon);
}

TEST_F(DbgdLifecycle, StopCutsARetryShort)
{
    tsBusyPort lcBusy;
    tsDbgdSettings lsSettings = Settings();
    lsSettings.Port = lcBusy.Port;
    lsSettings.RetryStartMs = kLongWaitMs;
    tcDbgd lcDaemon(lsSettings);
    // RetryStartMs 60000 shows in the log as "retry in 60 s".
    ASSERT_TRUE(WaitUntil([&] { return mpDaemonSink->Contains("retry in 60 s"); }, kDbgdSettleLimit));
    // The stop must end well inside the 60 s wait it interrupts.
    ExpectPromptStop(lcDaemon);
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgd::StopServer, shutting down the Dbgd Server"));
}

TEST_F(DbgdLifecycle, StopWakesIdleClients)
{
    tsDbgdSettings lsSettings = Settings();
    // Idle clients would otherwise be held for a minute.
    lsSettings.ClientLimitMs = kLongWaitMs;
    std::unique_ptr<tcDbgd> lpDaemon = StartLoopbackDaemon(lsSettings);
    ASSERT_NE(lpDaemon, nullptr);
    std::vector<int> lcIdle;
    for (int lnClient = 0; lnClient < 3; ++lnClient)
        lcIdle.push_back(ConnectDbgd(lpDaemon->GetPort()));
    auto ServedCount = [&]
    {
        int lnServed = 0;
        for (const std::string& lcText : mpDaemonSink->Texts())
            lnServed += lcText.rfind("tcDbgd::StartWorkerBee for client", 0) == 0 ? 1 : 0;
        return lnServed;
    };
    ASSERT_TRUE(WaitUntil([&] { return ServedCount() >= 3; }, kDbgdSettleLimit));
    // Exactly three workers, one for each idle connection.
    ASSERT_EQ(ServedCount(), 3);
    ExpectPromptStop(*lpDaemon);
    for (int lnFd : lcIdle)
    {
        // Each client sees its connection closed within 1000 ms.
        EXPECT_TRUE(ReadUntilClosed(lnFd, 1000).Closed) << "the idle client saw the close";
        close(lnFd);
    }
}

TEST_F(DbgdLifecycle, StopRightAfterTheStartStaysStopped)
{
    tcDbgd lcDaemon(Settings());
    // The stop comes right after construction, possibly before the server thread has bound
    // anything.
    lcDaemon.StopServer();
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() == mThreadsBefore; }));
    EXPECT_EQ(lcDaemon.GetPort(), 0);
    lcDaemon.StopServer(); // a second stop is harmless
}

TEST_F(DbgdLifecycle, MadeWithoutServerItOnlyDispatches)
{
    tsDbgdSettings lsSettings = Settings();
    // With StartServer false no thread is started, yet the built-in handlers are still registered.
    lsSettings.StartServer = false;
    tcDbgd lcDaemon(lsSettings);
    EXPECT_EQ(ThreadCount(), mThreadsBefore);
    EXPECT_EQ(lcDaemon.ListTokens(), "Available Tokens:\n\tECHO\n\tHELP\n\tLIST\n\tLOG\n");
    EXPECT_TRUE(mpDaemonSink->Contains("_init() loading for tcDbgdWB_echo module"));
    EXPECT_TRUE(mpDaemonSink->Contains("_init() loading for tcDbgdWB_help module"));
}

TEST_F(DbgdLifecycle, SlowFirstAnnouncementLeavesOnePeriodAfterTheStart)
{
    tsDbgdSettings lsSettings = Settings();
    // This uses the real period instead of the short one the loopback settings use.
    lsSettings.AnnouncePeriodMs = tsDbgdSettings::kAnnouncePeriodMs;
    const auto lnStart = std::chrono::steady_clock::now();
    std::unique_ptr<tcDbgd> lpDaemon = StartLoopbackDaemon(lsSettings);
    ASSERT_NE(lpDaemon, nullptr);
    std::string lcDatagram;
    // The limit of three periods leaves room for a slow machine.
    ASSERT_TRUE(mAnnouncements.Receive(lcDatagram, kRealPeriodMs * 3));
    EXPECT_GE(std::chrono::steady_clock::now() - lnStart,
              std::chrono::milliseconds(kRealPeriodMs - kRealPeriodSlackMs));
    // With no name set, the daemon announces itself as "DBGD".
    EXPECT_EQ(lcDatagram, FormatDbgdAnnouncement("DBGD", lpDaemon->GetPort()));
}
} // namespace
