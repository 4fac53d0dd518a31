// What clients may throw at the debug daemon: long lines, NUL and non-UTF-8 bytes, silence,
// crowds, and connections reset before the command or in the middle of a large answer. The
// daemon answers what it can, never serves more than its client limit at once, and goes on.
#include "CaptureConsumer.h"
#include "DbgdTestSupport.h"
#include "ScratchFolder.h"
#include "WaitUntil.h"
#include "daemon/DbgdServer.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// The test's 1023-byte message implies kCommandBytes is 1024, with one byte kept for the
// terminating NUL.
constexpr int kCommandChars = tcDbgdServer::kCommandBytes - 1; // what one receive takes
// This is longer than one receive, so the rest of the line is not part of the command.
constexpr int kLongLineBytes = 5000;
constexpr int kEchoPrefixChars = 5; // "ECHO:"
// Far more clients than kMaxClients, so most of them must be turned away.
constexpr int kCrowd = 50;
// Fifty connections turned away one by one: far beyond a loaded machine's pace.
constexpr std::chrono::seconds kTurnAwayLimit(60);
// A short client time limit keeps the silent-client test quick.
constexpr int kSilentLimitMs = 300;
constexpr int kDumpLines = 100000; // the largest buffer: a dump of several megabytes
// Reading this much before the reset makes sure the daemon is in the middle of sending the dump.
constexpr int kFirstBytesOfDump = 4096;

// Holds every client inside Run until released, counting how many are inside at once.
class tcGateBee : public tcDbgdWB
{
public:
    tcGateBee() : tcDbgdWB("GATE", "GATE\n   waits until the test opens it\n") {}

    // The client counts itself in and wakes WaitInside, then blocks until Open. The lock is
    // released before Answer, so writing to the socket does not hold other clients out of the
    // gate.
    void Run(HSocket* apClient, const char*) override
    {
        std::unique_lock<std::mutex> lcGuard(mLock);
        // The peak number of clients inside at once is kept, and it must equal the client limit.
        mMostInside = std::max(mMostInside, ++mInside);
        mChanged.notify_all();
        // The predicate form copes with spurious wakeups and with an Open that came before this
        // client arrived.
        mChanged.wait(lcGuard, [this] { return mOpen; });
        --mInside;
        lcGuard.unlock();
        Answer(apClient, "through\n");
    }

    bool WaitInside(int anCount)
    {
        std::unique_lock<std::mutex> lcGuard(mLock);
        // Returns false if fewer than anCount clients got in within kDbgdSettleLimit.
        return mChanged.wait_for(lcGuard, kDbgdSettleLimit, [&] { return mInside >= anCount; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        mOpen = true;
        mChanged.notify_all();
    }
    int MostInside()
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        return mMostInside;
    }

private:
    std::mutex mLock;
    std::condition_variable mChanged;
    int mInside = 0;
    int mMostInside = 0;
    bool mOpen = false;
};

class DbgdRobustness : public ::testing::Test
{
protected:
    // The daemon starts here rather than in SetUp, so each test can choose its own client time
    // limit first.
    void Start(int anClientLimitMs = kTestClientLimitMs)
    {
        tcLog::CreateLoadTimeLoggers();
        // Level 1 daemon lines are captured, which includes the turn-away message the crowd test
        // looks for.
        tcLog::FindLog("dbgd")->SetConsumer(mpDaemonSink);
        tcLog::FindLog("dbgd")->SetLevel(1);
        tsDbgdSettings lsSettings = LoopbackDbgdSettings(mAnnouncements.Port(), mFolder.Path());
        lsSettings.ClientLimitMs = anClientLimitMs;
        mpDaemon = StartLoopbackDaemon(lsSettings);
        ASSERT_NE(mpDaemon, nullptr);
        mPort = mpDaemon->GetPort();
    }

    void TearDown() override
    {
        mpDaemon.reset();
        tcLog::FindLog("dbgd")->SetConsumer(nullptr);
        tcLog::FindLog("dbgd")->SetLevel(0);
    }

    // A fresh ECHO shows that the daemon still accepts and answers after what came before.
    bool StillServes() { return SendDbgdCommand(mPort, "ECHO:still").Text == "still\n"; }

    tcScratchFolder mFolder;
    tcUdpCatcher mAnnouncements;
    std::shared_ptr<tcCaptureConsumer> mpDaemonSink = std::make_shared<tcCaptureConsumer>();
    std::unique_ptr<tcDbgd> mpDaemon;
    uint16_t mPort = 0;
};

TEST_F(DbgdRobustness, OddBytesAreTakenAsText)
{
    Start();
    // The line is "ECHO:" plus 4995 x's. One read takes 1023 bytes, so the echo is 1023 - 5 = 1018
    // x's and a newline.
    const std::string lcLong = "ECHO:" + std::string(kLongLineBytes - kEchoPrefixChars, 'x');
    EXPECT_EQ(SendDbgdCommand(mPort, lcLong).Text, std::string(kCommandChars - kEchoPrefixChars, 'x') + "\n")
        << "the first 1023 bytes are the command";
    EXPECT_EQ(SendDbgdCommand(mPort, std::string("ECHO:ab\0cd", 10)).Text, "ab\n")
        << "the text ends at a NUL";
    // A leading NUL leaves an empty command, which matches no token.
    EXPECT_EQ(SendDbgdCommand(mPort, std::string("\0ECHO:x", 7)).Text, "");
    // Non-UTF-8 bytes pass through ECHO unchanged.
    EXPECT_EQ(SendDbgdCommand(mPort, "ECHO:\xff\xfe\x80").Text, "\xff\xfe\x80\n");
    EXPECT_EQ(SendDbgdCommand(mPort, "\xc3(:x").Text, "");
    EXPECT_EQ(SendDbgdCommand(mPort, "LOG:GET \xff\xfe").Text, "ERROR");
    // No logger has this name, so the answer is empty and nothing is installed.
    EXPECT_EQ(SendDbgdCommand(mPort, "LOG:SET \xff 4 \xfe").Text, "");
    EXPECT_TRUE(StillServes());
}

TEST_F(DbgdRobustness, ASilentClientIsClosedWithoutAnswerAfterTheLimit)
{
    Start(kSilentLimitMs);
    const auto lnStart = std::chrono::steady_clock::now();
    // Nothing is sent, and the reply is awaited for up to 20000; the daemon must close the
    // connection at its 300 ms limit instead.
    const tsDbgdReply lsReply = SendDbgdCommand(mPort, "", 20000);
    const auto lnTaken = std::chrono::steady_clock::now() - lnStart;
    EXPECT_TRUE(lsReply.Closed) << "the daemon closed the silent connection";
    EXPECT_EQ(lsReply.Text, "");
    EXPECT_GE(lnTaken, std::chrono::milliseconds(kSilentLimitMs)) << "closed only once the limit had passed";
    EXPECT_TRUE(StillServes());
}

TEST_F(DbgdRobustness, ACrowdIsServedAtMostEightAtATimeAndServiceGoesOn)
{
    Start();
    tcGateBee lcGate;
    ASSERT_EQ(mpDaemon->RegisterWB(&lcGate), 0);

    std::vector<std::thread> lcClients;
    std::mutex lcLock;
    std::vector<tsDbgdReply> lcReplies;
    for (int lnClient = 0; lnClient < kCrowd; ++lnClient)
        lcClients.emplace_back(
            [&]
            {
                // Each client waits up to 60000, so those held at the gate are still connected
                // when it opens.
                const tsDbgdReply lsReply = SendDbgdCommand(mPort, "GATE:", 60000);
                std::lock_guard<std::mutex> lcGuard(lcLock);
                lcReplies.push_back(lsReply);
            });
    // Exactly the limit must be inside the gate before the turn-away is checked.
    ASSERT_TRUE(lcGate.WaitInside(tsDbgdSettings::kMaxClients));
    // Everyone beyond the limit is turned away while the gate holds the first eight.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            std::lock_guard<std::mutex> lcGuard(lcLock);
            // 50 - 8 = 42 replies must arrive while the gate still holds the first eight, and all
            // of them come from clients that were turned away.
            return static_cast<int>(lcReplies.size()) >= kCrowd - tsDbgdSettings::kMaxClients;
        },
        kTurnAwayLimit))
        << "turned-away clients were not closed";
    // The gate opens only now, so no slot is freed while the crowd arrives, and exactly eight
    // clients get through.
    lcGate.Open();
    for (std::thread& lrClient : lcClients)
        lrClient.join();

    int lnThrough = 0;
    for (const tsDbgdReply& lrReply : lcReplies)
    {
        EXPECT_TRUE(lrReply.Closed);
        // A turned-away client gets an empty answer and a closed connection.
        EXPECT_TRUE(lrReply.Text.empty() || lrReply.Text == "through\n") << lrReply.Text;
        lnThrough += lrReply.Text == "through\n" ? 1 : 0;
    }
    EXPECT_EQ(lnThrough, tsDbgdSettings::kMaxClients);
    EXPECT_EQ(lcGate.MostInside(), tsDbgdSettings::kMaxClients);
    EXPECT_TRUE(mpDaemonSink->Contains("clients are being served, closing the connection from 127.0.0.1"));
    EXPECT_TRUE(StillServes());
    // The bee is unregistered before lcGate goes out of scope, since the daemon was given its
    // address.
    EXPECT_EQ(mpDaemon->RemoveWB(&lcGate), 0);
}

TEST_F(DbgdRobustness, ResetsBeforeTheCommandAndDuringALargeDump)
{
    Start();
    for (int lnReset = 0; lnReset < 3; ++lnReset)
    {
        const int lnFd = ConnectDbgd(mPort);
        ASSERT_GE(lnFd, 0);
        // Each connection is reset before any command is sent.
        ResetConnection(lnFd);
    }
    EXPECT_TRUE(StillServes());

    tcLog lcBusy("DBGDBUSY", 1);
    // Level 1 and a 100000-line buffer keep every logDebug(1, ...) line below.
    ASSERT_EQ(SendDbgdCommand(mPort, "LOG:SET DBGDBUSY 1 " + std::to_string(kDumpLines)).Text, "");
    for (int lnLine = 0; lnLine < kDumpLines; ++lnLine)
        lcBusy.logDebug(1, "a line long enough to make the dump large, number %d of %d", lnLine, kDumpLines);
    for (int lnReset = 0; lnReset < 3; ++lnReset)
    {
        const int lnFd = ConnectDbgd(mPort);
        ASSERT_GE(lnFd, 0);
        // 17 is strlen("LOG:DUMP DBGDBUSY"). MSG_NOSIGNAL keeps a broken connection from raising
        // SIGPIPE in the test.
        ASSERT_GT(send(lnFd, "LOG:DUMP DBGDBUSY", 17, MSG_NOSIGNAL), 0);
        char lcFirst[kFirstBytesOfDump];
        // MSG_WAITALL waits for all 4096 bytes, so the reset hits the daemon partway through the
        // dump.
        ASSERT_GT(recv(lnFd, lcFirst, sizeof lcFirst, MSG_WAITALL), 0) << "the dump started";
        ResetConnection(lnFd);
    }
    EXPECT_TRUE(StillServes());
    const tsDbgdReply lsWhole = SendDbgdCommand(mPort, "LOG:DUMP DBGDBUSY", 60000);
    EXPECT_TRUE(lsWhole.Closed);
    // The last line written is number kDumpLines - 1 = 99999, so its presence shows the buffer
    // kept all 100000 lines.
    EXPECT_NE(lsWhole.Text.find("number 99999 of 100000\n"), std::string::npos) << "a reader gets all of it";
    // SET without a third word takes the buffer off DBGDBUSY before lcBusy goes out of scope.
    EXPECT_EQ(SendDbgdCommand(mPort, "LOG:SET DBGDBUSY 0").Text, "");
}
} // namespace
