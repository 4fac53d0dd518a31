// The debug daemon's command protocol over loopback TCP: token and argument splitting, the
// built-in commands, every LOG sub-command, and what the daemon logs while it answers.
#include "CaptureConsumer.h"
#include "DbgdTestSupport.h"
#include "ScratchFolder.h"
#include "daemon/DbgdWB_log.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Name of the fixture's own logger, which the LOG sub-commands address by name.
constexpr const char* kProtocolLogger = "DBGDTEST";
// This level is what GET, LIST and DIR report as "= 2" or ",2".
constexpr int kTestLoggerLevel = 2;
// At this level the daemon logger also writes its lookup and per-character lines, which
// LogsLookupsUnknownTokensAndArgumentCharacters looks for.
constexpr int kEveryDaemonLine = 11;
// The tokens are listed in alphabetical order, each after a tab on its own line.
constexpr const char* kTokenList = "Available Tokens:\n\tECHO\n\tHELP\n\tLIST\n\tLOG\n";

class DbgdProtocol : public ::testing::Test
{
protected:
    // The "dbgd" logger is looked up only after CreateLoadTimeLoggers has run. The daemon starts
    // last, so every logger and sink exists before it can take a command.
    void SetUp() override
    {
        tcLog::CreateLoadTimeLoggers();
        mpDaemonLog = tcLog::FindLog("dbgd");
        mpDaemonLog->SetLevel(kEveryDaemonLine);
        mpDaemonSink = std::make_shared<tcCaptureConsumer>();
        mpDaemonLog->SetConsumer(mpDaemonSink);
        mpTestLog = std::make_unique<tcLog>(kProtocolLogger, kTestLoggerLevel);
        mpTestSink = std::make_shared<tcCaptureConsumer>();
        mpTestLog->SetConsumer(mpTestSink);
        // Announcements go to mAnnouncements' UDP port, and the daemon folder is the scratch
        // folder. GetPort gives the port the daemon actually bound.
        mpDaemon = StartLoopbackDaemon(LoopbackDbgdSettings(mAnnouncements.Port(), mFolder.Path()));
        ASSERT_NE(mpDaemon, nullptr);
        mPort = mpDaemon->GetPort();
    }

    // The daemon is stopped before its logger's sink is detached. Debug output is switched back on
    // because LOG:ENABLE 0 changes a process-wide switch that later tests would otherwise inherit.
    void TearDown() override
    {
        mpDaemon.reset();
        tcLog::SetDebugEnabled(true);
        mpDaemonLog->SetConsumer(nullptr);
        mpDaemonLog->SetLevel(0);
    }

    // Each call opens a new connection for one command; the reply records the text and whether the
    // daemon closed.
    tsDbgdReply Send(const std::string& acBytes) { return SendDbgdCommand(mPort, acBytes); }
    std::string Answer(const std::string& acBytes) { return Send(acBytes).Text; }

    tcScratchFolder mFolder;
    tcUdpCatcher mAnnouncements;
    tcLog* mpDaemonLog = nullptr;
    std::shared_ptr<tcCaptureConsumer> mpDaemonSink;
    std::unique_ptr<tcLog> mpTestLog;
    std::shared_ptr<tcCaptureConsumer> mpTestSink;
    std::unique_ptr<tcDbgd> mpDaemon;
    uint16_t mPort = 0;
};

// One table row: a label, the bytes sent, and the complete answer expected.
struct tsExchange
{
    const char* Name;
    std::string Sent;
    std::string Answer;
};

TEST_F(DbgdProtocol, AnswersTheBuiltInCommands)
{
    // The ECHO text ends at the first "\r\n" or "\n". A token without a colon must be the whole
    // text, so "LIST\n" is unknown. "ERROR" carries no newline. Unknown tokens and unknown LOG
    // sub-commands get an empty answer, and every connection is still closed.
    const std::vector<tsExchange> lcTable = {
        {"echo", "ECHO:hello", "hello\n"},
        {"echo with a line end", "ECHO:hi there\r\n", "hi there\n"},
        {"echo stops at the first line end", "ECHO:one\ntwo", "one\n"},
        {"echo with only a colon", "ECHO:", "\n"},
        {"echo keeps further colons", "ECHO:a:b", "a:b\n"},
        {"list without argument", "LIST", kTokenList},
        {"list with an empty argument", "LIST:", kTokenList},
        {"help for LOG", "HELP:LOG", tcDbgdWB_log::kHelp},
        {"help for ECHO", "HELP:ECHO",
         "ECHO:<string to echo>\n   returns string send in command to requester\n"},
        {"help for an unknown token", "HELP:NOPE", "NOPE: unknown command token\n"},
        {"unknown token", "NOPE:x", ""},
        {"tokens are case-sensitive", "echo:x", ""},
        {"a line end belongs to a token without colon", "LIST\n", ""},
        {"LOG GET of no logger", "LOG:GET nosuch", "ERROR"},
        {"LOG GET", "LOG:GET DBGDTEST", "DBGDTEST = 2 [capture]\n"},
        {"LOG GET with tabs", "LOG:GET\tDBGDTEST", "DBGDTEST = 2 [capture]\n"},
        {"LOG DUMP without installed sink", "LOG:DUMP DBGDTEST", "ERROR"},
        {"LOG unknown sub-command", "LOG:FROB", ""},
        {"LOG sub-command needs the start of the text", "LOG: LIST", ""},
        {"LOG SET answers nothing", "LOG:SET DBGDTEST 2", ""},
    };
    for (const tsExchange& lrCase : lcTable)
    {
        const tsDbgdReply lsReply = Send(lrCase.Sent);
        EXPECT_TRUE(lsReply.Closed) << lrCase.Name << ": the daemon closes after its answer";
        EXPECT_EQ(lsReply.Text, lrCase.Answer) << lrCase.Name;
    }
    // The LOG help text is exactly 512 bytes long.
    EXPECT_EQ(strlen(tcDbgdWB_log::kHelp), 512u);
    // ListTokens gives the same text the LIST command sends.
    EXPECT_EQ(mpDaemon->ListTokens(), kTokenList);
}

TEST_F(DbgdProtocol, LogsLookupsUnknownTokensAndArgumentCharacters)
{
    EXPECT_EQ(Answer("NOPE:x"), "");
    EXPECT_EQ(Answer("ECHO:AB"), "AB\n");
    // Two LIST answers must be identical; the calls also make the daemon log its LOG lookup and
    // run lines.
    EXPECT_EQ(Answer("LOG:LIST"), Answer("LOG:LIST"));
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgd:: No Hander for token NOPE"));
    // The length of 4 logged here is strlen("ECHO").
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgd::GetWB looking for ECHO ,length = 4"));
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgd::GetWB found worker bee for ECHO"));
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgd::GetWB didn't find NOPE"));
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgd:: read command: ECHO:AB"));
    // The daemon logs each argument character's code: 65 and 66 are ASCII 'A' and 'B'.
    EXPECT_TRUE(mpDaemonSink->Contains("char value = 65"));
    EXPECT_TRUE(mpDaemonSink->Contains("char value = 66"));
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgd::StartWorkerBee for client from 127.0.0.1"));
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgdWB_log:Run command = LIST"));
    EXPECT_FALSE(mpDaemonSink->Contains("unknown command")) << "LIST is a known LOG command";
}

// LIST lines read "name = level [sink] (description)". DIR lines read "name,level,SINK
// (description)", with the sink in capitals and a buffer's size after a comma.
TEST_F(DbgdProtocol, ListAndDirDescribeEveryLogger)
{
    const std::string lcList = Answer("LOG:LIST");
    EXPECT_NE(lcList.find("DBGDTEST = 2 [capture] (Log object for DBGDTEST)\n"), std::string::npos) << lcList;
    EXPECT_NE(lcList.find("dbgd = 11 ["), std::string::npos) << lcList;
    // Byte order puts 'D' (68) before 'H' (72), so DBGDTEST comes before Heap.
    EXPECT_LT(lcList.find("DBGDTEST"), lcList.find("Heap")) << "loggers in name order";
    // Sub-commands are matched on their leading letters.
    EXPECT_EQ(Answer("LOG:LISTING"), lcList) << "a longer word starting with LIST counts as LIST";

    const std::string lcDir = Answer("LOG:DIR");
    EXPECT_NE(lcDir.find("DBGDTEST,2,CAPTURE (Log object for DBGDTEST)\n"), std::string::npos) << lcDir;
    // A third word of 7 installs a 7-line buffer, shown as "BUFFER,7" in DIR and "7 Line Buffer"
    // in LIST.
    EXPECT_EQ(Answer("LOG:SET DBGDTEST 2 7"), "");
    EXPECT_NE(Answer("LOG:DIR").find("DBGDTEST,2,BUFFER,7 (Log object for DBGDTEST)\n"), std::string::npos);
    EXPECT_NE(Answer("LOG:LIST").find("DBGDTEST = 2 [7 Line Buffer] (Log object for DBGDTEST)\n"),
              std::string::npos);
}

// SET with a count puts a ring buffer with that many slots in place of the logger's sink. DUMP
// writes the slots in index order, not age order.
TEST_F(DbgdProtocol, SetInstallsABufferThatDumpShowsInSlotOrderAndSetWithoutFileRestores)
{
    EXPECT_EQ(Answer("LOG:SET DBGDTEST 4 3"), "");
    EXPECT_EQ(mpTestLog->Level(), 4);
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgdWB_log::Set DBGDTEST to 4"));
    for (int lnLine = 1; lnLine <= 4; ++lnLine)
        mpTestLog->logDebug(1, "line %d", lnLine);
    // Level 5 is above the new level 4, so this record never reaches the buffer.
    mpTestLog->logDebug(5, "above the level");

    const std::string lcDump = Answer("LOG:DUMP DBGDTEST");
    const size_t lnFour = lcDump.find("line 4");
    const size_t lnTwo = lcDump.find("line 2");
    const size_t lnThree = lcDump.find("line 3");
    ASSERT_NE(lnFour, std::string::npos) << lcDump;
    EXPECT_LT(lnFour, lnTwo) << "slot order: line 4 overwrote slot 0";
    EXPECT_LT(lnTwo, lnThree);
    EXPECT_EQ(lcDump.find("line 1"), std::string::npos) << "three slots keep the last three records";
    EXPECT_EQ(lcDump.find("above the level"), std::string::npos);
    // Each dump line ends in ":<logger>:DBG<level>:<text>\n"; what precedes it is not checked.
    EXPECT_NE(lcDump.find(":DBGDTEST:DBG1:line 4\n"), std::string::npos) << lcDump;
    EXPECT_TRUE(mpTestSink->Records().empty()) << "the buffer replaced the logger's sink";

    // SET without a third word puts back the sink that was saved when the buffer went in. With no
    // buffer left, DUMP answers "ERROR".
    EXPECT_EQ(Answer("LOG:SET DBGDTEST 3"), "");
    EXPECT_EQ(mpTestLog->Consumer(), mpTestSink) << "SET without a file word puts the sink back";
    EXPECT_EQ(mpTestLog->Level(), 3);
    EXPECT_EQ(Answer("LOG:DUMP DBGDTEST"), "ERROR");
    mpTestLog->logDebug(1, "after");
    EXPECT_TRUE(mpTestSink->Contains("after"));
}

// The logger's original sink is kept across replacements, so a chain of SET and URI changes still
// ends with mpTestSink back in place.
TEST_F(DbgdProtocol, ASecondSetReplacesTheInstalledSinkAndStillRestoresTheOriginal)
{
    EXPECT_EQ(Answer("LOG:SET DBGDTEST 4 3"), "");
    EXPECT_EQ(Answer("LOG:SET DBGDTEST 4 5"), "");
    EXPECT_EQ(mpTestLog->Consumer()->Description(), "5 Line Buffer");
    // The URI form "buff:9" installs a 9-line buffer, just as SET with a count does.
    EXPECT_EQ(Answer("LOG:URI DBGDTEST buff:9"), "");
    EXPECT_EQ(mpTestLog->Consumer()->Description(), "9 Line Buffer");
    EXPECT_EQ(Answer("LOG:SET DBGDTEST 4 ."), "") << "'.' installs nothing";
    EXPECT_EQ(mpTestLog->Consumer()->Description(), "9 Line Buffer");
    // URI without an argument restores the original sink, even after three replacements.
    EXPECT_EQ(Answer("LOG:URI DBGDTEST"), "");
    EXPECT_EQ(mpTestLog->Consumer(), mpTestSink);
}

TEST_F(DbgdProtocol, UriInstallsASinkAndWithoutUriPutsTheOldOneBack)
{
    tcUdpCatcher lcLines;
    EXPECT_EQ(Answer("LOG:URI DBGDTEST \t udp://127.0.0.1:" + std::to_string(lcLines.Port()) + ":txt"), "");
    EXPECT_TRUE(mpDaemonSink->Contains("tcDbgdWB_log::Set URI for DBGDTEST to udp://127.0.0.1:"));
    mpTestLog->logDebug(1, "to the datagram sink");
    std::string lcLine;
    ASSERT_TRUE(lcLines.Receive(lcLine, 5000));
    EXPECT_NE(lcLine.find("DBGDTEST:DBG1:to the datagram sink\n"), std::string::npos) << lcLine;

    EXPECT_EQ(Answer("LOG:URI DBGDTEST"), "");
    EXPECT_EQ(mpTestLog->Consumer(), mpTestSink);
    // An unknown logger name is only logged; the answer stays empty.
    EXPECT_EQ(Answer("LOG:URI nosuch null"), "");
    EXPECT_TRUE(mpDaemonSink->Contains("Log nosuch not found!"));
}

TEST_F(DbgdProtocol, EnableSwitchesAllDebugLinesAndErrsDumpsTheErrorRing)
{
    // ENABLE switches debug lines off for every logger in the process; TearDown turns them back
    // on.
    EXPECT_EQ(Answer("LOG:ENABLE 0"), "");
    EXPECT_FALSE(tcLog::DebugEnabled());
    mpTestLog->logDebug(1, "while disabled");
    EXPECT_FALSE(mpTestSink->Contains("while disabled"));
    EXPECT_EQ(Answer("LOG:ENABLE 1"), "");
    EXPECT_TRUE(tcLog::DebugEnabled());
    EXPECT_EQ(Answer("LOG:ENABLE"), "");
    EXPECT_TRUE(mpDaemonSink->Contains("Enable Command did not supply second arguement"));
    EXPECT_EQ(Answer("LOG:SET DBGDTEST"), "");
    EXPECT_TRUE(mpDaemonSink->Contains("No level specified in Set"));

    // Errors also enter a process-wide ring, which ERRS returns exactly as DumpErrors gives it.
    mpTestLog->LogError("a marked error %d", 4711);
    const std::string lcErrors = Answer("LOG:ERRS");
    EXPECT_NE(lcErrors.find("a marked error 4711"), std::string::npos);
    EXPECT_EQ(lcErrors, tcLog::DumpErrors());
}

TEST_F(DbgdProtocol, FormatCharactersInTokenAndArgumentAreText)
{
    // The token and the argument are logged and echoed as data, so format directives appear
    // literally and never consume arguments.
    EXPECT_EQ(Answer("%n%s%n:x"), "");
    EXPECT_TRUE(mpDaemonSink->Contains("No Hander for token %n%s%n"));
    EXPECT_EQ(Answer("ECHO:%n%s%x"), "%n%s%x\n");
    EXPECT_EQ(Answer("LOG:GET %n%s"), "ERROR");
    // The level is applied first; "%n%s" is then rejected as a sink name, so only the level
    // changes.
    EXPECT_EQ(Answer("LOG:SET DBGDTEST 1 %n%s"), "");
    EXPECT_EQ(mpTestLog->Consumer(), mpTestSink) << "not a plain name: nothing installed";
    EXPECT_EQ(mpTestLog->Level(), 1) << "the level change stands";
}
} // namespace
