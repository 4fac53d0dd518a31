// configuration_test.cpp - reading configuration files: grammar, variables, directives, includes.
#include "ScratchFolder.h"
#include "configuration/ConfigFile.h"
#include "configuration/ConfigKeys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A marker no case's file sets as a value, so a lookup that returns it shows the key was not found
// at all rather than found empty.
const char* const kDefaultValue = "<default>";

// Replaces each occurrence of acFrom and returns the changed copy; the tests use it to put the
// real path in place of "{file}" in expected error text.
std::string ReplaceAll(std::string acText, const std::string& acFrom, const std::string& acTo)
{
    // The next search starts after the inserted text, so a replacement that itself contains acFrom
    // is not replaced again.
    for (std::string::size_type nPos = acText.find(acFrom); nPos != std::string::npos;
         nPos = acText.find(acFrom, nPos + acTo.size()))
        acText.replace(nPos, acFrom.size(), acTo);
    return acText;
}

// A temporary folder per test, and every environment variable a test or its files set,
// removed again afterwards so nothing leaks into the next test.
class tcConfigFileTest : public ::testing::Test
{
  protected:
    // Any override switch the test runner's shell set is saved and removed, so only cases that
    // list it in their environment see file values replaced; TearDown puts it back.
    void SetUp() override
    {
        ASSERT_FALSE(mFolder.Path().empty());
        // The override switch must only be on where a test turns it on.
        const char* cOverride = std::getenv(tcConfigFile::kEnvOverrideVariable);
        if (cOverride != nullptr) mSavedOverride = cOverride;
        ::unsetenv(tcConfigFile::kEnvOverrideVariable);
    }

    // Unsets every tracked name, those the test set and those the file's !env lines set, then
    // restores the saved override switch after that cleanup.
    void TearDown() override
    {
        for (const std::string& cName : mEnvNames)
            ::unsetenv(cName.c_str());
        if (mSavedOverride) ::setenv(tcConfigFile::kEnvOverrideVariable, mSavedOverride->c_str(), 1);
    }

    // Binary mode writes the content's bytes as given, so the CR, NUL and exact-size cases reach
    // the file unchanged.
    std::string WriteFile(const std::string& acName, const std::string& acContent)
    {
        const std::string cPath = mFolder.Path() + "/" + acName;
        std::ofstream cFile(cPath, std::ios::binary);
        cFile << acContent;
        return cPath;
    }

    // The name is tracked before it is set, so TearDown removes it even when the test stops early.
    void SetEnv(const std::string& acName, const std::string& acValue)
    {
        TrackEnv(acName);
        ::setenv(acName.c_str(), acValue.c_str(), 1);
    }

    // Unsets the name at once, so a value left in the process environment cannot change the case,
    // and TearDown removes whatever the file later sets under it.
    void TrackEnv(const std::string& acName)
    {
        mEnvNames.push_back(acName);
        ::unsetenv(acName.c_str());
    }

    // Gives each test its own empty folder; SetUp stops the test if its path is empty.
    tcScratchFolder mFolder;
    // Names to unset in TearDown; a name listed twice is only unset twice.
    std::vector<std::string> mEnvNames;
    // Empty when the override switch was not set before the test.
    std::optional<std::string> mSavedOverride;
};

// One GetString call and the value it must return; kDefaultValue as mExpected means the key must
// be absent.
struct tsLookup
{
    // Empty for the unnamed part before the first section header.
    std::string mSection;
    std::string mKey;
    // The value GetString must return, or kDefaultValue when the key must be absent.
    std::string mExpected;
};

// One file read from start to end; an empty mErrors also requires HasErrors to be false.
struct tsFileCase
{
    // Also the test's name, so each must be unique and made only of letters, digits and
    // underscores.
    const char* mName;
    // Written as config.dat before the read.
    std::string mContent;
    std::vector<tsLookup> mLookups;
    // Exact error text; "{file}" stands for the configuration file's path.
    std::string mErrors;
    // Set before the file is read, because the constructor already reads and expands the file.
    std::vector<std::pair<std::string, std::string>> mEnv;
    // Variables the file itself sets (cleaned up afterwards).
    std::vector<std::string> mEnvSetByFile = {};
};

// The substitution bound as text, as it appears in the expected messages.
const std::string kLimit = std::to_string(tcConfigFile::kMaxVariableSubstitutions);

// Concatenates acText anTimes times; zero or a negative count gives an empty string.
std::string RepeatText(const std::string& acText, int anTimes)
{
    std::string cResult;
    for (int n = 0; n < anTimes; ++n)
        cResult += acText;
    return cResult;
}

// The byte bound as text, as it appears in the expected messages.
const std::string kByteLimit = std::to_string(tcConfigFile::kMaxExpansionBytes);
// A value of 1000 bytes used 100 times, that one 100 times, and so on: 10^5 bytes, then 10^7, 10^9,
// were nothing to stop it.
const std::string kThousand = RepeatText("x", 1000);
// VXT_A is 1000 bytes, VXT_B uses it 100 times (100 000 bytes), and VXT_C and VXT_D each use the
// one before 100 times; [S] uses VXT_B once more, and the plain L shows that reading goes on after
// the bound.
const std::string kGrowingLines = "VXT_A=" + kThousand + "\nVXT_B=" + RepeatText("$(VXT_A)", 100) +
                                  "\nVXT_C=" + RepeatText("$(VXT_B)", 100) + "\nVXT_D=" + RepeatText("$(VXT_C)", 100) +
                                  "\n[S]\nK=$(VXT_B)\nL=after\n";

const tsFileCase kFileCases[] = {
    {"SectionKeyValue",
     "[SERIAL]\nRS232_BAUDRATE = 57600\n",
     {{"SERIAL", "RS232_BAUDRATE", "57600"}, {"", "RS232_BAUDRATE", kDefaultValue}},
     "",
     {}},
    {"SectionlessKeyFoundAndExpandedLater",
     "VXT_A=1\n[S]\nB=$(VXT_A)2\n",
     {{"", "VXT_A", "1"}, {"S", "B", "12"}},
     "",
     {}},
    {"OnlyFirstCharacterMakesAComment",
     "[S]\n  # note\n# real comment\n; also a comment\n",
     {{"S", "# note", "# note"}, {"S", "# real comment", kDefaultValue}, {"S", "; also a comment", kDefaultValue}},
     "",
     {}},
    {"MalformedLines",
     "[S]\nK1 =\n= V2\nWORD\n \t \n",
     {{"S", "WORD", "WORD"}, {"S", "K1", kDefaultValue}, {"S", "", kDefaultValue}},
     "{file}: Malformed line in file @ line 2\n{file}: Malformed line in file @ line 3\n"
     "{file}: Malformed line in file @ line 5\n",
     {}},
    {"SectionHeaderForms",
     "[ S1 ]ignored\nK=1\n[\tS2\nK=2\n[]\nK=3\n",
     {{"S1", "K", "1"}, {"S2", "K", "2"}, {"", "K", "3"}},
     "",
     {}},
    {"CrLfLinesAndLaterValueWins", "[S]\r\nK = 1\r\nK = 2\r\n", {{"S", "K", "2"}}, "", {}},
    {"IncludeWithThreeTokensIgnoredUnknownDirectiveReported",
     "!include a b\n!bogus x\n",
     {},
     "{file}:2:Invalid directive >> !bogus x\n",
     {}},
    {"DirectiveRecognisedAfterExpansion",
     "\n$(VXT_WORD) y\n",
     {},
     "{file}:2:Invalid directive >> !bogus y\n",
     {{"VXT_WORD", "!bogus"}}},
    {"IncludeNotFound",
     "!include vxt_nowhere.dat\n",
     {},
     "{file}:1:Cannot find include file vxt_nowhere.dat\n",
     {}},
    {"EnvDirectiveFeedsLaterExpansion",
     "!env VXT_CAM_DIR=C:\\data\n[S]\nP=$(VXT_CAM_DIR)\\images\n",
     {{"S", "P", "C:\\data\\images"}},
     "",
     {},
     {"VXT_CAM_DIR"}},
    {"EnvDirectiveFeedsKeyOverride",
     "!env VXT_K=fromenv\n[S]\nVXT_K=file\n",
     {{"S", "VXT_K", "fromenv"}},
     "",
     {{tcConfigFile::kEnvOverrideVariable, ""}},
     {"VXT_K"}},
    {"EnvironmentWinsOverSectionlessKey",
     "VXT_V=file\n[S]\nK=$(VXT_V)\n",
     {{"S", "K", "env"}},
     "",
     {{"VXT_V", "env"}}},
    {"EmptyEnvironmentValueFallsBackToKey",
     "VXT_V=file\n[S]\nK=$(VXT_V)\n",
     {{"S", "K", "file"}},
     "",
     {{"VXT_V", ""}}},
    {"OverrideReplacesValueUntrimmed",
     "[S]\nVXT_K = file\nOTHER = kept\n",
     {{"S", "VXT_K", " from env "}, {"S", "OTHER", "kept"}},
     "",
     {{tcConfigFile::kEnvOverrideVariable, ""}, {"VXT_K", " from env "}}},
    {"NoOverrideWithoutSwitch", "[S]\nVXT_K=file\n", {{"S", "VXT_K", "file"}}, "", {{"VXT_K", "env"}}},
    {"UndefinedVariableStaysAndIsReported",
     "[S]\nP=$(VXT_UNDEFINED)/x\n",
     {{"S", "P", "$(VXT_UNDEFINED)/x"}},
     "{file}: Undefined variable found: P=$(VXT_UNDEFINED)/x\n",
     {}},
    {"UndefinedVariablesReportedOncePerLine",
     "[S]\nP=$(VXT_UNDEFINED)/$(VXT_OTHER)\nQ=$(VXT_UNDEFINED)\n",
     {{"S", "P", "$(VXT_UNDEFINED)/$(VXT_OTHER)"}},
     "{file}: Undefined variable found: P=$(VXT_UNDEFINED)/$(VXT_OTHER)\n"
     "{file}: Undefined variable found: Q=$(VXT_UNDEFINED)\n",
     {}},
    // 100 x 1000 bytes for B leave room for 9 of B's 100 000 bytes in C; D and K (B once more) then
    // find the bound reached and keep their references.
    {"ExpansionStopsAtByteBound",
     kGrowingLines,
     {{"", "VXT_B", RepeatText(kThousand, 100)},
      {"", "VXT_C", RepeatText(RepeatText(kThousand, 100), 9) + RepeatText("$(VXT_B)", 91)},
      {"", "VXT_D", RepeatText("$(VXT_C)", 100)},
      {"S", "K", "$(VXT_B)"},
      {"S", "L", "after"}},
     "{file}: Variable expansion stopped after " + kByteLimit + " bytes of values in all: VXT_C=" +
         RepeatText("$(VXT_B)", 100) + "\n{file}: Variable expansion stopped after " + kByteLimit +
         " bytes of values in all: VXT_D=" + RepeatText("$(VXT_C)", 100) + "\n{file}: Variable expansion stopped after " +
         kByteLimit + " bytes of values in all: K=$(VXT_B)\n",
     {}},
    // The environment sees a name up to its first NUL, as getenv does; the entries see all of it.
    {"EnvironmentNameEndsAtNul",
     std::string("[S]\nK=$(VXT_N\0x)\n", 17),
     {{"S", "K", "v"}},
     "",
     {{"VXT_N", "v"}}},
    // Only the name counts up to a NUL: one after the ")" is the value's.
    {"NulAfterTheReferenceLeavesTheNameWhole",
     std::string("[S]\nK=$(VXT_N)\0\n", 16),
     {{"S", "K", std::string("v\0", 2)}},
     "",
     {{"VXT_N", "v"}}},
    // As getenv answers: a name holding '=' matches an entry across the entry's own '='.
    {"EnvironmentNameMayHoldEquals",
     "[S]\nK=$(VXT_EQ=B)\nL=$(VXT_EQ=C)\n",
     {{"S", "K", "x"}, {"S", "L", "$(VXT_EQ=C)"}},
     "{file}: Undefined variable found: L=$(VXT_EQ=C)\n",
     {{"VXT_EQ", "B=x"}}},
    {"EnvironmentNamesOfOneLengthTellApart",
     "[S]\nK=$(VXT_A2)$(VXT_A1)\n",
     {{"S", "K", "twoone"}},
     "",
     {{"VXT_A1", "one"}, {"VXT_A2", "two"}}},
    // A name as long as the longest key in the unnamed section is looked up, one character more is not.
    {"NameLengthAroundTheLongestKey",
     "VXT_KEY=1\nVXT_KEYS=2\n[S]\nK=$(VXT_KEY)$(VXT_KEYS)$(VXT_KEYSS)\n",
     {{"S", "K", "12$(VXT_KEYSS)"}},
     "{file}: Undefined variable found: K=12$(VXT_KEYSS)\n",
     {}},
    // Many references with no ")" after them: each stays as written, and the line is reported once.
    {"ReferencesWithoutCloseStay",
     "[S]\nK=$(VXT_U $(VXT_U $(VXT_U\n",
     {{"S", "K", "$(VXT_U $(VXT_U $(VXT_U"}},
     "{file}: Malformed variable found: K=$(VXT_U $(VXT_U $(VXT_U\n",
     {}},
    {"MalformedVariableKeepsText",
     "VXT_A=1\n[S]\nP=$(VXT_A)$(VXT_A\n",
     {{"S", "P", "1$(VXT_A"}},
     "{file}: Malformed variable found: P=1$(VXT_A\n",
     {}},
    {"ReferenceInsideSubstitutedValueExpanded",
     "VXT_INNER=i\n[S]\nK=$(VXT_OUTER)\n",
     {{"S", "K", "oi"}},
     "",
     {{"VXT_OUTER", "o$(VXT_INNER)"}}},
    // A=$(A)x: the reference is undefined while its own line is read; later use terminates.
    {"SelfReferenceWrittenInFile",
     "VXT_SELF=$(VXT_SELF)x\n[S]\nK=$(VXT_SELF)\n",
     {{"", "VXT_SELF", "$(VXT_SELF)x"}, {"S", "K", "$(VXT_SELF)x"}},
     "{file}: Undefined variable found: VXT_SELF=$(VXT_SELF)x\n",
     {}},
    {"SelfReferenceStopsAtBound",
     "[S]\nK=$(VXT_SELF)\n",
     {{"S", "K", RepeatText("x", tcConfigFile::kMaxVariableSubstitutions) + "$(VXT_SELF)"}},
     "{file}: Variable expansion stopped after " + kLimit +
         " substitutions (self-referencing value?): K=$(VXT_SELF)\n",
     {{"VXT_SELF", "x$(VXT_SELF)"}}},
    {"IndirectSelfReferenceStopsAtBound",
     "[S]\nK=$(VXT_A)\nL=after\n",
     {{"S", "K", RepeatText("ab", tcConfigFile::kMaxVariableSubstitutions / 2) + "$(VXT_A)"},
      {"S", "L", "after"}},
     "{file}: Variable expansion stopped after " + kLimit +
         " substitutions (self-referencing value?): K=$(VXT_A)\n",
     {{"VXT_A", "a$(VXT_B)"}, {"VXT_B", "b$(VXT_A)"}}},
};

// Joins the fixture to the parameter, so each case gets its own folder and environment cleanup.
class tcConfigFileCaseTest : public tcConfigFileTest, public ::testing::WithParamInterface<tsFileCase>
{
};

// Names the file sets with !env are tracked first, and so unset, which makes the file set them
// from nothing and lets TearDown remove them.
TEST_P(tcConfigFileCaseTest, ReadsEntriesAndReportsProblems)
{
    const tsFileCase& cCase = GetParam();
    for (const auto& cEnv : cCase.mEnv)
        SetEnv(cEnv.first, cEnv.second);
    for (const std::string& cName : cCase.mEnvSetByFile)
        TrackEnv(cName);
    const std::string cPath = WriteFile("config.dat", cCase.mContent);

    tcConfigFile cConfig(cPath);

    for (const tsLookup& cLookup : cCase.mLookups)
        EXPECT_EQ(cConfig.GetString(cLookup.mSection, cLookup.mKey, kDefaultValue), cLookup.mExpected)
            << "[" << cLookup.mSection << "] " << cLookup.mKey;
    // Messages carry the full path of the file they come from, which is only known once the file
    // is written.
    const std::string cErrors = ReplaceAll(cCase.mErrors, "{file}", cPath);
    EXPECT_EQ(cConfig.ErrorText(), cErrors);
    // HasErrors must agree with the error text: true exactly when some message was recorded.
    EXPECT_EQ(cConfig.HasErrors(), !cErrors.empty());
}

// Names each instance after its case, so a failure names the file content that caused it.
INSTANTIATE_TEST_SUITE_P(Files, tcConfigFileCaseTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<tsFileCase>& arInfo)
                         { return arInfo.param.mName; });

// The one-argument GetString looks only in the unnamed section: VXT_B is in [S], so the call gives
// "", not 2.
TEST_F(tcConfigFileTest, SectionlessLookupUsesEmptySection)
{
    tcConfigFile cConfig(WriteFile("config.dat", "VXT_A = 1\n[S]\nVXT_B = 2\n"));
    EXPECT_EQ(cConfig.GetString("VXT_A"), "1");
    EXPECT_EQ(cConfig.GetString("", "VXT_A", kDefaultValue), "1");
    EXPECT_EQ(cConfig.GetString("VXT_B"), "");
}

// A missing file keeps each default and records one message; FilesRead keeps only its empty first
// entry, because a file that could not be opened is not added.
TEST_F(tcConfigFileTest, MissingFileLeavesDefaultsAndReportsIt)
{
    const std::string cPath = mFolder.Path() + "/absent.dat";
    tcConfigFile cConfig(cPath);

    EXPECT_EQ(cConfig.GetInt(kSerialSection, kRs232BaudRateKey, kDefaultRs232Baud), kDefaultRs232Baud);
    EXPECT_EQ(cConfig.GetString("S", "K", kDefaultValue), kDefaultValue);
    EXPECT_EQ(cConfig.ErrorText(), "Error opening " + cPath + " : No such file or directory\n");
    EXPECT_TRUE(cConfig.HasErrors());
    EXPECT_EQ(cConfig.FilesRead(), std::vector<std::string>{""});
}

// The scratch folder itself is passed as the file name.
TEST_F(tcConfigFileTest, UnreadableFileIsReportedNotSilentlyEmpty)
{
    // A directory opens but cannot be read.
    tcConfigFile cConfig(mFolder.Path());
    // The folder must produce an error naming its path, never a quiet empty read.
    EXPECT_TRUE(cConfig.HasErrors());
    EXPECT_NE(cConfig.ErrorText().find(mFolder.Path()), std::string::npos);
}

// Neither the file nor an include may hang or grow the library's load. Each kind of file that is
// no configuration file is refused unread with its reason, as the file itself and as an include;
// what was read before stays, nothing of the refused file is taken, and later lines still count.
// A FIFO would block, /dev/zero and /proc/self/pagemap (which reports size 0) never end, and the
// last row swaps a link that was read once for a FIFO, as a check-then-open reader would meet it.
struct tsRefusedFileCase
{
    // Also the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* mName;
    // Makes the file named "inc.dat" in the folder, answers its path.
    std::function<std::string(tcScratchFolder&)> mMake;
    // The text after " : " in both the "Error opening" message and the include message.
    std::string mReason;
};

// The list is read once per case, as the file itself and as an include from main.dat.
const std::vector<tsRefusedFileCase> kRefusedFiles = {
    {"Fifo",
     [](tcScratchFolder& arFolder) {
         // The FIFO is made under the name the including file uses.
         const std::string cPath = arFolder.Path() + "/inc.dat";
         EXPECT_EQ(::mkfifo(cPath.c_str(), 0600), 0);
         return cPath;
     },
     "not a regular file (FIFO)"},
    {"LinkToDevZero", [](tcScratchFolder& arFolder) { return arFolder.MakeLink("inc.dat", "/dev/zero"); },
     "not a regular file (device)"},
    {"LinkToEndlessSizeZeroFile",
     [](tcScratchFolder& arFolder) { return arFolder.MakeLink("inc.dat", "/proc/self/pagemap"); },
     "growing or endless: it gave more than the 0 bytes it reported"},
    {"Folder", [](tcScratchFolder& arFolder) { return arFolder.MakeFolder("inc.dat"); },
     "not a regular file (folder)"},
    {"OneByteOverTheLimit",
     [](tcScratchFolder& arFolder) {
         // "K=V\n" is 4 bytes, so kMaxFileBytes - 3 more make kMaxFileBytes + 1 in all; the valid
         // first line must still not be taken.
         return arFolder.WriteFile("inc.dat", "K=V\n" + std::string(tcConfigFile::kMaxFileBytes - 3, '#'));
     },
     "larger than " + std::to_string(tcConfigFile::kMaxFileBytes) + " bytes"},
    {"LinkSwappedToFifoAfterAGoodRead",
     [](tcScratchFolder& arFolder) {
         // The link first points to a good file and is read once, which shows it worked before the
         // swap.
         const std::string cGood = arFolder.WriteFile("good.dat", "K=V\n");
         const std::string cLink = arFolder.MakeLink("inc.dat", cGood);
         EXPECT_EQ(tcConfigFile(cLink).GetString("K"), "V") << "the first read through the link";
         const std::string cFifo = arFolder.Path() + "/fifo";
         EXPECT_EQ(::mkfifo(cFifo.c_str(), 0600), 0);
         // rename replaces the link itself, so the same path now names a FIFO.
         EXPECT_EQ(::rename(cFifo.c_str(), cLink.c_str()), 0);
         return cLink;
     },
     "not a regular file (FIFO)"},
};

// Joins the fixture to the refused-file parameter, so each case gets its own folder and
// environment cleanup.
class tcRefusedFileTest : public tcConfigFileTest, public ::testing::WithParamInterface<tsRefusedFileCase>
{
};

TEST_P(tcRefusedFileTest, RefusedUnreadWithItsReason)
{
    const tsRefusedFileCase& cCase = GetParam();
    const std::string cPath = cCase.mMake(mFolder);
    const std::string cMain = WriteFile("main.dat", "A=1\n!include inc.dat\nB=2\n");

    // Opened directly, the refused file must give one "Error opening" message with its reason.
    tcConfigFile cConfig(cPath);
    EXPECT_EQ(cConfig.ErrorText(), "Error opening " + cPath + " : " + cCase.mReason + "\n");
    EXPECT_EQ(cConfig.GetString("K"), "");
    // FilesRead keeps only the empty first entry: the refused file is not listed.
    EXPECT_EQ(cConfig.FilesRead(), std::vector<std::string>{""});

    // Included, the file is refused but main.dat's other lines still count.
    tcConfigFile cIncluding(cMain);
    EXPECT_EQ(cIncluding.GetString("A"), "1");
    EXPECT_EQ(cIncluding.GetString("B"), "2");
    EXPECT_EQ(cIncluding.GetString("K"), "");
    EXPECT_EQ(cIncluding.ErrorText(), cMain + ":2:Cannot read include file " + cPath + " : " + cCase.mReason + "\n");
    // Only main.dat is listed; the refused include is not.
    EXPECT_EQ(cIncluding.FilesRead(), (std::vector<std::string>{"", cMain}));

    // Reading again into a loaded object leaves its entries as they were.
    cIncluding.Read(cPath, true);
    // A refused read into a loaded object keeps the entries it already holds.
    EXPECT_EQ(cIncluding.GetString("A"), "1");
}

// Names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Files, tcRefusedFileTest, ::testing::ValuesIn(kRefusedFiles),
                         [](const ::testing::TestParamInfo<tsRefusedFileCase>& arInfo)
                         { return arInfo.param.mName; });

// "K=V\n" (4 bytes), kMaxFileBytes - 5 '#' and a final "\n" total exactly kMaxFileBytes, which
// must be read with no message.
TEST_F(tcConfigFileTest, FileOfExactlyTheLimitIsRead)
{
    const std::string cContent = "K=V\n" + std::string(tcConfigFile::kMaxFileBytes - 5, '#') + "\n";
    tcConfigFile cConfig(WriteFile("config.dat", cContent));
    EXPECT_EQ(cConfig.GetString("K"), "V");
    EXPECT_EQ(cConfig.ErrorText(), "");
}

// Keys the file leaves out take the passed defaults: 921600 for the USB baud rate, and 115200 and
// device index 0 for an empty file.
TEST_F(tcConfigFileTest, LibrarySettingsReadWithTheirDefaults)
{
    tcConfigFile cConfig(
        WriteFile("config.dat", "[SERIAL]\nRS232_BAUDRATE = 57600\n[HSUSB]\nDEVICEINDEX=2\n"));
    EXPECT_EQ(cConfig.GetInt(kSerialSection, kRs232BaudRateKey, kDefaultRs232Baud), 57600);
    EXPECT_EQ(cConfig.GetInt(kSerialSection, kUsbBaudRateKey, kDefaultUsbBaud), 921600);
    EXPECT_EQ(cConfig.GetInt(kHsUsbSection, kDeviceIndexKey, kDefaultHsUsbDeviceIndex), 2);

    tcConfigFile cEmpty(WriteFile("empty.dat", ""));
    EXPECT_EQ(cEmpty.GetInt(kSerialSection, kRs232BaudRateKey, kDefaultRs232Baud), 115200);
    EXPECT_EQ(cEmpty.GetInt(kHsUsbSection, kDeviceIndexKey, kDefaultHsUsbDeviceIndex), 0);
}

// Expected values follow base detection: "0x1C200" is hex 115200, "010" octal 8, "08" stops at the
// 8 and gives 0. "12abc" keeps its leading 12, "abc" gives 0 rather than the default, and the
// overlong number is clamped to 2147483647. Only a missing key gives 7.
TEST_F(tcConfigFileTest, GetIntDetectsBase)
{
    struct tsIntCase
    {
        const char* mText;
        int mExpected;
    };
    const int nDefault = 7;
    const tsIntCase cCases[] = {
        {"0x1C200", 115200}, {"0X1c200", 115200}, {"010", 8}, {"08", 0},  {"115200", 115200},
        {"abc", 0},          {"12abc", 12},       {"0x", 0},  {"-5", -5}, {"99999999999999", 2147483647},
    };
    // Case n becomes key Kn in [S], so each lookup finds its own case.
    std::string cContent = "[S]\n";
    for (size_t n = 0; n < std::size(cCases); ++n)
        cContent += "K" + std::to_string(n) + "=" + cCases[n].mText + "\n";
    tcConfigFile cConfig(WriteFile("config.dat", cContent));

    for (size_t n = 0; n < std::size(cCases); ++n)
        EXPECT_EQ(cConfig.GetInt("S", "K" + std::to_string(n), nDefault), cCases[n].mExpected)
            << cCases[n].mText;
    EXPECT_EQ(cConfig.GetInt("S", "MISSING", nDefault), nDefault);
    EXPECT_EQ(cConfig.ErrorText(), "");
}

// Makes sure no file of that name is in the current directory, so finding it proves the include
// was looked up beside config.dat; the absolute include is taken from its own folder.
TEST_F(tcConfigFileTest, IncludeFoundBesideConfigFileNotInCurrentDirectory)
{
    const std::string cIncludeName = "vxt_beside_include.dat";
    ASSERT_FALSE(fs::exists(cIncludeName)) << "must not lie in the current directory";
    const std::string cIncluded = WriteFile(cIncludeName, "VXT_INC = inc\n[S]\nK = included\n[T]\nX = 1\n");
    fs::create_directories(mFolder.Path() + "/other");
    const std::string cAbsolute = WriteFile("other/abs.dat", "[U]\nA = absolute\n");
    const std::string cPath = WriteFile("config.dat", "[S]\nK = main\n!include " + cIncludeName +
                                                          "\nM = after\n!include " + cAbsolute + "\n");

    tcConfigFile cConfig(cPath);

    EXPECT_EQ(cConfig.ErrorText(), "");
    EXPECT_EQ(cConfig.GetString("", "VXT_INC", kDefaultValue), "inc"); // included file starts unnamed
    EXPECT_EQ(cConfig.GetString("S", "K", kDefaultValue), "included"); // later lines win
    EXPECT_EQ(cConfig.GetString("S", "M", kDefaultValue), "after");    // including file keeps its section
    EXPECT_EQ(cConfig.GetString("T", "M", kDefaultValue), kDefaultValue);
    EXPECT_EQ(cConfig.GetString("U", "A", kDefaultValue), "absolute");
    // FilesRead lists the files in the order they were read, after its empty first entry.
    EXPECT_EQ(cConfig.FilesRead(), (std::vector<std::string>{"", cPath, cIncluded, cAbsolute}));
}

// A file that includes itself is read once; the lines around the !include still count, and the
// message names the skipped file and the last file read.
TEST_F(tcConfigFileTest, SelfIncludeReadOnceAndReported)
{
    const std::string cPath = WriteFile("config.dat", "[S]\nK = 1\n!include config.dat\nL = 2\n");
    tcConfigFile cConfig(cPath);

    EXPECT_EQ(cConfig.GetString("S", "K", kDefaultValue), "1");
    EXPECT_EQ(cConfig.GetString("S", "L", kDefaultValue), "2");
    EXPECT_EQ(cConfig.FilesRead(), (std::vector<std::string>{"", cPath}));
    EXPECT_EQ(cConfig.ErrorText(), cPath +
                                       " Already included! skipping to prevent recursion\n"
                                       "Last file read was " +
                                       cPath + "\n");
    EXPECT_TRUE(cConfig.HasErrors());
}

// config.dat includes vxt_b.dat, which includes config.dat again; that second include is skipped,
// so the message names vxt_b.dat as the last file read, and both files' keys are taken.
TEST_F(tcConfigFileTest, MutualIncludeStops)
{
    const std::string cPath = WriteFile("config.dat", "!include vxt_b.dat\nA = 1\n");
    const std::string cOther = WriteFile("vxt_b.dat", "!include config.dat\nB = 2\n");
    tcConfigFile cConfig(cPath);

    EXPECT_EQ(cConfig.GetString("A"), "1");
    EXPECT_EQ(cConfig.GetString("B"), "2");
    EXPECT_EQ(cConfig.FilesRead(), (std::vector<std::string>{"", cPath, cOther}));
    EXPECT_EQ(cConfig.ErrorText(), cPath +
                                       " Already included! skipping to prevent recursion\n"
                                       "Last file read was " +
                                       cOther + "\n");
}

// IncludeCandidates gives the bare name first, then the name in the configuration file's
// directory.
TEST_F(tcConfigFileTest, IncludeDirectoryTakenAtEitherSeparator)
{
    // The file name "win\config.dat" inside the folder: its directory part ends at the '\',
    // and the include name is joined with that same separator.
    const std::string cPath = WriteFile("win\\config.dat", "!include inc.dat\n");
    const std::string cIncluded = WriteFile("win\\inc.dat", "K = found\n");
    tcConfigFile cConfig(cPath);

    EXPECT_EQ(cConfig.IncludeCandidates("inc.dat"), (std::vector<std::string>{"inc.dat", cIncluded}));
    EXPECT_EQ(cConfig.GetString("K"), "found");
    EXPECT_EQ(cConfig.FilesRead(), (std::vector<std::string>{"", cPath, cIncluded}));
}

// Each !env line is echoed on standard error with its token count, nothing goes to standard
// output, and no line is an error. The name keeps the space before "=" and the value the one after
// it. "VXT_D==v" gives "v", an empty value leaves the variable unset, and a bare !env sets
// nothing.
TEST_F(tcConfigFileTest, EnvDirectiveKeepsSpacesAndIsEchoed)
{
    TrackEnv("VXT_E ");
    TrackEnv("VXT_D");
    TrackEnv("VXT_EMPTY");
    const std::string cContent = "!env VXT_E = spaced value\n!env VXT_D==v\n!env VXT_EMPTY=\n!env\n";

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    tcConfigFile cConfig(WriteFile("config.dat", cContent));
    const std::string cEcho = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");

    // Asserted first, so a null never reaches the string comparison.
    ASSERT_NE(std::getenv("VXT_E "), nullptr);
    EXPECT_STREQ(std::getenv("VXT_E "), " spaced value");
    ASSERT_NE(std::getenv("VXT_D"), nullptr);
    EXPECT_STREQ(std::getenv("VXT_D"), "v");
    EXPECT_EQ(std::getenv("VXT_EMPTY"), nullptr);
    EXPECT_EQ(cConfig.ErrorText(), "");
    EXPECT_EQ(cEcho, "line: 1:!env VXT_E = spaced value  -- contains 5 tokens.\n"
                     "line: 2:!env VXT_D==v  -- contains 2 tokens.\n"
                     "line: 3:!env VXT_EMPTY=  -- contains 2 tokens.\n"
                     "line: 4:!env  -- contains 1 tokens.\n");
}

// The environment a caller changes after the read is the one later expansions see.
TEST_F(tcConfigFileTest, ExpandVariablesSeesTheEnvironmentOfItsCall)
{
    // Expansion reads the environment at each call: the value set after construction counts, and
    // so does a later change. VXT_LATE is already tracked, so TearDown removes it.
    tcConfigFile cConfig(WriteFile("config.dat", "[S]\nK=$(VXT_LATE)\n"));
    SetEnv("VXT_LATE", "now");
    EXPECT_EQ(cConfig.ExpandVariables("$(VXT_LATE)"), "now");
    ::setenv("VXT_LATE", "later", 1);
    EXPECT_EQ(cConfig.ExpandVariables("$(VXT_LATE)"), "later");
}

// The switch is set before construction, because the constructor reads it.
TEST_F(tcConfigFileTest, OverrideSwitchReadAtConstruction)
{
    SetEnv(tcConfigFile::kEnvOverrideVariable, "0"); // any value, even "0", switches it on
    SetEnv("VXT_K", "env");
    tcConfigFile cConfig(WriteFile("config.dat", "[S]\nVXT_K = file\n"));
    EXPECT_EQ(cConfig.GetString("S", "VXT_K", kDefaultValue), "env");
}
} // namespace
