// The module folder scan: which folders and files the daemon agrees to load from (whose owner,
// which permissions), which names it skips, that a module that fails to load is logged while the
// scan goes on, and that the file loaded is the file checked, whatever is swapped in between.
// (Working handler modules are checked in a program that links the shared library, where module
// and program share one daemon.)
#include "CaptureConsumer.h"
#include "ScratchFolder.h"
#include "daemon/DbgdModules.h"
#include "logging/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Owner may write; group and others may only read and enter. The scan accepts a module folder only
// when nobody but its owner can write it.
constexpr mode_t kPrivateFolder = 0755;
// Adds group write. The second half of FoldersAndFilesOthersCouldChangeAreRefused uses this to
// have the whole folder refused.
constexpr mode_t kGroupWritable = 0775;
constexpr mode_t kPlainFile = 0644;
// Only the others-write bit is set here, while the 0664 case in the test sets only the group-write
// bit, so each bit is checked on its own.
constexpr mode_t kWorldWritableFile = 0646;
// Module files hold this text instead of machine code. Every wb_ file that passes the checks
// therefore fails in the loader, and the tests can see the "loading module" and error lines
// without running any module code.
constexpr const char* kNotALibrary = "not a shared object";
// A user that is neither the test's nor root ("nobody" on Debian).
constexpr uid_t kOtherUser = 65534;

// Each test gets a fresh scratch folder with a "modules" subfolder at 0755, and a logger whose
// lines are captured so Logged and Attempted can inspect them.
class DbgdModuleScan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpLog = std::make_unique<tcLog>("DBGDMODULES", 3);
        // The logger's lines must reach mpLines before any scan runs, because LoadDbgdModules
        // writes into the logger it is handed.
        mpLog->SetConsumer(mpLines);
        mModules = mFolder.MakeFolder("modules");
        // The mode is set explicitly so the folder passes the group/others-write check whatever
        // mode MakeFolder left on it.
        chmod(mModules.c_str(), kPrivateFolder);
    }

    // Writes a non-library file under modules/ with the given mode and returns its full path,
    // which is the form the scan quotes in its log lines.
    std::string Module(const std::string& acName, mode_t anMode = kPlainFile)
    {
        const std::string lcPath = mFolder.WriteFile("modules/" + acName, kNotALibrary);
        chmod(lcPath.c_str(), anMode);
        return lcPath;
    }

    bool Logged(const std::string& acText) const { return mpLines->Contains(acText); }
    // Holds only once the scan reached the load step for exactly this path; a refused or skipped
    // name never logs "loading module".
    bool Attempted(const std::string& acPath) const { return Logged("loading module " + acPath); }

    tcScratchFolder mFolder;
    std::string mModules;
    std::unique_ptr<tcLog> mpLog;
    std::shared_ptr<tcCaptureConsumer> mpLines = std::make_shared<tcCaptureConsumer>();
};

// Names must start with lowercase "wb_" and end exactly in ".so". wb_log.so and wb_echo.so match
// that pattern yet are refused, while wb_log2.so and wb_echo.so.so pass, so the built-ins are
// excluded by whole-name comparison.
TEST(DbgdModuleNames, OnlyWbSharedObjectsButNotTheBuiltIns)
{
    for (const char* lcName : {"wb_test.so", "wb_.so", "wb_log2.so", "wb_echo.so.so"})
        EXPECT_TRUE(IsDbgdModuleName(lcName)) << lcName;
    for (const char* lcName : {"wb_log.so", "wb_echo.so", "wb_test.dll", "wb_test.so.1", "wb_test.SO",
                               "xwb_test.so", "WB_test.so", "libwb_test.so", ".", ".."})
        EXPECT_FALSE(IsDbgdModuleName(lcName)) << lcName;
}

TEST_F(DbgdModuleScan, ABrokenModuleIsLoggedAndTheScanGoesOn)
{
    const std::string lcFirst = Module("wb_a_broken.so");
    const std::string lcSecond = Module("wb_b_broken.so");
    Module("wb_log.so");
    Module("wb_echo.so");
    Module("other.so");
    // Both tried modules fail and the call returns 0. The folder is passed with a trailing "/",
    // and the log lines below show it without one, so paths are built as folder + "/" + name with
    // a single slash.
    EXPECT_EQ(LoadDbgdModules(mModules + "/", *mpLog), 0);
    EXPECT_TRUE(Logged("dbgd: scanning directory " + mModules + " for loadable modules..."))
        << "one '/' less";
    // Every directory entry is logged as found, even one whose name is skipped afterwards, as
    // other.so is.
    EXPECT_TRUE(Logged("Found file: " + mModules + "/other.so"));
    EXPECT_TRUE(Attempted(lcFirst));
    EXPECT_TRUE(Attempted(lcSecond)) << "the scan went on after the first failure";
    // Only the prefix is matched, because the loader's own error text follows the ": ".
    EXPECT_TRUE(Logged("Error Loading module " + lcFirst + ": ")) << "the loader's reason follows";
    for (const char* lcSkipped : {"/wb_log.so", "/wb_echo.so", "/other.so"})
        EXPECT_FALSE(Attempted(mModules + lcSkipped)) << lcSkipped;
}

// Refusals are per entry, so the good module beside the refused ones is still tried; a refused
// folder stops the whole scan.
TEST_F(DbgdModuleScan, FoldersAndFilesOthersCouldChangeAreRefused)
{
    const std::string lcWritable = Module("wb_world.so", kWorldWritableFile);
    const std::string lcGroup = Module("wb_group.so", 0664);
    // The link points at an ordinary 0644 file, yet it is refused as not a regular file, so the
    // check looks at the entry itself rather than at its target.
    const std::string lcLink = mFolder.MakeLink("modules/wb_link.so", Module("target.so"));
    // A folder whose name fits the module pattern is refused like any other non-file; it is not
    // descended into.
    const std::string lcSubfolder = mFolder.MakeFolder("modules/wb_folder.so");
    const std::string lcGood = Module("wb_plain.so");
    LoadDbgdModules(mModules, *mpLog);
    EXPECT_TRUE(Logged("module refused (writable by group or others): " + lcWritable));
    EXPECT_TRUE(Logged("module refused (writable by group or others): " + lcGroup));
    EXPECT_TRUE(Logged("module refused (not a regular file): " + lcLink));
    EXPECT_TRUE(Logged("module refused (not a regular file): " + lcSubfolder));
    for (const std::string& lcRefused : {lcWritable, lcGroup, lcLink, lcSubfolder})
        EXPECT_FALSE(Attempted(lcRefused)) << lcRefused;
    EXPECT_TRUE(Attempted(lcGood));

    // Cleared so the checks below see only the second scan's lines.
    mpLines->Clear();
    // With the folder group-writable, nothing inside is tried, not even the module accepted just
    // above.
    chmod(mModules.c_str(), kGroupWritable);
    LoadDbgdModules(mModules, *mpLog);
    EXPECT_TRUE(Logged("module folder refused (writable by group or others): " + mModules));
    EXPECT_FALSE(Attempted(lcGood));
}

TEST_F(DbgdModuleScan, FoldersAndFilesOfAnotherUserAreRefused)
{
    const std::string lcOther = Module("wb_other.so");
    const std::string lcGood = Module("wb_plain.so");
    // A group of -1 leaves the file's group unchanged, as chown defines. Without root the call
    // fails and the test is skipped, not failed.
    if (chown(lcOther.c_str(), kOtherUser, static_cast<gid_t>(-1)) != 0)
        GTEST_SKIP() << "this test cannot give a file to another user (needs root)";
    LoadDbgdModules(mModules, *mpLog);
    EXPECT_TRUE(Logged("module refused (owned by another user): " + lcOther));
    EXPECT_FALSE(Attempted(lcOther));
    EXPECT_TRUE(Attempted(lcGood));

    mpLines->Clear();
    // An ASSERT fits here because the first chown already showed that the test may change owners.
    ASSERT_EQ(chown(mModules.c_str(), kOtherUser, static_cast<gid_t>(-1)), 0);
    LoadDbgdModules(mModules, *mpLog);
    EXPECT_TRUE(Logged("module folder refused (owned by another user): " + mModules));
    EXPECT_FALSE(Attempted(lcGood));
}

// Between the check and the load, the checked module or its whole folder is replaced; what loads
// is still the module that was checked (identity "a"), never the one swapped in ("b").
TEST_F(DbgdModuleScan, TheModuleLoadedIsTheOneChecked)
{
    namespace fs = std::filesystem;
    const struct
    {
        const char* Name;
        bool SwapFolder; // else the module's entry is replaced by a link to another module
    } kCases[] = {{"module entry swapped for a link", false}, {"folder swapped for a link", true}};
    for (const auto& lrCase : kCases)
    {
        SCOPED_TRACE(lrCase.Name);
        // Each case gets its own folders ("_f" or "_m"), since the folder case renames the checked
        // folder away and leaves a link in its place.
        const std::string lcFolder = mFolder.MakeFolder(std::string("checked_") + (lrCase.SwapFolder ? "f" : "m"));
        const std::string lcModule = lcFolder + "/wb_identity.so";
        // Copies are used so the built modules themselves are never renamed or linked over.
        fs::copy_file(VX_WB_IDENTITY_A, lcModule);
        chmod(lcFolder.c_str(), kPrivateFolder);
        chmod(lcModule.c_str(), kPlainFile);
        const std::string lcOther = mFolder.MakeFolder(std::string("other_") + (lrCase.SwapFolder ? "f" : "m"));
        fs::copy_file(VX_WB_IDENTITY_B, lcOther + "/wb_identity.so");

        // Only the checks run here; loading is a separate call, which lets the test change the
        // file system in between.
        std::vector<tcDbgdModuleFile> lcChecked = CheckDbgdModules(lcFolder, *mpLog);
        ASSERT_EQ(lcChecked.size(), 1u);
        if (lrCase.SwapFolder)
        {
            // After the rename and symlink, the checked folder path names a link to the folder
            // holding module "b".
            ASSERT_EQ(rename(lcFolder.c_str(), (lcFolder + ".old").c_str()), 0);
            ASSERT_EQ(symlink(lcOther.c_str(), lcFolder.c_str()), 0);
        }
        else
        {
            const std::string lcLink = lcFolder + "/swap.so";
            ASSERT_EQ(symlink((lcOther + "/wb_identity.so").c_str(), lcLink.c_str()), 0);
            // Renaming the link over the module replaces the entry in one step, so the checked
            // path never stops existing.
            ASSERT_EQ(rename(lcLink.c_str(), lcModule.c_str()), 0);
        }
        // The path now resolves to module "b", yet the load is expected to give back "a".
        void* lpHandle = LoadCheckedDbgdModule(lcChecked.front(), *mpLog);
        ASSERT_NE(lpHandle, nullptr);
        const auto lfIdentity = reinterpret_cast<const char* (*)()>(dlsym(lpHandle, "WbIdentity"));
        ASSERT_NE(lfIdentity, nullptr);
        EXPECT_STREQ(lfIdentity(), "a");
    }
}

// Paths that do not fit are refused outright rather than cut short to 255 characters.
TEST_F(DbgdModuleScan, RelativeAndOverlongPathsAreRefusedNotCut)
{
    LoadDbgdModules("modules", *mpLog);
    EXPECT_TRUE(Logged("module folder refused (not an absolute path): modules"));

    mpLines->Clear();
    // "/" plus 300 characters makes 301, past the limit.
    LoadDbgdModules("/" + std::string(300, 'm'), *mpLog);
    EXPECT_TRUE(Logged("module folder refused (longer than 255 characters)"));

    // A folder whose path fits, holding a module whose full path does not.
    const std::string lcDeep = mFolder.MakeFolder("modules/" + std::string(255 - mModules.size() - 10, 'd'));
    chmod(lcDeep.c_str(), kPrivateFolder);
    // WriteFile takes a path relative to the scratch folder, so the scratch prefix and its slash
    // are cut off.
    const std::string lcLong =
        mFolder.WriteFile(lcDeep.substr(mFolder.Path().size() + 1) + "/wb_long_name.so", "x");
    chmod(lcLong.c_str(), kPlainFile);
    // Confirms the arithmetic above really produced an overlong path.
    ASSERT_GT(lcLong.size(), 255u);
    mpLines->Clear();
    LoadDbgdModules(lcDeep, *mpLog);
    // A 150-character prefix is enough to tie the refusal to this module's path.
    EXPECT_TRUE(Logged("module refused (path longer than 255 characters): " + lcLong.substr(0, 150)));
    EXPECT_FALSE(Attempted(lcLong));
}

TEST_F(DbgdModuleScan, AMissingFolderLoadsNothing)
{
    // The missing folder gives a count of 0 and no load attempt; it does not abort the test run.
    EXPECT_EQ(LoadDbgdModules(mFolder.Path() + "/none", *mpLog), 0);
    EXPECT_FALSE(Logged("loading module"));
}

// A module folder that cannot be scanned is said in the daemon's own log, with why, as an error.
TEST_F(DbgdModuleScan, AFolderThatCannotBeScannedIsLoggedWithItsCause)
{
    // A regular file, used below both as a folder path and as the parent of one.
    const std::string lcFile = mFolder.WriteFile("plain", "x");
    const struct
    {
        std::string mFolder;
        std::string mLogged;
    } kCases[] = {
        {mFolder.Path() + "/none", "dbgd: module folder refused (missing): " + mFolder.Path() + "/none"},
        {lcFile, "dbgd: module folder refused (not a folder): " + lcFile},
        {lcFile + "/below", "dbgd: module folder refused (not a folder): " + lcFile + "/below"},
    };
    for (const auto& lrCase : kCases)
    {
        mpLines->Clear();
        EXPECT_EQ(LoadDbgdModules(lrCase.mFolder, *mpLog), 0);
        // An ASSERT keeps the loop below from running when the line is absent.
        ASSERT_TRUE(Logged(lrCase.mLogged)) << lrCase.mFolder;
        for (const tcLogMsg& lrMsg : mpLines->Records())
        {
            // Only the exact refusal line must carry the error kind; other lines logged alongside
            // it are not constrained.
            if (std::string(lrMsg.Text) == lrCase.mLogged)
            {
                EXPECT_EQ(lrMsg.Kind, TCLOG_KIND_ERR);
            }
        }
    }
}
} // namespace
