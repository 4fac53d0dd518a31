// Log URIs: every scheme of the grammar to the sink it makes, or to the default consumer.
#include "CaptureConsumer.h"
#include "ScratchFolder.h"
#include "logging/Log.h"
#include "sinks/MakeLogConsumer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A placeholder in expected strings that Expand replaces with the scratch folder path.
constexpr const char* kTmpMark = "{tmp}";
// A row whose TypeName is null expects MakeLogConsumer to return the default consumer installed in
// SetUp, compared by pointer.
constexpr const char* kDefaultConsumer = nullptr; // the row expects the default consumer

// Description and Parameters are compared exactly after Expand, and are ignored on
// default-consumer rows.
struct tsUriCase
{
    const char* Uri;
    const char* TypeName; // kDefaultConsumer: the default consumer
    const char* Description;
    const char* Parameters;
};

// Runs each test inside a fresh folder (relative file URIs land there), with TMPDIR pointing at
// it (pipe URIs aim there) and a recognisable default consumer.
class LogUriTest : public ::testing::Test
{
  protected:
    // The working directory is saved before the chdir so TearDown can return to it. "logs" is
    // created so relative file URIs under it can open, while any other folder, such as nodir, does
    // not exist.
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        char lcCwd[4096];
        ASSERT_NE(getcwd(lcCwd, sizeof lcCwd), nullptr);
        mOldCwd = lcCwd;
        ASSERT_EQ(chdir(mFolder.Path().c_str()), 0);
        ASSERT_EQ(mkdir("logs", 0700), 0);
        // Whether TMPDIR existed is recorded as well as its value, so TearDown can either restore
        // it or remove it.
        const char* lcOld = getenv("TMPDIR");
        mbHadTmpdir = lcOld != nullptr;
        if (mbHadTmpdir) mOldTmpdir = lcOld;
        setenv("TMPDIR", mFolder.Path().c_str(), 1);
        tcLog::SetDefaultConsumer(mDefault);
    }
    // Reverses SetUp. mOldCwd is empty if SetUp failed before saving it, and then no chdir is
    // tried.
    void TearDown() override
    {
        tcLog::SetDefaultConsumer(nullptr);
        if (mbHadTmpdir)
            setenv("TMPDIR", mOldTmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
        if (!mOldCwd.empty() && chdir(mOldCwd.c_str()) != 0) ADD_FAILURE() << "cannot return to " << mOldCwd;
    }

    // Replaces only the first {tmp}: "Error opening {tmp}/mypipe" becomes "Error opening ", the
    // folder path, then "/mypipe".
    std::string Expand(const char* acText) const
    {
        std::string lcText = acText;
        const size_t lnAt = lcText.find(kTmpMark);
        if (lnAt != std::string::npos) lcText.replace(lnAt, strlen(kTmpMark), mFolder.Path());
        return lcText;
    }

    std::shared_ptr<tcCaptureConsumer> mDefault = std::make_shared<tcCaptureConsumer>();
    tcScratchFolder mFolder;
    std::string mOldCwd;
    bool mbHadTmpdir = false;
    std::string mOldTmpdir;
};
} // namespace

TEST_F(LogUriTest, EachSchemeMakesItsSinkOrTheDefaultConsumer)
{
    const tsUriCase kCases[] = {
        // no sink
        {nullptr, kDefaultConsumer, "", ""},
        {"", kDefaultConsumer, "", ""},
        {":/:/", kDefaultConsumer, "", ""},
        {"bogus://x", kDefaultConsumer, "", ""},
        {"COUT", kDefaultConsumer, "", ""},
        {"Udp://127.0.0.1:6712:bin", kDefaultConsumer, "", ""},
        // standard output, null device
        {"cout", "STREAM", "Log to a stream", ",cout"},
        {"null", "NULL", "NULL Log Device", ""},
        // file: the path is the text after the scheme and its separators, '/' kept
        {"file", kDefaultConsumer, "", ""},
        {"file://", kDefaultConsumer, "", ""},
        {"file://logs/run.log", "FILE", "logs/run.log", ",logs/run.log"},
        {"file:/vxlog.txt", "FILE", "vxlog.txt", ",vxlog.txt"},
        {"file:logs//a:b.log", "FILE", "logs//a:b.log", ",logs//a:b.log"},
        {"file://nodir/run.log", "FILE", "Log to a stream", ",Error - No file"},
        // pipe: name alone (this computer) or host and name
        {"pipe", kDefaultConsumer, "", ""},
        {"pipe://mypipe", "PIPE", "Error opening {tmp}/mypipe", ",{tmp}/mypipe"},
        {"pipe://.:mypipe", "PIPE", "Error opening {tmp}/mypipe", ",{tmp}/mypipe"},
        {"pipe://host1:mypipe", "PIPE", "Error opening //host1/pipe/mypipe", ",//host1/pipe/mypipe"},
        {"pipe://host1:mypipe:extra", kDefaultConsumer, "", ""},
        // udp: host, port, mode, interface
        {"udp://127.0.0.1:6712:bin", "UDP", "UDP/bin to 127.0.0.1:6712", ",127.0.0.1,6712"},
        {"udp://127.0.0.1:6712:txt", "UDP", "UDP/txt to 127.0.0.1:6712", ",127.0.0.1,6712"},
        {"udp://127.0.0.1:6712:BIN", "UDP", "UDP/txt to 127.0.0.1:6712", ",127.0.0.1,6712"},
        {"udp://127.0.0.1:6712", "UDP", "UDP/txt to 127.0.0.1:6712", ",127.0.0.1,6712"},
        {"udp://localhost:6712:bin", "UDP", "UDP/bin to 127.0.0.1:6712", ",127.0.0.1,6712"},
        {"udp://127.0.0.1", "UDP", "UDP/txt to 127.0.0.1:0", ",127.0.0.1,0"},
        {"udp://127.0.0.1:99999:bin", "UDP", "UDP/bin to 127.0.0.1:0", ",127.0.0.1,0"},
        {"udp://127.0.0.1:port:bin", "UDP", "UDP/bin to 127.0.0.1:0", ",127.0.0.1,0"},
        {"udp", "UDP", "UDP/txt to 127.0.0.1:0", ",127.0.0.1,0"},
        {"udp://127.0.0.1:6712:bin:127.0.0.1", "UDP", "UDP/bin to 127.0.0.1:6712 via 127.0.0.1",
         ",127.0.0.1,6712,127.0.0.1"},
        // buff: a sane line count
        {"buff:500", "BUFFER", "500 Line Buffer", ",500"},
        {"buff:1", "BUFFER", "1 Line Buffer", ",1"},
        {"buff:100000", "BUFFER", "100000 Line Buffer", ",100000"},
        {"buff", kDefaultConsumer, "", ""},
        {"buff:0", kDefaultConsumer, "", ""},
        {"buff:abc", kDefaultConsumer, "", ""},
        {"buff:12abc", kDefaultConsumer, "", ""},
        {"buff:-3", kDefaultConsumer, "", ""},
        {"buff:100001", kDefaultConsumer, "", ""},
        {"buff:999999999", kDefaultConsumer, "", ""},
        {"buff:99999999999999999999999", kDefaultConsumer, "", ""},
    };
    for (const tsUriCase& lrCase : kCases)
    {
        // The row with a null Uri is traced as "(null)" so no null pointer reaches the trace.
        SCOPED_TRACE(lrCase.Uri ? lrCase.Uri : "(null)");
        tcLogConsumerPtr lpSink = MakeLogConsumer(lrCase.Uri);
        // Every row must get a consumer: a URI that makes no sink falls back to the default, never
        // to nothing.
        ASSERT_TRUE(lpSink);
        if (lrCase.TypeName == kDefaultConsumer)
        {
            EXPECT_EQ(lpSink, mDefault);
            continue;
        }
        // Checked on its own so a sink row cannot pass by returning the default.
        EXPECT_NE(lpSink, mDefault);
        EXPECT_STREQ(lpSink->TypeName(), lrCase.TypeName);
        EXPECT_EQ(lpSink->Description(), Expand(lrCase.Description));
        EXPECT_EQ(lpSink->Parameters(), Expand(lrCase.Parameters));
    }
}

// "null" returns the library's shared null device object itself, not a new one.
TEST_F(LogUriTest, NullSchemeIsTheLibrarysOneNullDevice)
{
    EXPECT_EQ(MakeLogConsumer("null"), tcLog::NullDevice());
}

// A record is written through a file sink and read back from the scratch folder, showing the
// relative path resolved against the working directory SetUp chose. memset zeroes every field, tag
// and padding included.
TEST_F(LogUriTest, FileUriWritesTheRelativePathWithSlashes)
{
    tcLogMsg lsMsg;
    memset(&lsMsg, 0, sizeof lsMsg);
    lsMsg.Time = 1;
    strcpy(lsMsg.Text, "into logs/run.log");
    MakeLogConsumer("file://logs/run.log")->Write(lsMsg);
    std::ifstream lcIn(mFolder.Path() + "/logs/run.log");
    std::stringstream lcContent;
    lcContent << lcIn.rdbuf();
    EXPECT_NE(lcContent.str().find("into logs/run.log\n"), std::string::npos);
}

// The logger constructor takes its sink from VXURITEST_LOGURI, and an invalid URI such as buff:0
// keeps the default. The variable is removed at the end because this fixture's TearDown does not
// clear it.
TEST_F(LogUriTest, LoggerUriVariableSelectsTheSinkOrKeepsTheDefault)
{
    setenv("VXURITEST_LOGURI", "buff:2", 1);
    {
        tcLog lcLog("VXURITEST", 1);
        EXPECT_STREQ(lcLog.Consumer()->TypeName(), "BUFFER");
    }
    setenv("VXURITEST_LOGURI", "buff:0", 1);
    {
        tcLog lcLog("VXURITEST", 1);
        EXPECT_EQ(lcLog.Consumer(), mDefault);
    }
    unsetenv("VXURITEST_LOGURI");
}
