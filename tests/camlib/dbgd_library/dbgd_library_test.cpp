// The debug daemon as programs meet it: made at the library's load when VXCAMERA_DBGD is set,
// named "VE Rodeze VIZ", loading the test module from its folder (module and program share the
// one daemon), stopped at unload while its logger still exists; and an operator's session on a
// simulated camera: raise its log level, send its lines to a datagram port and to a file in the
// log folder, and turn them off.
#include "DbgdClient.h"
#include "DbgdLibraryRun.h"
#include "SimCameraFixture.h"
#include "Waiting.h"
#include "vxcamlib3.h"
#include "vxdbgd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// RunProbe walks this null-terminated array to build the probe's environment from this process's
// own, so the probe inherits everything the launcher set unless a call overrides it.
extern char** environ;

namespace
{
// How long the slow test waits for the first announcement datagram on the socket the launcher
// handed over.
constexpr int kAnnouncementLimitMs = 15000;
// How long TEST:WAIT keeps its client inside the handler; it must be long enough for the test to
// see the client inside and call WbTestRemove while it is still there.
constexpr int kHoldMs = 500;
constexpr int kDatagramLimitMs = 5000;
// A Receive that waits this long without a datagram counts as "nothing more was sent".
constexpr int kQuietMs = 300;
// The name the daemon made at load must report through GetName and carry in its announcements.
constexpr const char* kLoadName = "VE Rodeze VIZ";

// Empty when the variable is unset, so every path built from it then starts at the root.
std::string Scratch()
{
    const char* lcScratch = getenv(kScratchVariable);
    return lcScratch != nullptr ? lcScratch : "";
}

// A file that cannot be opened reads as an empty string, so a log file not yet written compares as
// "".
std::string ReadFile(const std::string& acPath)
{
    std::ifstream lcFile(acPath);
    std::stringstream lcText;
    lcText << lcFile.rdbuf();
    return lcText.str();
}

// The launcher sets DBGD_PORTNUM=0, so the port is only known once the daemon has bound it; this
// polls until GetPort is non-zero and returns 0 if the wait gives up.
uint16_t DaemonPort()
{
    uint16_t lnPort = 0;
    WaitUntil([&] { return (lnPort = DbgdPointer()->GetPort()) != 0; });
    return lnPort;
}

// Commands that give no answer return "", which the tests compare against.
std::string Command(const std::string& acText)
{
    return SendDbgdCommand(DaemonPort(), acText).Text;
}

// Runs this program as a probe with the environment changed; its standard output.
std::string RunProbe(const std::vector<std::string>& acSet, const std::vector<std::string>& acUnset)
{
    // Entries named in acUnset are dropped, and so are entries whose name acSet gives a new value.
    // For example, "dbgd_DEBUGLEVEL=1" yields the prefix "dbgd_DEBUGLEVEL=", so the inherited
    // "dbgd_DEBUGLEVEL=3" is replaced rather than duplicated.
    std::vector<std::string> lcEnvironment;
    for (char** lpEntry = environ; *lpEntry != nullptr; ++lpEntry)
    {
        const std::string lcEntry = *lpEntry;
        bool lbDropped = false;
        for (const std::string& lcName : acUnset)
            lbDropped |= lcEntry.rfind(lcName + "=", 0) == 0;
        for (const std::string& lcSet : acSet)
            lbDropped |= lcEntry.rfind(lcSet.substr(0, lcSet.find('=') + 1), 0) == 0;
        if (!lbDropped) lcEnvironment.push_back(lcEntry);
    }
    lcEnvironment.insert(lcEnvironment.end(), acSet.begin(), acSet.end());
    // These pointers point into lcEnvironment's strings, which must not change or go away before
    // posix_spawn has returned.
    std::vector<char*> lcPointers;
    for (std::string& lcEntry : lcEnvironment)
        lcPointers.push_back(lcEntry.data());
    lcPointers.push_back(nullptr);

    int lcPipe[2];
    if (pipe(lcPipe) != 0) return "";
    posix_spawn_file_actions_t lsActions;
    posix_spawn_file_actions_init(&lsActions);
    // The probe's standard output goes to the write end; the child gives up its copy of the read
    // end.
    posix_spawn_file_actions_adddup2(&lsActions, lcPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&lsActions, lcPipe[0]);
    // The child resolves /proc/self/exe while it is still a copy of this process, so the same test
    // binary runs as the probe.
    std::string lcSelf = "/proc/self/exe";
    std::string lcArgument = kProbeArgument;
    char* lcArgv[] = {lcSelf.data(), lcArgument.data(), nullptr};
    pid_t lnChild = -1;
    const int lnSpawned =
        posix_spawn(&lnChild, lcSelf.c_str(), &lsActions, nullptr, lcArgv, lcPointers.data());
    posix_spawn_file_actions_destroy(&lsActions);
    // Closing the parent's write end lets read reach end of file once the probe exits; otherwise
    // the loop would block forever.
    close(lcPipe[1]);
    std::string lcOutput;
    char lcChunk[4096];
    // If the spawn failed, nothing is read and the output stays empty.
    for (ssize_t lnCount; lnSpawned == 0 && (lnCount = read(lcPipe[0], lcChunk, sizeof lcChunk)) > 0;)
        lcOutput.append(lcChunk, static_cast<size_t>(lnCount));
    close(lcPipe[0]);
    int lnStatus = 0;
    // Only the output matters; the probe's exit status is collected to reap it but is not checked.
    if (lnSpawned == 0) waitpid(lnChild, &lnStatus, 0);
    return lcOutput;
}

// A C function of the loaded test module.
template <typename tfFunction> tfFunction ModuleFunction(const char* acName)
{
    // RTLD_NOLOAD returns the copy the daemon already loaded from the module folder, and never
    // loads a second one; if that copy is not loaded, the function is null.
    void* lpModule = dlopen((Scratch() + "/modules/wb_test.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
    return lpModule != nullptr ? reinterpret_cast<tfFunction>(dlsym(lpModule, acName)) : nullptr;
}

TEST(DbgdLibrary, LoadMakesTheNamedDaemonAndTheModuleSharesIt)
{
    // This is fatal, because every later line uses the daemon.
    ASSERT_NE(tcDbgd::mpDbgd, nullptr) << "VXCAMERA_DBGD made the daemon at load";
    EXPECT_EQ(DbgdPointer(), tcDbgd::mpDbgd) << "one instance";
    EXPECT_EQ(DbgdPointer()->GetName(), kLoadName);
    EXPECT_EQ(Command("LIST"), "Available Tokens:\n\tECHO\n\tHELP\n\tLIST\n\tLOG\n\tTEST\n");
    char lcDaemon[32];
    snprintf(lcDaemon, sizeof lcDaemon, "%p", static_cast<void*>(DbgdPointer()));
    // The module formats its load-time pointer with the same %p, so the texts match only if the
    // module saw this very instance. echo=-1 is RegisterWB's refusal and test=0 its success.
    EXPECT_EQ(Command("TEST:STATE"), std::string("echo=-1 test=0 daemon=") + lcDaemon + "\n")
        << "the module registered TEST, was refused ECHO, and got this daemon while it was being made";
    EXPECT_EQ(Command("ECHO:built in"), "built in\n");

    const std::string lcModules = Scratch() + "/modules";
    const std::string lcLog = ReadFile(Scratch() + "/dbgd.log");
    EXPECT_NE(lcLog.find("loading module " + lcModules + "/wb_test.so"), std::string::npos) << lcLog;
    // The broken file is tried and fails; the copies under the skipped names are never tried.
    EXPECT_NE(lcLog.find("Error Loading module " + lcModules + "/wb_broken.so: "), std::string::npos);
    EXPECT_EQ(lcLog.find("loading module " + lcModules + "/wb_log.so"), std::string::npos);
    EXPECT_EQ(lcLog.find("loading module " + lcModules + "/wb_echo.so"), std::string::npos);
    EXPECT_NE(lcLog.find("tcDbgd::RegisterWB unable to register ECHO token handler"), std::string::npos);
}

TEST(DbgdLibrary, RemovingAHandlerWaitsForTheClientRunningIt)
{
    auto lfRemove = ModuleFunction<int (*)()>("WbTestRemove");
    auto lfInside = ModuleFunction<int (*)()>("WbTestInside");
    ASSERT_NE(lfRemove, nullptr);
    ASSERT_NE(lfInside, nullptr);
    const uint16_t lnPort = DaemonPort();
    tsDbgdReply lsHeld;
    // The client blocks inside the handler for kHoldMs while the main thread removes TEST.
    std::thread lcClient([&] { lsHeld = SendDbgdCommand(lnPort, "TEST:WAIT " + std::to_string(kHoldMs)); });
    // This waits for the handler's counter, so the remove surely happens while the command is
    // running.
    ASSERT_TRUE(WaitUntil([&] { return lfInside() == 1; }));
    EXPECT_EQ(lfRemove(), 0);
    // WbTestRemove deletes the handler right after RemoveWB returns; a count of 0 here shows that
    // return came only after Run had left.
    EXPECT_EQ(lfInside(), 0) << "RemoveWB returned only after the running command ended";
    lcClient.join();
    EXPECT_EQ(lsHeld.Text, "waited\n");
    EXPECT_EQ(Command("LIST"), "Available Tokens:\n\tECHO\n\tHELP\n\tLIST\n\tLOG\n");
    EXPECT_EQ(Command("TEST:STATE"), "") << "a removed token has no handler";
}

TEST(DbgdLibrary, WithoutTheVariableNoDaemonAtLoadOrUnload)
{
    // Daemon lines go to the probe's standard output at level 1, so its start and stop lines
    // appear in the captured text.
    const std::vector<std::string> lcLines = {"dbgd_LOGURI=cout", "dbgd_DEBUGLEVEL=1"};
    const std::string lcWithout = RunProbe(lcLines, {"VXCAMERA_DBGD"});
    EXPECT_EQ(lcWithout, "daemon: no\n") << "no daemon line at load or unload";

    const std::string lcWith = RunProbe(lcLines, {});
    EXPECT_NE(lcWith.find("tcDbgd::StartServer, spawning the Dbgd Server"), std::string::npos) << lcWith;
    EXPECT_NE(lcWith.find("daemon: yes"), std::string::npos);
    const size_t lnStop = lcWith.find("tcDbgd::StopServer, shutting down the Dbgd Server");
    EXPECT_NE(lnStop, std::string::npos) << "the unload stopped the daemon while its logger still existed";
    // The stop line comes after main's "daemon: yes", so it was written at unload.
    EXPECT_GT(lnStop, lcWith.find("daemon: yes"));
}

class DbgdOperator : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mpServer = MakeQuietServer();
        mHandle = VXOpenENetCamera(kLoopbackAddress, mpServer->Port());
        ASSERT_GE(mHandle, 0);
        // The logger name is derived from the handle, e.g. handle 0 gives "VXCAM1".
        mLogger = "VXCAM" + std::to_string(mHandle + 1);
    }
    void TearDown() override
    {
        // Skipped when the test has already closed the camera and set mHandle to -1.
        if (mHandle >= 0) VXCloseCamera(mHandle);
        mpServer.reset();
    }
    void AskExposure()
    {
        int lnExposure = 0;
        EXPECT_EQ(VXGetExposureTime(mHandle, &lnExposure), VXRC_OK);
    }

    std::unique_ptr<tcSimTcpServer> mpServer;
    int mHandle = -1;
    std::string mLogger;
};

TEST_F(DbgdOperator, RaisesACamerasLevelSendsItsLinesAwayAndTurnsThemOff)
{
    const std::string lcEntered = mLogger + ":DBG4:tcVXCamera::GetExposure Entered";
    // A fresh camera logger starts at level 0 with no device.
    EXPECT_EQ(Command("LOG:GET " + mLogger), mLogger + " = 0 [NULL Log Device]\n");

    tcUdpCatcher lcLines;
    EXPECT_EQ(Command("LOG:URI " + mLogger + " udp://127.0.0.1:" + std::to_string(lcLines.Port()) + ":txt"),
              "");
    // After "." the GET below still shows the UDP sink, so the sink set by URI stays in place.
    EXPECT_EQ(Command("LOG:SET " + mLogger + " 4 ."), "");
    EXPECT_EQ(Command("LOG:GET " + mLogger),
              mLogger + " = 4 [UDP/txt to 127.0.0.1:" + std::to_string(lcLines.Port()) + "]\n");
    AskExposure();
    EXPECT_TRUE(lcLines.ReceiveContaining(lcEntered, kDatagramLimitMs));

    const std::string lcFile = Scratch() + "/logs/cam.log";
    // The bare file name lands in the log folder the launcher set, scratch/logs.
    EXPECT_EQ(Command("LOG:SET " + mLogger + " 4 cam.log"), "");
    AskExposure();
    EXPECT_NE(ReadFile(lcFile).find(lcEntered), std::string::npos) << ReadFile(lcFile);
    std::string lcDatagram;
    // This drains datagrams until one quiet window passes; none of them may carry the exposure
    // line.
    while (lcLines.Receive(lcDatagram, kQuietMs))
        EXPECT_EQ(lcDatagram.find("GetExposure"), std::string::npos) << "the file replaced the datagram sink";

    // With no sink argument, level 0 also brings the NULL device back, as the GET below shows.
    EXPECT_EQ(Command("LOG:SET " + mLogger + " 0"), "");
    const std::string lcBefore = ReadFile(lcFile);
    AskExposure();
    EXPECT_EQ(ReadFile(lcFile), lcBefore) << "level 0 and the old sink: nothing more";
    EXPECT_FALSE(lcLines.Receive(lcDatagram, kQuietMs));
    EXPECT_EQ(Command("LOG:GET " + mLogger), mLogger + " = 0 [NULL Log Device]\n");

    EXPECT_EQ(VXCloseCamera(mHandle), VXRC_OK);
    mHandle = -1;
    EXPECT_EQ(Command("LOG:GET " + mLogger), "ERROR") << "a closed camera's logger is gone";
    // Setting a logger that no longer exists still answers with nothing.
    EXPECT_EQ(Command("LOG:SET " + mLogger + " 4 5"), "");
}

TEST(DbgdLibrary, SlowAnnouncesTheLoadTimeNameAndPort)
{
    const char* lcFd = getenv(kAnnounceFdVariable);
    ASSERT_NE(lcFd, nullptr);
    // The launcher's socket stays open across exec, and its number arrives as text in the
    // variable.
    tcUdpCatcher lcAnnouncements(atoi(lcFd));
    std::string lcDatagram;
    ASSERT_TRUE(lcAnnouncements.Receive(lcDatagram, kAnnouncementLimitMs));
    const std::string lcPort = std::to_string(DaemonPort());
    // The announcement is "DBGD <name> <port>" with one trailing NUL byte.
    EXPECT_EQ(lcDatagram, std::string("DBGD ") + kLoadName + " " + lcPort + std::string(1, '\0'));
}
} // namespace
