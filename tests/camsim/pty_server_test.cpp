// The pseudo-terminal server: requests written to the slave side are answered, an image stream
// reaches a slow reader whole, the server stops while its output is blocked, and camsim serves a
// camera on a pseudo-terminal when its command line asks for one.
#include "ClientPolling.h"
#include "DestroyedWithin.h"
#include "SimCommandLine.h"
#include "SimHarness.h"
#include "SimMsgIds.h"
#include "SimPtyServer.h"
#include "SimTcpClient.h"

#include "frame/ByteOrder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

// Declared here because posix_spawn needs an environment vector; camsim is given the test
// process's own environment.
extern char** environ;

namespace
{

// The library's side of the line, opened raw as the library opens it.
class tcPtyClient
{
public:
    // Closes only a descriptor that Open actually obtained. mnFd stays -1 when open failed, so
    // nothing is closed twice or at random.
    ~tcPtyClient()
    {
        if (mnFd >= 0) close(mnFd);
    }

    // Opens the slave the way the library does. O_NOCTTY keeps the terminal from becoming the
    // test's controlling terminal. O_NONBLOCK lets WaitFrames poll instead of blocking. cfmakeraw
    // switches off echo, canonical line buffering and character translation, so binary frames pass
    // unchanged. If tcgetattr or tcsetattr fails it returns false, and the open descriptor is left
    // for the destructor to close.
    bool Open(const std::string& acPath)
    {
        mnFd = open(acPath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios lsRaw{};
        if (mnFd < 0 || tcgetattr(mnFd, &lsRaw) != 0) return false;
        cfmakeraw(&lsRaw);
        return tcsetattr(mnFd, TCSANOW, &lsRaw) == 0;
    }

    // Counts as sent only when one write takes the whole frame. A partial write is reported as
    // failure and is not retried.
    bool SendRequest(uint32_t anMsgId, const tmBytes& arPayload = {})
    {
        const tmBytes lcFrame = MakeRequest(anMsgId, arPayload);
        return write(mnFd, lcFrame.data(), lcFrame.size()) == static_cast<ssize_t>(lcFrame.size());
    }

    // Reads until anCount frames of the id have come, or the limit passes.
    bool WaitFrames(uint32_t anMsgId, size_t anCount = 1)
    {
        const auto lnDeadline = std::chrono::steady_clock::now() + kSimTcpLivenessLimit;
        // CountWithId recounts every frame the cutter has collected since construction, so anCount
        // is a running total for the id, not the number of new frames.
        while (CountWithId(anMsgId) < anCount)
        {
            if (std::chrono::steady_clock::now() > lnDeadline) return false;
            pollfd lsPoll{mnFd, POLLIN, 0};
            // A timeout or poll error just loops back to the deadline check. A silent server
            // therefore ends in false rather than a hang.
            if (poll(&lsPoll, 1, kPollStepMs) <= 0) continue;
            const ssize_t lnRead = read(mnFd, mcBuffer.data(), mcBuffer.size());
            // On the non-blocking descriptor, read may return -1 or 0, so only positive counts are
            // fed. The cutter keeps partial frames between reads, so a frame split across reads is
            // still cut whole.
            if (lnRead > 0) mCutter.Feed(mcBuffer.data(), static_cast<size_t>(lnRead));
        }
        return true;
    }

    tcFrameCutter& Cutter() { return mCutter; }

private:
    size_t CountWithId(uint32_t anMsgId) const
    {
        size_t lnCount = 0;
        for (const tsCutFrame& lrFrame : mCutter.Frames())
            lnCount += lrFrame.MsgId == anMsgId ? 1 : 0;
        return lnCount;
    }

    int mnFd = -1;
    std::vector<uint8_t> mcBuffer = std::vector<uint8_t>(kReadBytes);
    tcFrameCutter mCutter;
};

// The heartbeat period is set to 0 before the server is returned, so it is in place before any
// test opens the slave side.
std::unique_ptr<tcSimPtyServer> MakeQuietPtyServer(const tsSimCameraConfig& arConfig = SmallSensor())
{
    auto lpServer = std::make_unique<tcSimPtyServer>(arConfig);
    lpServer->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
    return lpServer;
}
} // namespace

TEST(PtyServer, HardwareRequestOnTheSlaveSideGetsTheHardwareReply)
{
    tsSimCameraConfig lcConfig = SmallSensor();
    lcConfig.SerialNumber = 23;
    auto lpServer = MakeQuietPtyServer(lcConfig);
    // rfind with position 0 is a starts-with test on the slave path.
    EXPECT_EQ(lpServer->SlavePath().rfind("/dev/pts/", 0), 0u) << lpServer->SlavePath();

    tcPtyClient lcClient;
    ASSERT_TRUE(lcClient.Open(lpServer->SlavePath()));
    ASSERT_TRUE(lcClient.SendRequest(kSimGetHardwareInfo));
    // The serial number is changed from the default so the byte-for-byte comparison below is tied
    // to this config. BytesSkipped of 0 shows the cutter discarded nothing before or between
    // frames.
    ASSERT_TRUE(lcClient.WaitFrames(kSimHardwareReply));
    const tmSimHardwareRecord lcExpected = MakeSimHardwareRecord(lcConfig);
    EXPECT_EQ(lcClient.Cutter().FramesWithId(kSimHardwareReply).front().Payload,
              tmBytes(lcExpected.begin(), lcExpected.end()));
    EXPECT_EQ(lcClient.Cutter().BytesSkipped(), 0u);
}

TEST(PtyServer, ImageStreamReachesAReaderThatStartsLateWhole)
{
    // Several MiB: far more than the line buffers, so the server waits for the reader.
    constexpr uint16_t kRows = 256;
    // At 16 bits per pixel, each image is 256 × 1024 × 2 = 524288 bytes, so six images come to
    // 3145728 pixel bytes plus packet headers.
    constexpr uint16_t kCols = 1024;
    constexpr uint16_t kImages = 6;
    auto lpServer = MakeQuietPtyServer(SmallSensor(kRows, kCols));
    tcPtyClient lcClient;
    ASSERT_TRUE(lcClient.Open(lpServer->SlavePath()));
    ASSERT_TRUE(lcClient.SendRequest(kSimReadCcdArea, AreaRead(kRows, kCols, kImages)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the server's writes block meanwhile

    // One packet per row per image: 256 × 6 = 1536 kSimImage16 frames.
    ASSERT_TRUE(lcClient.WaitFrames(kSimImage16, size_t(kRows) * kImages));
    const std::vector<tsCutFrame> lcPackets = lcClient.Cutter().FramesWithId(kSimImage16);
    ASSERT_EQ(lcPackets.size(), size_t(kRows) * kImages);
    EXPECT_EQ(lcClient.Cutter().BytesSkipped(), 0u);
    for (size_t i = 0; i < lcPackets.size(); ++i)
    {
        // Packet numbers run 1..kRows within each image. Packet 255 carries 256, and packet 256
        // (the first of image 2) carries 1 again. This shows no packet was lost, duplicated or
        // reordered across the slow reader.
        ASSERT_EQ(GetU16LE(lcPackets[i].Payload.data(), kSimPacketNumberOffset), i % kRows + 1)
            << "packet " << i;
    }
}

TEST(PtyServer, ReadingSwitchedOffHoldsRequestsBackUntilSwitchedOn)
{
    auto lpServer = MakeQuietPtyServer();
    tcPtyClient lcClient;
    ASSERT_TRUE(lcClient.Open(lpServer->SlavePath()));
    // Reading is switched off before the request is written, so its bytes wait on the line. The
    // zero received count after 50 ms shows they were not consumed. Once reading is switched on
    // again, the same bytes must still produce the reply.
    lpServer->SetReading(false);
    ASSERT_TRUE(lcClient.SendRequest(kSimGetHardwareInfo));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(lpServer->Camera().ReceivedCount(kSimGetHardwareInfo), 0u);
    lpServer->SetReading(true);
    EXPECT_TRUE(lcClient.WaitFrames(kSimHardwareReply));
}

TEST(PtyServer, DestructorReturnsWhileItsOutputIsBlocked)
{
    auto lpServer = MakeQuietPtyServer(SmallSensor(256, 1024));
    tcPtyClient lcClient;
    ASSERT_TRUE(lcClient.Open(lpServer->SlavePath()));
    // A continuous read nobody reads: the server's writes block once the line is full.
    ASSERT_TRUE(lcClient.SendRequest(kSimReadCcdArea, AreaRead(256, 1024, 0)));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    // DestroyedWithin takes ownership of the server and reports whether its destruction finished
    // within the limit.
    ASSERT_TRUE(DestroyedWithin(std::move(lpServer), kSimTcpLivenessLimit)) << "the destructor hung";
}

TEST(PtyServer, CamsimServesACameraOnAPseudoTerminalWhenAsked)
{
    tsSimCommandLine lcLine;
    std::string lcError;
    // Parsing is checked first: link=serial sets SerialLine, link=tcp leaves it clear, and an
    // unknown link value is rejected with an error that names the key.
    ASSERT_TRUE(ParseSimCommandLine({"--camera", "link=serial", "--camera", "link=tcp"}, lcLine, lcError))
        << lcError;
    EXPECT_TRUE(lcLine.Cameras[0].SerialLine);
    EXPECT_FALSE(lcLine.Cameras[1].SerialLine);
    EXPECT_FALSE(ParseSimCommandLine({"--camera", "link=usb"}, lcLine, lcError));
    EXPECT_NE(lcError.find("link"), std::string::npos) << lcError;

    int lcPipe[2];
    // Both pipe ends are close-on-exec. The dup2 file action gives the child a standard output
    // without that flag, so camsim keeps only its stdout copy after exec.
    ASSERT_EQ(pipe2(lcPipe, O_CLOEXEC), 0);
    posix_spawn_file_actions_t lcActions;
    posix_spawn_file_actions_init(&lcActions);
    posix_spawn_file_actions_adddup2(&lcActions, lcPipe[1], STDOUT_FILENO);
    std::vector<std::string> lcArgs{CAMSIM_EXECUTABLE, "--camera", "link=serial,serial=31,rows=8,cols=16"};
    std::vector<char*> lcArgv;
    // lcArgv points into the strings of lcArgs, which must stay alive until posix_spawn returns.
    // The vector ends with nullptr as argv requires.
    for (std::string& lrArg : lcArgs)
        lcArgv.push_back(lrArg.data());
    lcArgv.push_back(nullptr);
    pid_t lnPid = -1;
    const int lnSpawned = posix_spawn(&lnPid, CAMSIM_EXECUTABLE, &lcActions, nullptr, lcArgv.data(), environ);
    posix_spawn_file_actions_destroy(&lcActions);
    // The parent's write end is closed so that read returns 0 once camsim closes its stdout,
    // instead of waiting on a writer the test itself holds.
    close(lcPipe[1]);
    ASSERT_EQ(lnSpawned, 0);

    // Its line, read with a limit so a silent camsim fails the test instead of hanging it.
    std::string lcOutput;
    const auto lnDeadline = std::chrono::steady_clock::now() + kSimTcpLivenessLimit;
    while (lcOutput.find('\n') == std::string::npos && std::chrono::steady_clock::now() < lnDeadline)
    {
        pollfd lsPoll{lcPipe[0], POLLIN, 0};
        if (poll(&lsPoll, 1, kPollStepMs) <= 0) continue;
        char lcBuffer[256];
        const ssize_t lnRead = read(lcPipe[0], lcBuffer, sizeof lcBuffer);
        if (lnRead <= 0) break;
        lcOutput.append(lcBuffer, static_cast<size_t>(lnRead));
    }
    close(lcPipe[0]);
    // Everything after this prefix up to the first newline is taken as the slave path. With the
    // prefix's length as the start, substr cuts exactly that path.
    const std::string lcPrefix = "camsim: SIM-1024 S/N 31 8x16 on serial line ";
    const size_t lnEnd = lcOutput.find('\n');
    bool lbServed = false;
    if (lcOutput.rfind(lcPrefix, 0) == 0 && lnEnd != std::string::npos)
    {
        tcPtyClient lcClient;
        // Each step runs only if the one before it succeeded. The serial read from the reply must
        // equal the 31 given on the command line.
        lbServed = lcClient.Open(lcOutput.substr(lcPrefix.size(), lnEnd - lcPrefix.size())) &&
                   lcClient.SendRequest(kSimGetHardwareInfo) && lcClient.WaitFrames(kSimHardwareReply) &&
                   GetU16LE(lcClient.Cutter().FramesWithId(kSimHardwareReply).front().Payload.data(),
                            kSimHwSerialOffset) == 31;
    }
    // camsim is reaped after SIGTERM, and the last check requires that it then exited normally
    // with status 0.
    kill(lnPid, SIGTERM);
    int lnStatus = 0;
    waitpid(lnPid, &lnStatus, 0);
    EXPECT_TRUE(lbServed) << lcOutput;
    EXPECT_TRUE(WIFEXITED(lnStatus) && WEXITSTATUS(lnStatus) == 0) << "status " << lnStatus;
}
