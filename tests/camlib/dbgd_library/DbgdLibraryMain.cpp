// DbgdLibraryMain.cpp - the daemon tests that need the shared library as programs load it: the
// daemon must be made at load, from the environment. The program first prepares a scratch
// folder (a module folder with the test module, a log folder), an announcement socket and the
// environment, then runs itself again under that environment and cleans up after it. Run with
// --dbgd-probe it only reports whether a daemon exists and exits (the unload tests use that).
#include "DbgdLibraryRun.h"
#include "ScratchFolder.h"

#include "vxdbgd.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr const char* kStageVariable = "VX_DBGD_TEST_STAGE";
constexpr mode_t kModuleMode = 0755;
constexpr mode_t kPlainMode = 0644;

int Probe()
{
    printf("daemon: %s\n", tcDbgd::mpDbgd != nullptr ? "yes" : "no");
    fflush(stdout);
    return 0;
}

void CopyModule(const std::string& acTo)
{
    fs::copy_file(VX_WB_TEST_MODULE, acTo, fs::copy_options::overwrite_existing);
    chmod(acTo.c_str(), kModuleMode);
}

// A UDP socket on 127.0.0.1 left open across exec; its port.
int AnnouncementSocket(uint16_t& arPort)
{
    const int lnFd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in lsAddress{};
    lsAddress.sin_family = AF_INET;
    lsAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lnLength = sizeof lsAddress;
    if (lnFd < 0 || bind(lnFd, reinterpret_cast<sockaddr*>(&lsAddress), sizeof lsAddress) != 0 ||
        getsockname(lnFd, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength) != 0)
        return -1;
    arPort = ntohs(lsAddress.sin_port);
    return lnFd;
}

int Launch(char** apArgv)
{
    const tcScratchFolder lcFolder;
    if (lcFolder.Path().empty()) return EXIT_FAILURE;
    const std::string& lcScratch = lcFolder.Path();
    const std::string lcModules = lcFolder.MakeFolder("modules");
    const std::string lcLogs = lcFolder.MakeFolder("logs");
    chmod(lcModules.c_str(), kModuleMode);
    CopyModule(lcModules + "/wb_test.so");
    // Copies under the skipped names would register TEST a second time if they were loaded.
    CopyModule(lcModules + "/wb_log.so");
    CopyModule(lcModules + "/wb_echo.so");
    std::ofstream(lcModules + "/wb_broken.so") << "not a shared object";
    chmod((lcModules + "/wb_broken.so").c_str(), kPlainMode);

    uint16_t lnAnnouncePort = 0;
    const int lnAnnounceFd = AnnouncementSocket(lnAnnouncePort);
    if (lnAnnounceFd < 0) return EXIT_FAILURE;

    // The working folder changes for the run, so the program is named by its absolute path.
    const std::string lcSelf = fs::canonical("/proc/self/exe").string();
    const pid_t lnChild = fork();
    if (lnChild == 0)
    {
        setenv(kStageVariable, "run", 1);
        setenv(kScratchVariable, lcScratch.c_str(), 1);
        setenv(kAnnounceFdVariable, std::to_string(lnAnnounceFd).c_str(), 1);
        setenv("VXCAMERA_DBGD", "1", 1);
        setenv("DBGD_PORTNUM", "0", 1);
        setenv("DBGD_LISTEN_ADDR", "127.0.0.1", 1);
        setenv("DBGD_ANNOUCE_GROUP", ("127.0.0.1:" + std::to_string(lnAnnouncePort)).c_str(), 1);
        setenv("DBGD_MODULE_PATH", lcModules.c_str(), 1);
        setenv("DBGD_LOG_DIR", lcLogs.c_str(), 1);
        setenv("dbgd_DEBUGLEVEL", "3", 1);
        // A file URI names a path below the working folder.
        setenv("dbgd_LOGURI", "file:dbgd.log", 1);
        if (chdir(lcScratch.c_str()) != 0) _exit(EXIT_FAILURE);
        execv(lcSelf.c_str(), apArgv);
        _exit(EXIT_FAILURE);
    }
    close(lnAnnounceFd);
    int lnStatus = 0;
    while (lnChild > 0 && waitpid(lnChild, &lnStatus, 0) < 0 && errno == EINTR)
    {
    }
    if (lnChild < 0 || !WIFEXITED(lnStatus))
    {
        fprintf(stderr, "the test run did not end normally (status %d)\n", lnStatus);
        return EXIT_FAILURE;
    }
    return WEXITSTATUS(lnStatus);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && strcmp(argv[1], kProbeArgument) == 0) return Probe();
    if (getenv(kStageVariable) == nullptr) return Launch(argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
