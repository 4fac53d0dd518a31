// Loggers: level filtering, text bounds, the error ring, environment variables, error codes.
#include "CaptureConsumer.h"
#include "logging/Log.h"
#include "logging/LogLine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// A logger writing to a capture sink; environment variables are cleared afterwards.
class LogTest : public ::testing::Test
{
protected:
    // Resets what the tests change for the whole process. Loggers read these variables when they
    // are built, and the debug and error switches are static, so leftovers would alter loggers in
    // later tests.
    void TearDown() override
    {
        for (const char* lcVar : {"LOGTEST_DEBUGLEVEL", "LOGTEST_LOGURI", "TCLOG_SUPPRESS_ERR_CONSOLE",
                                  "TCLOG_NO_ERRORLOG", "TCLOG_VERBOSE"})
            unsetenv(lcVar);
        tcLog::SetErrorsEnabled(true);
        tcLog::SetDebugEnabled(true);
    }

    // Builds a logger named LOGTEST at the given level, then replaces its consumer with the shared
    // capture sink. Any consumer the environment chose is overridden, so records always land in
    // mpCapture.
    std::unique_ptr<tcLog> MakeLog(int anLevel, const char* acTag = nullptr)
    {
        auto lpLog = std::make_unique<tcLog>("LOGTEST", acTag, anLevel);
        lpLog->SetConsumer(mpCapture);
        return lpLog;
    }

    std::shared_ptr<tcCaptureConsumer> mpCapture = std::make_shared<tcCaptureConsumer>();
};
} // namespace

// The table shows the level rule. A level of zero or more writes messages up to that level: 4
// takes 1 and 4 but not 10. A negative level -N writes only level N: -10 takes 10 but not 0, 4 or
// 11.
TEST_F(LogTest, LevelFilteringIncludingNegativeLevels)
{
    struct tsCase
    {
        int LoggerLevel;
        int MessageLevel;
        bool Written;
    };
    const tsCase kCases[] = {
        {0, 0, true},   {0, 1, false}, {4, 4, true},   {4, 1, true},    {4, 10, false},
        {-10, 10, true}, {-10, 4, false}, {-10, 11, false}, {-10, 0, false}, {21, 21, true},
    };
    for (const tsCase& lrCase : kCases)
    {
        // The capture is cleared after each fresh logger is built, so the count checked below is
        // this row's message alone.
        auto lpLog = MakeLog(lrCase.LoggerLevel);
        mpCapture->Clear();
        lpLog->logDebug(lrCase.MessageLevel, "message");
        EXPECT_EQ(mpCapture->Records().size(), lrCase.Written ? 1u : 0u)
            << "logger " << lrCase.LoggerLevel << " message " << lrCase.MessageLevel;
    }
}

// The static debug switch overrides a logger's level: at level 10 a level-1 debug message is still
// dropped, while LogError still reaches the consumer.
TEST_F(LogTest, DebugSwitchGatesDebugButNotErrors)
{
    auto lpLog = MakeLog(10);
    tcLog::SetDebugEnabled(false);
    setenv("TCLOG_SUPPRESS_ERR_CONSOLE", "1", 1);
    lpLog->logDebug(1, "hidden");
    lpLog->LogError("shown");
    ASSERT_EQ(mpCapture->Records().size(), 1u);
    EXPECT_EQ(mpCapture->Records()[0].Kind, TCLOG_KIND_ERR);
}

// Tags are cut to eight characters. Debug records carry the logger name ("AVeryLongLoggerName"
// gives "AVeryLon") and error records the error tag ("ErrTagLong" gives "ErrTagLo"). Errors are
// recorded at level 0, with code 0 when no system error is involved.
TEST_F(LogTest, RecordFieldsAndTags)
{
    setenv("TCLOG_SUPPRESS_ERR_CONSOLE", "1", 1);
    tcLog lcLog("AVeryLongLoggerName", "ErrTagLong", 5);
    lcLog.SetConsumer(mpCapture);
    lcLog.logDebug(3, "value %d", 42);
    lcLog.LogError("failed %s", "here");
    const auto lcRecords = mpCapture->Records();
    ASSERT_EQ(lcRecords.size(), 2u);
    EXPECT_EQ(lcRecords[0].Kind, TCLOG_KIND_DBG);
    EXPECT_EQ(lcRecords[0].Level, 3);
    EXPECT_STREQ(lcRecords[0].Tag, "AVeryLon");
    EXPECT_STREQ(lcRecords[0].Text, "value 42");
    EXPECT_EQ(lcRecords[1].Kind, TCLOG_KIND_ERR);
    EXPECT_EQ(lcRecords[1].Level, 0);
    EXPECT_STREQ(lcRecords[1].Tag, "ErrTagLo");
    EXPECT_EQ(lcRecords[1].Code, 0);
    // The seconds come from the clock, so only a lower bound is checked; milliseconds must lie in
    // 0 to 999 and both padding fields must be zero.
    EXPECT_GT(lcRecords[1].Time, 1500000000);
    EXPECT_GE(lcRecords[1].Millis, 0);
    EXPECT_LT(lcRecords[1].Millis, 1000);
    EXPECT_EQ(lcRecords[1].Pad0, 0);
    EXPECT_EQ(lcRecords[1].Pad1, 0);
}

// Record text is capped at 255 characters whatever the formatted length: both 400 and 100000
// characters keep only their first 255.
TEST_F(LogTest, TextIsCutAt255Characters)
{
    auto lpLog = MakeLog(1);
    const std::string lcLong(400, 'x');
    lpLog->logDebug(1, "%s", lcLong.c_str());
    const auto lcRecords = mpCapture->Records();
    ASSERT_EQ(lcRecords.size(), 1u);
    EXPECT_EQ(std::string(lcRecords[0].Text), std::string(255, 'x'));
    // Far longer than any formatting buffer: still bounded.
    const std::string lcHuge(100000, 'y');
    lpLog->logDebug(1, "%s", lcHuge.c_str());
    EXPECT_EQ(std::string(mpCapture->Records().back().Text), std::string(255, 'y'));
}

// logSystemError reads errno, stores it as Code and appends a colon and the system's text. errno
// is set just before each call because any library call in between could change it.
TEST_F(LogTest, SystemErrorCodeAppendsItsText)
{
    setenv("TCLOG_SUPPRESS_ERR_CONSOLE", "1", 1);
    auto lpLog = MakeLog(0);
    errno = ECONNRESET;
    lpLog->logSystemError("recv failed");
    // A code the system has no message for gets the fallback text "Error <code>:" and a fixed
    // phrase, spelled out in the expectation below.
    errno = 10054; // no such code here
    lpLog->logSystemError("socket");
    const auto lcRecords = mpCapture->Records();
    ASSERT_EQ(lcRecords.size(), 2u);
    EXPECT_EQ(lcRecords[0].Code, ECONNRESET);
    EXPECT_EQ(std::string(lcRecords[0].Text), "recv failed:" + SystemErrorText(ECONNRESET));
    EXPECT_STREQ(lcRecords[1].Text, "socket:Error 10054:Unkown Error");
    EXPECT_EQ(LastErrorText("prefix").rfind("prefix:", 0), 0u);
}

TEST_F(LogTest, ErrorRingKeepsTheLast1000Lines)
{
    setenv("TCLOG_SUPPRESS_ERR_CONSOLE", "1", 1);
    auto lpLog = MakeLog(0);
    for (int lnLine = 1; lnLine <= 1001; ++lnLine) lpLog->LogError("ring-line-%04d", lnLine);
    const std::string lcDump = tcLog::DumpErrors();
    int lnLines = 0;
    for (char lcChar : lcDump)
        if (lcChar == '\n') ++lnLines;
    EXPECT_EQ(lnLines, 1000);
    EXPECT_EQ(lcDump.find("ring-line-0001\n"), std::string::npos);
    const size_t lnNewest = lcDump.find("ring-line-1001");
    const size_t lnOldest = lcDump.find("ring-line-0002");
    ASSERT_NE(lnNewest, std::string::npos);
    ASSERT_NE(lnOldest, std::string::npos);
    // The newest line overwrote the oldest slot; the next slot holds the oldest kept line
    // (or the ring wrapped between them).
    const size_t lnSlotStart = lcDump.rfind('\n', lnNewest);
    const int lnNewestSlot = std::stoi(lcDump.substr(lnSlotStart == std::string::npos ? 0 : lnSlotStart + 1, 5));
    const size_t lnOldestStart = lcDump.rfind('\n', lnOldest);
    const int lnOldestSlot = std::stoi(lcDump.substr(lnOldestStart == std::string::npos ? 0 : lnOldestStart + 1, 5));
    EXPECT_EQ((lnNewestSlot + 1) % 1000, lnOldestSlot);
    // Each line is the record's text line, index right-aligned in 5 and a tab.
    EXPECT_NE(lcDump.find(" LOGTEST: ERR:ring-line-1001\n"), std::string::npos);
}

// The constructor reads LOGTEST_DEBUGLEVEL and LOGTEST_LOGURI for a logger named LOGTEST. The
// level may be negative and overrides the 0 passed in; "null" picks the null device, and an
// unknown scheme leaves the default consumer.
TEST_F(LogTest, EnvironmentSetsLevelAndConsumer)
{
    setenv("LOGTEST_DEBUGLEVEL", "-10", 1);
    setenv("LOGTEST_LOGURI", "null", 1);
    tcLog lcLog("LOGTEST", 0);
    EXPECT_EQ(lcLog.Level(), -10);
    EXPECT_EQ(lcLog.Description(), "Log object for LOGTEST");
    EXPECT_STREQ(lcLog.Consumer()->TypeName(), "NULL");

    setenv("LOGTEST_LOGURI", "no-such-scheme:x", 1);
    tcLog lcOther("LOGTEST", 0);
    EXPECT_EQ(lcOther.Consumer(), tcLog::DefaultConsumer());
}

// Errors are echoed to standard error with an "ERR:" prefix unless TCLOG_SUPPRESS_ERR_CONSOLE is
// set. An empty value suffices, and suppressed errors still reach the consumer and the ring.
TEST_F(LogTest, ErrorConsoleFollowsSuppressVariable)
{
    {
        auto lpLog = MakeLog(0);
        testing::internal::CaptureStderr();
        lpLog->LogError("to-the-console");
        EXPECT_NE(testing::internal::GetCapturedStderr().find("ERR:to-the-console"), std::string::npos);
    }
    setenv("TCLOG_SUPPRESS_ERR_CONSOLE", "", 1);
    auto lpQuiet = MakeLog(0);
    testing::internal::CaptureStderr();
    lpQuiet->LogError("not-on-console");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(mpCapture->Contains("not-on-console"));
    EXPECT_NE(tcLog::DumpErrors().find("not-on-console"), std::string::npos);
}

TEST_F(LogTest, NoErrorLogVariableSilencesErrorsEverywhere)
{
    // Both captures start before the logger is built, so its output is caught whether it prints on
    // construction or on the error. The only expected output is the disabling notice on standard
    // error.
    setenv("TCLOG_NO_ERRORLOG", "1", 1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto lpLog = MakeLog(0);
    lpLog->LogError("silenced-error");
    const std::string lcOut = testing::internal::GetCapturedStdout();
    const std::string lcErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(lcOut, ""); // the library writes nothing to standard output by itself
    EXPECT_NE(lcErr.find("tcLog: Disabling Error Logging!!!"), std::string::npos);
    EXPECT_EQ(lcErr.find("silenced-error"), std::string::npos);
    EXPECT_TRUE(mpCapture->Records().empty());
    EXPECT_EQ(tcLog::DumpErrors().find("silenced-error"), std::string::npos);
}

TEST_F(LogTest, VerboseVariableDescribesTheLogger)
{
    // With TCLOG_VERBOSE set, construction writes one line giving the description, the level from
    // the environment and the consumer's description in brackets. With no LOGURI set that consumer
    // is the default one, described here as the null device.
    setenv("TCLOG_VERBOSE", "1", 1);
    setenv("LOGTEST_DEBUGLEVEL", "7", 1);
    testing::internal::CaptureStderr();
    tcLog lcLog("LOGTEST", 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Log object for LOGTEST Level = 7 [NULL Log Device ]\n");
}

// A logger joins the registry by name when built and leaves it when destroyed. FindLog returns the
// object's own address, and null once it is gone.
TEST_F(LogTest, RegistryFindsAndForgetsLoggers)
{
    {
        tcLog lcLog("REGTEST", 0);
        EXPECT_EQ(tcLog::FindLog("REGTEST"), &lcLog);
        bool lbSeen = false;
        tcLog::ForEach([&](tcLog& arLog) { lbSeen = lbSeen || &arLog == &lcLog; });
        EXPECT_TRUE(lbSeen);
    }
    EXPECT_EQ(tcLog::FindLog("REGTEST"), nullptr);
    // CreateLoadTimeLoggers registers named loggers such as dbgd, whose error tag is right-aligned
    // to eight characters, and Heap at level 8. DestroyLoadTimeLoggers removes them again.
    tcLog::CreateLoadTimeLoggers();
    ASSERT_NE(tcLog::FindLog("dbgd"), nullptr);
    EXPECT_STREQ(tcLog::FindLog("dbgd")->ErrorTag(), "   Debug");
    EXPECT_EQ(tcLog::FindLog("Heap")->Level(), 8);
    tcLog::DestroyLoadTimeLoggers();
    EXPECT_EQ(tcLog::FindLog("Heap"), nullptr);
}

// A line is local time to the millisecond, the tag right-aligned in eight characters, the kind
// text, then the message. TZ is forced to UTC and tzset applied so the expected time does not
// depend on the machine.
TEST(LogLine, TextLineFormat)
{
    setenv("TZ", "UTC", 1);
    tzset();
    tcLogMsg lsMsg{};
    lsMsg.Kind = TCLOG_KIND_DBG;
    lsMsg.Time = 1532721400; // 2018-07-27 19:56:40 UTC
    lsMsg.Millis = 123;
    lsMsg.Level = 4;
    snprintf(lsMsg.Tag, sizeof lsMsg.Tag, "VXCAM1");
    snprintf(lsMsg.Text, sizeof lsMsg.Text, "tcVXCamera::ReadCCDArea Entered");
    EXPECT_EQ(FormatLogLine(lsMsg), "20180727-19:56:40.123:  VXCAM1:DBG4:tcVXCamera::ReadCCDArea Entered");

    struct tsKind
    {
        int Kind;
        int Level;
        const char* Text;
    };
    // Kind 0 is DBG plus the level as one digit for 0 to 9, and "+" for any other level, negatives
    // included. Kinds 1, 2 and 3 are JNL, ERR and EVT; any other kind is UNK.
    for (const tsKind& lrCase : {tsKind{0, 0, "DBG0"}, tsKind{0, 9, "DBG9"}, tsKind{0, 12, "DBG+"},
                                 tsKind{0, -1, "DBG+"}, tsKind{1, 0, "JNL"}, tsKind{2, 0, "ERR"},
                                 tsKind{3, 0, "EVT"}, tsKind{7, 0, "UNK"}})
        EXPECT_EQ(LogKindText(lrCase.Kind, lrCase.Level), lrCase.Text);
}
