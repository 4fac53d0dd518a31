// The sinks that LOG SET and LOG URI install: buffer sizes, standard output, and files that are
// plain names inside the log folder - nothing a client names may land outside it.
#include "CaptureConsumer.h"
#include "ScratchFolder.h"
#include "daemon/DbgdBuiltins.h"
#include "daemon/DbgdHandlers.h"
#include "daemon/DbgdMemoryClient.h"
#include "daemon/DbgdSinkMaker.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The test logger's name, used in each command; its file lines carry it as ":DBGDFILE:".
constexpr const char* kFileSinkLogger = "DBGDFILES";

// The built-in commands without a server, their sinks in <scratch>/logs.
class DbgdFileSinks : public ::testing::Test
{
protected:
    // The "dbgd" logger must exist first, because the handlers log to it and its captured records
    // show refusals. File sinks are rooted at <scratch>/logs, and the test logger starts at level
    // 0 with its own capture sink, so a command that replaces it can be detected.
    void SetUp() override
    {
        tcLog::CreateLoadTimeLoggers();
        mpDaemonLog = tcLog::FindLog("dbgd");
        mpDaemonSink = std::make_shared<tcCaptureConsumer>();
        mpDaemonLog->SetConsumer(mpDaemonSink);
        mLogFolder = mFolder.MakeFolder("logs");
        mpSinks = std::make_unique<tcDbgdSinks>(mLogFolder);
        mpHandlers = std::make_unique<tcDbgdHandlers>(*mpDaemonLog);
        mpBuiltins = std::make_unique<tcDbgdBuiltins>(*mpHandlers, *mpDaemonLog, *mpSinks);
        mpLog = std::make_unique<tcLog>(kFileSinkLogger, 0);
        mpOwnSink = std::make_shared<tcCaptureConsumer>();
        mpLog->SetConsumer(mpOwnSink);
    }

    // Takes the capture sink off the shared "dbgd" logger, so the next test does not log into this
    // one's sink.
    void TearDown() override { mpDaemonLog->SetConsumer(nullptr); }

    // Sends one command through a memory client and returns what the client got; an empty string
    // means no reply.
    std::string Run(const std::string& acCommand)
    {
        tcDbgdMemoryClient lcClient;
        DispatchDbgdCommand(*mpHandlers, *mpDaemonLog, &lcClient, acCommand.c_str());
        return lcClient.Text();
    }

    // Every file under the scratch folder, as paths relative to it.
    std::vector<std::string> Files() const
    {
        // Directories are left out, so an empty logs folder lists nothing; sorting makes the
        // result comparable to a fixed list.
        std::vector<std::string> lcFiles;
        for (const auto& lrEntry : fs::recursive_directory_iterator(mFolder.Path()))
            if (!lrEntry.is_directory())
                lcFiles.push_back(fs::relative(lrEntry.path(), mFolder.Path()).string());
        std::sort(lcFiles.begin(), lcFiles.end());
        return lcFiles;
    }

    static std::string Read(const std::string& acPath)
    {
        std::ifstream lcFile(acPath);
        std::stringstream lcText;
        lcText << lcFile.rdbuf();
        return lcText.str();
    }

    tcScratchFolder mFolder;
    std::string mLogFolder;
    tcLog* mpDaemonLog = nullptr;
    std::shared_ptr<tcCaptureConsumer> mpDaemonSink;
    std::unique_ptr<tcDbgdSinks> mpSinks;
    std::unique_ptr<tcDbgdHandlers> mpHandlers;
    std::unique_ptr<tcDbgdBuiltins> mpBuiltins;
    std::unique_ptr<tcLog> mpLog;
    std::shared_ptr<tcCaptureConsumer> mpOwnSink;
};

// Level 3 lets the level-2 message through to run.log; "LOG:URI" with no target gives the logger
// back its own sink.
TEST_F(DbgdFileSinks, APlainNameLandsInTheLogFolder)
{
    EXPECT_EQ(Run("LOG:SET DBGDFILES 3 run.log"), "");
    mpLog->logDebug(2, "into the file");
    EXPECT_EQ(Run("LOG:URI DBGDFILES file:other_1-2.txt"), "");
    mpLog->logDebug(2, "into the other file");
    EXPECT_EQ(Files(), (std::vector<std::string>{"logs/other_1-2.txt", "logs/run.log"}));
    EXPECT_NE(Read(mLogFolder + "/run.log").find(":DBGDFILE:DBG2:into the file\n"), std::string::npos);
    EXPECT_NE(Read(mLogFolder + "/other_1-2.txt").find("into the other file"), std::string::npos);
    EXPECT_EQ(mpLog->Consumer()->TypeName(), std::string("FILE"));
    EXPECT_EQ(Run("LOG:URI DBGDFILES"), "");
    EXPECT_EQ(mpLog->Consumer(), mpOwnSink);
}

TEST_F(DbgdFileSinks, NamesThatCouldLeaveTheFolderInstallNothing)
{
    mFolder.MakeFolder("logs/a");
    mFolder.MakeLink("logs/link.log", mFolder.Path() + "/target.log");
    const std::string lcOutside = mFolder.Path() + "/outside.log";
    const std::vector<std::string> lcCommands = {
        "LOG:SET DBGDFILES 5 ../x",
        "LOG:SET DBGDFILES 5 " + lcOutside,
        "LOG:SET DBGDFILES 5 a/b",
        "LOG:SET DBGDFILES 5 .x",
        "LOG:SET DBGDFILES 5 link.log",
        "LOG:SET DBGDFILES 5 -rf",
        "LOG:URI DBGDFILES file:" + lcOutside,
        "LOG:URI DBGDFILES file:../x",
        "LOG:URI DBGDFILES file://logs/run.log",
        "LOG:URI DBGDFILES file:",
        "LOG:URI DBGDFILES file:link.log",
    };
    int lnLevel = 0;
    for (const std::string& lcCommand : lcCommands)
    {
        mpDaemonSink->Clear();
        // Each round starts from a different level, so a SET that sets 5 is seen to take effect.
        mpLog->SetLevel(++lnLevel);
        EXPECT_EQ(Run(lcCommand), "") << lcCommand;
        EXPECT_EQ(mpLog->Consumer(), mpOwnSink) << lcCommand;
        bool lbErrorLogged = false;
        for (const tcLogMsg& lrRecord : mpDaemonSink->Records())
            lbErrorLogged |= lrRecord.Kind == TCLOG_KIND_ERR;
        EXPECT_TRUE(lbErrorLogged) << lcCommand << ": the refusal is logged as an error";
        if (lcCommand.find("SET") != std::string::npos)
        {
            EXPECT_EQ(mpLog->Level(), 5) << "the level change stands";
        }
    }
    mpLog->logDebug(1, "still here");
    EXPECT_TRUE(mpOwnSink->Contains("still here"));
    EXPECT_EQ(Files(), (std::vector<std::string>{"logs/link.log"})) << "nothing created, the link untouched";
    EXPECT_FALSE(fs::exists(mFolder.Path() + "/target.log"));
}

// "-" installs a stream, and a count from 1 to 100000 a buffer of that many lines. "." and zero,
// signed, too large or overlong numbers install nothing, and a SET with no word restores the
// logger's own sink. No file is created.
TEST_F(DbgdFileSinks, FileWordsThatAreNotNames)
{
    struct tsCase
    {
        const char* Word;
        const char* TypeName; // nullptr: the logger keeps its own sink
        const char* Description;
    };
    const std::vector<tsCase> lcTable = {
        {"-", "STREAM", "Log to a stream"},
        {".", nullptr, nullptr},
        {"5", "BUFFER", "5 Line Buffer"},
        {"100000", "BUFFER", nullptr},
        {"-5", nullptr, nullptr},
        {"0", nullptr, nullptr},
        {"100001", nullptr, nullptr},
        {"+7", nullptr, nullptr},
        {"99999999999999999999", nullptr, nullptr},
    };
    for (const tsCase& lrCase : lcTable)
    {
        EXPECT_EQ(Run(std::string("LOG:SET DBGDFILES 2 ") + lrCase.Word), "") << lrCase.Word;
        if (lrCase.TypeName == nullptr)
        {
            EXPECT_EQ(mpLog->Consumer(), mpOwnSink) << lrCase.Word;
        }
        else
        {
            EXPECT_EQ(mpLog->Consumer()->TypeName(), std::string(lrCase.TypeName)) << lrCase.Word;
            if (lrCase.Description != nullptr)
            {
                EXPECT_EQ(mpLog->Consumer()->Description(), lrCase.Description) << lrCase.Word;
            }
        }
        EXPECT_EQ(Run("LOG:SET DBGDFILES 2"), "");
        EXPECT_EQ(mpLog->Consumer(), mpOwnSink);
    }
    EXPECT_TRUE(Files().empty());
}

// The edges: letters, digits, '.', '_' and '-' pass, but not a leading '.' or '-'. Separators,
// spaces, non-ASCII bytes and control characters fail, and so does an empty name. 255 characters
// pass and 256 do not.
TEST(DbgdSinkNames, PlainNamesOnly)
{
    for (const char* lcName : {"run.log", "a", "A_b-c.1", "5x", "x..y"})
        EXPECT_TRUE(IsPlainSinkName(lcName)) << lcName;
    for (const char* lcName : {"", ".", "..", ".x", "-x", "a/b", "/x", "a b", "a\\b", "caf\xc3\xa9", "x\n"})
        EXPECT_FALSE(IsPlainSinkName(lcName)) << lcName;
    EXPECT_TRUE(IsPlainSinkName(std::string(255, 'a')));
    EXPECT_FALSE(IsPlainSinkName(std::string(256, 'a')));
}
} // namespace
