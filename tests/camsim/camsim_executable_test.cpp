// The camsim executable, started for real: it says where each camera listens, serves it, and ends
// cleanly on SIGTERM; a camera that cannot listen ends it with an error.
#include "ClientPolling.h"
#include "SimMsgIds.h"
#include "SimTcpClient.h"
#include "SimTcpServer.h"
#include "../camlib/support/WaitUntil.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The test's environment, handed to posix_spawn so that the child inherits it.
extern char** environ;

namespace
{
// Five digits keep std::stoi within int range. Values from 65536 to 99999 still pass this check
// and are turned away by the UINT16_MAX test.
constexpr size_t kMaxPortDigits = 5;

// camsim as a child process, its standard output on a pipe. Killed if a test leaves it running.
class tcCamsimProcess
{
  public:
    // If the child was spawned and not yet reaped by WaitExit, it is killed and reaped here, so a
    // failing test leaves no running or zombie camsim. The read end of the pipe is closed as well.
    ~tcCamsimProcess()
    {
        if (mnPid > 0)
        {
            kill(mnPid, SIGKILL);
            waitpid(mnPid, nullptr, 0);
        }
        if (mnOutFd >= 0) close(mnOutFd);
    }

    bool Start(const std::vector<std::string>& arArgs)
    {
        int lcPipe[2];
        // Both ends are close-on-exec. The dup2 action gives the child a stdout descriptor without
        // that flag, so stdout is the only pipe end the child keeps.
        if (pipe2(lcPipe, O_CLOEXEC) != 0) return false;
        posix_spawn_file_actions_t lcActions;
        posix_spawn_file_actions_init(&lcActions);
        posix_spawn_file_actions_adddup2(&lcActions, lcPipe[1], STDOUT_FILENO);
        // argv[0] is the executable path, followed by the test's arguments.
        std::vector<std::string> lcArgs{CAMSIM_EXECUTABLE};
        lcArgs.insert(lcArgs.end(), arArgs.begin(), arArgs.end());
        std::vector<char*> lcArgv;
        // data() hands out non-const pointers into lcArgs, which must stay alive until posix_spawn
        // returns.
        for (std::string& lrArg : lcArgs)
            lcArgv.push_back(lrArg.data());
        lcArgv.push_back(nullptr);
        const int lnError =
            posix_spawn(&mnPid, CAMSIM_EXECUTABLE, &lcActions, nullptr, lcArgv.data(), environ);
        posix_spawn_file_actions_destroy(&lcActions);
        // The parent closes its write end. Once the child exits, read then returns 0 and ReadLine
        // fails at once instead of waiting out its deadline.
        close(lcPipe[1]);
        mnOutFd = lcPipe[0];
        // A failed spawn leaves mnPid at -1, so neither the destructor nor Signal acts on a bogus
        // pid. The read end is still stored so that it gets closed.
        if (lnError != 0) mnPid = -1;
        return lnError == 0;
    }

    // The next line of its output, without the newline; false at its end or past the limit.
    bool ReadLine(std::string& arLine)
    {
        const auto lnDeadline = std::chrono::steady_clock::now() + kSimTcpLivenessLimit;
        while (std::chrono::steady_clock::now() < lnDeadline)
        {
            // Lines already buffered are served first, because a single read may bring in several
            // lines.
            const size_t lnEnd = mcPending.find('\n');
            if (lnEnd != std::string::npos)
            {
                arLine = mcPending.substr(0, lnEnd);
                mcPending.erase(0, lnEnd + 1);
                return true;
            }
            pollfd lcPoll{mnOutFd, POLLIN, 0};
            // A poll timeout or error just loops until the deadline.
            if (poll(&lcPoll, 1, kPollStepMs) <= 0) continue;
            char lcBuffer[256];
            const ssize_t lnRead = read(mnOutFd, lcBuffer, sizeof lcBuffer);
            // A return of 0 means end of file: the child's stdout has closed. Any text without a
            // trailing newline stays unreturned in mcPending.
            if (lnRead <= 0) return false;
            mcPending.append(lcBuffer, static_cast<size_t>(lnRead));
        }
        return false;
    }

    void Signal(int anSignal) { kill(mnPid, anSignal); }

    // Its wait status once it ended; false when it runs past the limit.
    bool WaitExit(int& arStatus)
    {
        // waitpid with WNOHANG is polled. Once it returns the pid, the child is reaped and mnPid
        // is cleared, so the destructor sends no kill.
        if (!WaitUntil([&] { return waitpid(mnPid, &arStatus, WNOHANG) == mnPid; }, kSimTcpLivenessLimit))
            return false;
        mnPid = -1;
        return true;
    }

  private:
    pid_t mnPid = -1;
    int mnOutFd = -1;
    std::string mcPending;
};

// The port of a "listening on" line for that camera; 0 when the line says something else.
uint16_t ListeningPort(const std::string& acLine, const std::string& acCamera)
{
    const std::string lcPrefix = "camsim: " + acCamera + " listening on 127.0.0.1:";
    if (acLine.compare(0, lcPrefix.size(), lcPrefix) != 0) return 0;
    const std::string lcPort = acLine.substr(lcPrefix.size());
    // The digit check runs before std::stoi, so stoi only ever sees 1 to 5 decimal digits.
    if (lcPort.empty() || lcPort.size() > kMaxPortDigits ||
        lcPort.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int lnPort = std::stoi(lcPort);
    return lnPort <= UINT16_MAX ? static_cast<uint16_t>(lnPort) : 0;
}
} // namespace

TEST(CamsimExecutable, ServesEachCameraOnThePortItPrintsAndExitsCleanlyOnSigterm)
{
    // The first spec names no model and is announced as SIM-1024. Both specs use port=0, so the
    // port is known only from the printed line.
    const struct
    {
        const char* Spec;
        const char* Printed; // what the line says before "listening on"
        uint16_t Serial;
    } kCameras[] = {
        {"port=0,serial=17,rows=8,cols=16", "SIM-1024 S/N 17 8x16", 17},
        {"model=SIM-B,serial=18,rows=4,cols=32,port=0,address=127.0.0.1,fps=0", "SIM-B S/N 18 4x32", 18},
    };
    std::vector<std::string> lcArgs;
    for (const auto& lrCamera : kCameras)
    {
        lcArgs.push_back("--camera");
        lcArgs.push_back(lrCamera.Spec);
    }
    tcCamsimProcess lcCamsim;
    ASSERT_TRUE(lcCamsim.Start(lcArgs));

    // The announcements are expected in the same order as the --camera arguments.
    for (const auto& lrCamera : kCameras)
    {
        std::string lcLine;
        ASSERT_TRUE(lcCamsim.ReadLine(lcLine));
        const uint16_t lnPort = ListeningPort(lcLine, lrCamera.Printed);
        ASSERT_NE(lnPort, 0) << lcLine;

        tcSimTcpClient lcClient;
        ASSERT_TRUE(lcClient.Connect(lnPort));
        ASSERT_TRUE(lcClient.SendRequest(kSimGetHardwareInfo));
        ASSERT_TRUE(lcClient.WaitFrames(kSimHardwareReply)) << lcLine;
        const tsCutFrame lcReply = lcClient.Cutter().FramesWithId(kSimHardwareReply).front();
        ASSERT_EQ(lcReply.Payload.size(), kSimHardwareBytes);
        EXPECT_EQ(GetU16LE(lcReply.Payload.data(), kSimHwSerialOffset), lrCamera.Serial);
    }

    // The process must end by exiting with status 0. Death by the signal itself would make
    // WIFEXITED false.
    lcCamsim.Signal(SIGTERM);
    int lnStatus = 0;
    ASSERT_TRUE(lcCamsim.WaitExit(lnStatus)) << "camsim still runs after SIGTERM";
    ASSERT_TRUE(WIFEXITED(lnStatus)) << "status " << lnStatus;
    EXPECT_EQ(WEXITSTATUS(lnStatus), 0);
}

TEST(CamsimExecutable, ExitsWithAnErrorWhenACameraCannotListen)
{
    // The server keeps its port bound, so camsim's attempt to listen on the same port fails.
    tcSimTcpServer lcTaken; // holds the port
    tcCamsimProcess lcCamsim;
    ASSERT_TRUE(lcCamsim.Start({"--camera", "port=" + std::to_string(lcTaken.Port())}));
    int lnStatus = 0;
    ASSERT_TRUE(lcCamsim.WaitExit(lnStatus));
    ASSERT_TRUE(WIFEXITED(lnStatus)) << "status " << lnStatus;
    EXPECT_NE(WEXITSTATUS(lnStatus), 0);
    std::string lcLine;
    // camsim exits before announcing anything, so the pipe reaches end of file with no line.
    EXPECT_FALSE(lcCamsim.ReadLine(lcLine)) << "no camera announced: " << lcLine;
}
