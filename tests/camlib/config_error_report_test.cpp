// config_error_report_test.cpp - the configuration file's problems reach the program that loads the
// library: each line through the library-wide status callback as an error and in the error ring,
// once, when the library loads its configuration; a setup without any configuration file is quiet.
#include "ScratchFolder.h"
#include "configuration/ConfigErrorReport.h"
#include "configuration/ConfigFile.h"
#include "logging/Log.h"
#include "vxcamlib3.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
constexpr int kStatusHandle = -1;

struct tsStatusCall
{
    int Handle;
    int Code;
    int SubCode;
    std::string Text;
};
std::vector<tsStatusCall> gcCalls;

void OnStatus(int anHandle, int anCode, int anSubCode, const char* acText)
{
    gcCalls.push_back({anHandle, anCode, anSubCode, acText != nullptr ? acText : ""});
}

bool IsConfigError(const tsStatusCall& arCall, const std::string& acText)
{
    return arCall.Handle == kStatusHandle && arCall.Code == kConfigErrorCode &&
           arCall.SubCode == kConfigErrorSubCode && arCall.Text == acText;
}

class tcConfigErrorReportTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        gcCalls.clear();
        ASSERT_EQ(VXSetErrorCallback(kStatusHandle, &OnStatus), VXRC_OK);
    }
    void TearDown() override { VXSetErrorCallback(kStatusHandle, nullptr); }

  public:
    std::string MakeFifo(const std::string& acName) const
    {
        const std::string cPath = mFolder.Path() + "/" + acName;
        EXPECT_EQ(::mkfifo(cPath.c_str(), 0600), 0);
        return cPath;
    }

  protected:
    tcScratchFolder mFolder;
};

// An include the reader refuses, and the line the operator is shown for it after the including
// file's name and line.
struct tsIncludeCase
{
    const char* Name;
    std::function<std::string(tcConfigErrorReportTest&, tcScratchFolder&)> Make;
    std::string Problem; // the text after "<file>:2:"; "%s" stands for the include's path
};
} // namespace

TEST_F(tcConfigErrorReportTest, EveryRefusedIncludeReachesTheCallbackAndTheErrorRing)
{
    const std::vector<tsIncludeCase> cCases{
        {"FIFO", [](tcConfigErrorReportTest& arTest, tcScratchFolder&) { return arTest.MakeFifo("fifo.ini"); },
         "Cannot read include file %s : not a regular file (FIFO)"},
        {"link to /dev/zero", [](tcConfigErrorReportTest&, tcScratchFolder& arFolder)
         { return arFolder.MakeLink("zero.ini", "/dev/zero"); },
         "Cannot read include file %s : not a regular file (device)"},
        {"link to an endless file", [](tcConfigErrorReportTest&, tcScratchFolder& arFolder)
         { return arFolder.MakeLink("endless.ini", "/proc/self/pagemap"); },
         "Cannot read include file %s : growing or endless: it gave more than the 0 bytes it reported"},
        {"folder", [](tcConfigErrorReportTest&, tcScratchFolder& arFolder) { return arFolder.MakeFolder("dir.ini"); },
         "Cannot read include file %s : not a regular file (folder)"},
        {"missing", [](tcConfigErrorReportTest&, tcScratchFolder& arFolder) { return arFolder.Path() + "/none.ini"; },
         "Cannot find include file %s"},
    };
    for (const tsIncludeCase& cCase : cCases)
    {
        SCOPED_TRACE(cCase.Name);
        gcCalls.clear();
        const std::string cInclude = cCase.Make(*this, mFolder);
        const std::string cMain = mFolder.WriteFile("main.dat", "A=1\n!include " + cInclude + "\nB=2\n");
        std::string cProblem = cCase.Problem;
        cProblem.replace(cProblem.find("%s"), 2, cInclude);
        const std::string cLine = cMain + ":2:" + cProblem;

        const tcConfigFile cConfig(cMain);
        ReportConfigErrors(cConfig, true);
        ASSERT_EQ(gcCalls.size(), 1u);
        EXPECT_TRUE(IsConfigError(gcCalls[0], cLine)) << gcCalls[0].Text;
        EXPECT_NE(tcLog::DumpErrors().find(cLine), std::string::npos);
    }
}

// Without a configuration file named, a missing "config.dat" is the usual setup, not a problem;
// a named file that is missing is one, and so is a default file that is there but no file.
TEST_F(tcConfigErrorReportTest, OnlyAMissingDefaultFileIsQuiet)
{
    const std::string cMissing = mFolder.Path() + "/config.dat";
    const tcConfigFile cAbsent(cMissing);
    EXPECT_TRUE(cAbsent.HasErrors());
    EXPECT_TRUE(ConfigErrorLines(cAbsent, false).empty());
    EXPECT_EQ(ConfigErrorLines(cAbsent, true),
              std::vector<std::string>{"Error opening " + cMissing + " : No such file or directory"});

    const std::string cFifo = MakeFifo("fifo.dat");
    const tcConfigFile cNoFile(cFifo);
    EXPECT_EQ(ConfigErrorLines(cNoFile, false),
              std::vector<std::string>{"Error opening " + cFifo + " : not a regular file (FIFO)"});

    const tcConfigFile cGood(mFolder.WriteFile("good.dat", "A=1\n"));
    EXPECT_TRUE(ConfigErrorLines(cGood, true).empty());
}

// The library's own configuration, loaded by the first export a program calls, in a process of
// its own (the configuration is read once per process).
TEST_F(tcConfigErrorReportTest, LoadingTheLibraryConfigurationReportsItOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string cFifo = MakeFifo("fifo.ini");
    const std::string cMain = mFolder.WriteFile("config.dat", "!include " + cFifo + "\n");
    const std::string cLine = cMain + ":1:Cannot read include file " + cFifo + " : not a regular file (FIFO)";
    EXPECT_EXIT(
        {
            ::setenv("CONFIGFILE_PATH", cMain.c_str(), 1);
            gcCalls.clear();
            // Refused for its missing address, after the configuration is loaded.
            VXOpenENetCamera(nullptr, 0);
            VXOpenENetCamera(nullptr, 0);
            const bool lbReported = gcCalls.size() == 1 && IsConfigError(gcCalls[0], cLine) &&
                                    tcLog::DumpErrors().find(cLine) != std::string::npos;
            std::_Exit(lbReported ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        ::testing::ExitedWithCode(EXIT_SUCCESS), "");
}
