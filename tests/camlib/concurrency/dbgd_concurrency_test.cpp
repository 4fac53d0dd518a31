// The debug daemon under concurrent use: clients changing, dumping and listing a logger while its
// owner logs through it and closes it (as a camera does), and handlers registered and removed
// while clients run commands - each removed handler deleted as soon as RemoveWB returns.
#include "DbgdTestSupport.h"
#include "ScratchFolder.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int kClients = 4;
constexpr int kCommandsPerClient = 40;
constexpr int kLinesPerLife = 50;
constexpr int kHandlerRounds = 60;
constexpr const char* kCameraLogger = "VXCAMDBGD";

class DbgdConcurrency : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpDaemon = StartLoopbackDaemon(LoopbackDbgdSettings(mAnnouncements.Port(), mFolder.Path()));
        ASSERT_NE(mpDaemon, nullptr);
        mPort = mpDaemon->GetPort();
    }

    // kClients threads, each sending its share of the commands in turn.
    void RunClients(const std::vector<std::string>& acCommands, std::atomic<bool>& arDone)
    {
        std::vector<std::thread> lcClients;
        for (int lnClient = 0; lnClient < kClients; ++lnClient)
            lcClients.emplace_back(
                [&, lnClient]
                {
                    for (int lnCommand = 0; lnCommand < kCommandsPerClient; ++lnCommand)
                    {
                        const std::string& lcCommand = acCommands[(lnClient + lnCommand) % acCommands.size()];
                        EXPECT_TRUE(SendDbgdCommand(mPort, lcCommand).Closed) << lcCommand;
                    }
                });
        for (std::thread& lrClient : lcClients)
            lrClient.join();
        arDone = true;
    }

    tcScratchFolder mFolder;
    tcUdpCatcher mAnnouncements;
    std::unique_ptr<tcDbgd> mpDaemon;
    uint16_t mPort = 0;
};

// Answers its token after looking at the daemon's token list (a handler reading the map).
class tcChurnBee : public tcDbgdWB
{
public:
    tcChurnBee(const std::string& acToken, tcDbgd& arDaemon)
        : tcDbgdWB(acToken.c_str(), "churn\n"), mrDaemon(arDaemon)
    {
    }
    void Run(HSocket* apClient, const char*) override
    {
        const std::string lcAnswer = GetToken() + " " + std::to_string(mrDaemon.ListTokens().size()) + "\n";
        Answer(apClient, lcAnswer.c_str());
    }

private:
    tcDbgd& mrDaemon;
};

TEST_F(DbgdConcurrency, ClientsChangeAndDumpALoggerWhileItLogsAndCloses)
{
    const std::string lcName = kCameraLogger;
    const std::vector<std::string> lcCommands = {
        "LOG:SET " + lcName + " 4 5",
        "LOG:DUMP " + lcName,
        "LOG:URI " + lcName + " buff:7",
        "LOG:GET " + lcName,
        "LOG:SET " + lcName + " 0",
        "LOG:LIST",
        "LOG:URI " + lcName,
        "LOG:DIR",
        "LOG:SET " + lcName + " 2 run.log",
        "LOG:SET " + lcName + " 3 .",
        "LOG:URI " + lcName + " null",
    };
    std::atomic<bool> lbDone{false};
    // The camera: makes its logger, logs through it, deletes it, again and again.
    std::thread lcCamera(
        [&]
        {
            int lnLife = 0;
            while (!lbDone || lnLife < 2)
            {
                auto lpLogger = std::make_unique<tcLog>(lcName.c_str(), 4);
                for (int lnLine = 0; lnLine < kLinesPerLife; ++lnLine)
                    lpLogger->logDebug(1, "life %d line %d", lnLife, lnLine);
                ++lnLife;
            }
        });
    RunClients(lcCommands, lbDone);
    lcCamera.join();
    EXPECT_EQ(SendDbgdCommand(mPort, "LOG:GET " + lcName).Text, "ERROR") << "the logger is gone";
    EXPECT_EQ(SendDbgdCommand(mPort, "ECHO:after").Text, "after\n");
}

TEST_F(DbgdConcurrency, HandlersComeAndGoWhileClientsRunThem)
{
    const std::vector<std::string> lcCommands = {"CHURN0:x", "CHURN1:x", "LIST", "HELP:CHURN0",
                                                 "HELP:CHURN1"};
    std::atomic<bool> lbDone{false};
    std::thread lcModule(
        [&]
        {
            for (int lnRound = 0; lnRound < kHandlerRounds || !lbDone; ++lnRound)
            {
                auto lpBee = std::make_unique<tcChurnBee>("CHURN" + std::to_string(lnRound % 2), *mpDaemon);
                EXPECT_EQ(mpDaemon->RegisterWB(lpBee.get()), 0);
                std::this_thread::yield();
                EXPECT_EQ(mpDaemon->RemoveWB(lpBee.get()), 0);
                // Deleted at once: no client may still be inside it.
            }
        });
    RunClients(lcCommands, lbDone);
    lcModule.join();
    EXPECT_EQ(mpDaemon->ListTokens(), "Available Tokens:\n\tECHO\n\tHELP\n\tLIST\n\tLOG\n");
}
} // namespace
