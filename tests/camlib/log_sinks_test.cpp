// Log sinks: the text line, the buffer ring, UDP datagrams, the file and the FIFO sinks.
#include "CaptureConsumer.h"
#include "ScratchFolder.h"
#include "logging/LogLine.h"
#include "sinks/LogBuffer.h"
#include "sinks/LogFile.h"
#include "sinks/LogPipe.h"
#include "sinks/LogStream.h"
#include "sinks/LogUdp.h"
#include "sinks/MakeLogConsumer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace
{
// The expected lines below show this second only when the time zone is UTC, which tcUtcZone sets
// and the buffer test sets for itself.
constexpr int64_t kSampleSeconds = 1532721400; // 20180727-19:56:40 UTC
// Appears as the ".123" after the seconds in every formatted line.
constexpr int kSampleMillis = 123;
// How long Receive polls for a datagram before it gives up and returns an empty string.
constexpr int kReceiveWaitMs = 2000;
// Deadline for WriteUntilRead, which covers the delay before the pipe sink's connect thread opens
// the FIFO.
constexpr int kPipeWaitMs = 5000;
// Poll interval between repeated writes in WriteUntilRead; it also spaces the retries.
constexpr int kPipeRetryPollMs = 20;

// Builds a record with given kind, level, tag and text, stamped with the sample time unless told
// otherwise.
tcLogMsg MakeMsg(int anKind, int anLevel, const char* acTag, const char* acText,
                 int64_t anSeconds = kSampleSeconds, int anMillis = kSampleMillis)
{
    // The memset zeroes every byte, padding included, so the memcmp comparisons in the UDP and
    // pipe tests compare known bytes.
    tcLogMsg lsMsg;
    memset(&lsMsg, 0, sizeof lsMsg);
    lsMsg.Kind = anKind;
    lsMsg.Time = anSeconds;
    lsMsg.Millis = anMillis;
    lsMsg.Level = anLevel;
    // Copying at most size - 1 leaves the last byte of Tag and Text zero from the memset, so both
    // stay terminated.
    strncpy(lsMsg.Tag, acTag, sizeof lsMsg.Tag - 1);
    strncpy(lsMsg.Text, acText, sizeof lsMsg.Text - 1);
    return lsMsg;
}

std::string ReadFile(const std::string& acPath)
{
    // Binary mode keeps the line ends exactly as the sink wrote them.
    std::ifstream lcIn(acPath, std::ios::binary);
    std::ostringstream lcOut;
    lcOut << lcIn.rdbuf();
    return lcOut.str();
}

// Sets TZ to UTC and calls tzset so formatted times do not depend on the machine's zone.
class tcUtcZone : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
    }
};
} // namespace

// ---- text line ----

struct tsLineCase
{
    int Kind;
    int Level;
    const char* Tag;
    const char* Text;
    // Expected line without its line end; the test appends "\n".
    const char* Line;
};

class LogLineTest : public tcUtcZone
{
};

TEST_F(LogLineTest, StreamWritesTheExactTextLineAndALineEnd)
{
    // The tag is right-aligned in eight characters ("dbgd" gets four spaces). DBG shows its level
    // digit, and 12 or -1 show as '+'. JNL, ERR and EVT get a space before three letters and no
    // level. Kind 7 prints UNK.
    const tsLineCase kCases[] = {
        {TCLOG_KIND_DBG, 4, "VXCAM1", "tcVXCamera::ReadCCDArea Entered",
         "20180727-19:56:40.123:  VXCAM1:DBG4:tcVXCamera::ReadCCDArea Entered"},
        {TCLOG_KIND_DBG, 0, "dbgd", "x", "20180727-19:56:40.123:    dbgd:DBG0:x"},
        {TCLOG_KIND_DBG, 9, "T", "", "20180727-19:56:40.123:       T:DBG9:"},
        {TCLOG_KIND_DBG, 12, "VXCAM1", "packet", "20180727-19:56:40.123:  VXCAM1:DBG+:packet"},
        {TCLOG_KIND_DBG, -1, "VXCAM1", "neg", "20180727-19:56:40.123:  VXCAM1:DBG+:neg"},
        {TCLOG_KIND_JNL, 0, "Debug", "j", "20180727-19:56:40.123:   Debug: JNL:j"},
        {TCLOG_KIND_ERR, 0, "Debug", "e", "20180727-19:56:40.123:   Debug: ERR:e"},
        {TCLOG_KIND_EVT, 0, "Debug", "v", "20180727-19:56:40.123:   Debug: EVT:v"},
        {7, 0, "Debug", "u", "20180727-19:56:40.123:   Debug: UNK:u"},
    };
    // A fresh stream and sink per case, so each output holds exactly one line.
    for (const tsLineCase& lrCase : kCases)
    {
        std::ostringstream lcOut;
        tcLogStream lcSink(&lcOut);
        lcSink.Write(MakeMsg(lrCase.Kind, lrCase.Level, lrCase.Tag, lrCase.Text));
        EXPECT_EQ(lcOut.str(), std::string(lrCase.Line) + "\n")
            << "kind " << lrCase.Kind << " level " << lrCase.Level;
    }
}

TEST_F(LogLineTest, UnterminatedFieldsStayWithinTheRecord)
{
    // Starts from empty strings, then fills both arrays completely so neither has a terminator.
    tcLogMsg lsMsg = MakeMsg(TCLOG_KIND_DBG, 1, "", "");
    memset(lsMsg.Tag, 'T', sizeof lsMsg.Tag);
    memset(lsMsg.Text, 'x', sizeof lsMsg.Text);
    // FormatLogLine must stop at each array's end: the whole run of 'T', the level field and the
    // whole run of 'x' appear.
    const std::string lcLine = FormatLogLine(lsMsg);
    EXPECT_NE(
        lcLine.find(std::string(sizeof lsMsg.Tag, 'T') + ":DBG1:" + std::string(sizeof lsMsg.Text, 'x')),
        std::string::npos);
    // The line ends on the last text byte: nothing past the array is read, and FormatLogLine adds
    // no line end; the stream sink adds that.
    EXPECT_EQ(lcLine.back(), 'x');
}

// ---- buffer ----

TEST(LogBufferTest, KeepsTheLastRecordsAndDumpsThemInSlotOrder)
{
    // "buff:3" makes a buffer sink with three slots.
    tcLogConsumerPtr lpSink = MakeLogConsumer("buff:3");
    ASSERT_STREQ(lpSink->TypeName(), "BUFFER");
    // Record n is stamped n seconds after the sample time, so the dumped times show which write
    // filled each slot.
    for (int lnIndex = 1; lnIndex <= 5; ++lnIndex)
        lpSink->Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", ("r" + std::to_string(lnIndex)).c_str(),
                              kSampleSeconds + lnIndex));

    // Slots after five writes into three: r4 r5 r3 (slot order, not time order).
    tcCaptureConsumer lcCapture;
    std::ostringstream lcUnused;
    // With a consumer, Dump hands the records to it and writes nothing to the stream.
    lpSink->Dump(lcUnused, &lcCapture);
    EXPECT_EQ(lcCapture.Texts(), (std::vector<std::string>{"r4", "r5", "r3"}));
    EXPECT_TRUE(lcUnused.str().empty());

    // A plain TEST, not a tcUtcZone fixture, so the zone is set here before the text dump.
    setenv("TZ", "UTC", 1);
    tzset();
    std::ostringstream lcText;
    // With a null consumer, Dump writes each record as a text line.
    lpSink->Dump(lcText, nullptr);
    // The seconds read 44, 45, 43: r4 and r5 overwrote slots 0 and 1, and r3 still holds slot 2.
    EXPECT_EQ(lcText.str(), "20180727-19:56:44.123:       T:DBG1:r4\n"
                            "20180727-19:56:45.123:       T:DBG1:r5\n"
                            "20180727-19:56:43.123:       T:DBG1:r3\n");
}

TEST(LogBufferTest, DumpSkipsEmptySlots)
{
    // Five slots but only two writes, so three slots stay empty.
    tcLogBuffer lcSink(5);
    lcSink.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "a"));
    lcSink.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "b"));
    tcCaptureConsumer lcCapture;
    std::ostringstream lcUnused;
    lcSink.Dump(lcUnused, &lcCapture);
    // Only the filled slots 0 and 1 come out, in write order.
    EXPECT_EQ(lcCapture.Texts(), (std::vector<std::string>{"a", "b"}));
}

TEST(LogBufferTest, ConstructorBoundsTheSlotCount)
{
    // A zero count would divide by zero on the first write; a huge one would exhaust memory.
    const struct
    {
        int Asked;
        // Slot count the constructor actually uses: below 1 becomes 1, above kMaxLines becomes
        // kMaxLines.
        int Made;
    } kCases[] = {{0, 1},
                  {-4, 1},
                  {1, 1},
                  {tcLogBuffer::kMaxLines, tcLogBuffer::kMaxLines},
                  {tcLogBuffer::kMaxLines + 1, tcLogBuffer::kMaxLines}};
    for (const auto& lrCase : kCases)
    {
        tcLogBuffer lcSink(lrCase.Asked);
        EXPECT_EQ(lcSink.Lines(), lrCase.Made) << lrCase.Asked;
        EXPECT_EQ(lcSink.Description(), std::to_string(lrCase.Made) + " Line Buffer");
        EXPECT_EQ(lcSink.Parameters(), "," + std::to_string(lrCase.Made));
        // Two writes per case run the slot wrap with the clamped count; with one slot, the second
        // write overwrites the first.
        lcSink.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "a"));
        lcSink.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "b"));
    }
}

// ---- UDP ----

class LogUdpTest : public tcUtcZone
{
  protected:
    // Binds a receiving UDP socket to loopback. The memset leaves the port at 0, so the kernel
    // picks a free one, read back with getsockname.
    void SetUp() override
    {
        tcUtcZone::SetUp();
        mSocket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(mSocket, 0);
        sockaddr_in lsAddress;
        memset(&lsAddress, 0, sizeof lsAddress);
        lsAddress.sin_family = AF_INET;
        lsAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(bind(mSocket, reinterpret_cast<sockaddr*>(&lsAddress), sizeof lsAddress), 0);
        socklen_t lnLength = sizeof lsAddress;
        ASSERT_EQ(getsockname(mSocket, reinterpret_cast<sockaddr*>(&lsAddress), &lnLength), 0);
        mPort = ntohs(lsAddress.sin_port);
    }
    // The socket may be unopened if SetUp stopped at an assertion.
    void TearDown() override
    {
        if (mSocket >= 0) close(mSocket);
    }

    // One datagram's bytes, or empty after the wait.
    std::string Receive()
    {
        // Any result other than 1 (timeout or error) counts as no datagram.
        pollfd lsPoll = {mSocket, POLLIN, 0};
        if (poll(&lsPoll, 1, kReceiveWaitMs) != 1) return "";
        // Room for more than one record, so an oversized datagram would show as a wrong size
        // rather than being cut to fit.
        char lcBuffer[2048];
        const ssize_t lnBytes = recv(mSocket, lcBuffer, sizeof lcBuffer, 0);
        return lnBytes > 0 ? std::string(lcBuffer, static_cast<size_t>(lnBytes)) : "";
    }

    std::string Uri(const std::string& acMode, const std::string& acInterface = "") const
    {
        std::string lcUri = "udp://127.0.0.1:" + std::to_string(mPort) + ":" + acMode;
        if (!acInterface.empty()) lcUri += ":" + acInterface;
        return lcUri;
    }

    int mSocket = -1;
    int mPort = 0;
};

TEST_F(LogUdpTest, BinaryModeSendsTheWholeRecordAsOneDatagram)
{
    tcLogConsumerPtr lpSink = MakeLogConsumer(Uri("bin").c_str());
    ASSERT_STREQ(lpSink->TypeName(), "UDP");
    tcLogMsg lsMsg = MakeMsg(TCLOG_KIND_ERR, 0, "Debug", "camera gone");
    // Code is not set by MakeMsg; a non-zero value shows that this field crosses the wire too.
    lsMsg.Code = 104;
    lpSink->Write(lsMsg);

    const std::string lcDatagram = Receive();
    // The size check must pass before the memcpy reads sizeof lsGot bytes from the datagram.
    ASSERT_EQ(lcDatagram.size(), 304u);
    tcLogMsg lsGot;
    memcpy(&lsGot, lcDatagram.data(), sizeof lsGot);
    EXPECT_EQ(lsGot.Kind, TCLOG_KIND_ERR);
    EXPECT_EQ(lsGot.Time, kSampleSeconds);
    EXPECT_EQ(lsGot.Millis, kSampleMillis);
    EXPECT_EQ(lsGot.Code, 104);
    EXPECT_STREQ(lsGot.Tag, "Debug");
    EXPECT_STREQ(lsGot.Text, "camera gone");
    // Byte-for-byte equality, zeroed padding included, shows the record is sent raw.
    EXPECT_EQ(memcmp(&lsGot, &lsMsg, sizeof lsMsg), 0);
}

TEST_F(LogUdpTest, TextModeSendsTheLineWithItsLineEnd)
{
    // An unrecognised mode such as "anything" behaves like "txt".
    for (const char* lcMode : {"txt", "anything"})
    {
        tcLogConsumerPtr lpSink = MakeLogConsumer(Uri(lcMode).c_str());
        // Level 12 prints as '+', as in the text line table.
        lpSink->Write(MakeMsg(TCLOG_KIND_DBG, 12, "VXCAM1", "packet 7"));
        EXPECT_EQ(Receive(), "20180727-19:56:40.123:  VXCAM1:DBG+:packet 7\n") << lcMode;
    }
}

TEST_F(LogUdpTest, SendsThroughTheGivenInterface)
{
    tcLogConsumerPtr lpSink = MakeLogConsumer(Uri("bin", "127.0.0.1").c_str());
    lpSink->Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "via"));
    // Sending through the named interface still delivers one whole binary record.
    EXPECT_EQ(Receive().size(), sizeof(tcLogMsg));
}

TEST_F(LogUdpTest, UnusableDestinationOrInterfaceSendsNothingAndDoesNotFail)
{
    // 192.0.2.1 is a documentation address: no interface of this machine has it, so bind fails.
    tcLogUdp lcUnboundable("127.0.0.1", mPort, true, "192.0.2.1");
    // A sink whose bind failed reports that it cannot send, but still describes its target and
    // accepts writes.
    EXPECT_FALSE(lcUnboundable.CanSend());
    EXPECT_EQ(lcUnboundable.Description(),
              "UDP/bin to 127.0.0.1:" + std::to_string(mPort) + " via 192.0.2.1");
    lcUnboundable.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "x"));

    // The ".invalid" top-level domain is reserved and never resolves.
    tcLogUdp lcUnresolved("no-such-host.invalid", mPort, true);
    EXPECT_FALSE(lcUnresolved.CanSend());
    EXPECT_EQ(lcUnresolved.Parameters(), ",no-such-host.invalid," + std::to_string(mPort));
    lcUnresolved.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "x"));

    // A zero-timeout poll confirms that neither sink put a datagram on the socket.
    pollfd lsPoll = {mSocket, POLLIN, 0};
    EXPECT_EQ(poll(&lsPoll, 1, 0), 0);
}

// ---- file ----

class LogFileTest : public tcUtcZone
{
  protected:
    tcScratchFolder mDir;
};

TEST_F(LogFileTest, AppendsTextLinesFromSeveralSinksAndCreatesWithMode0640)
{
    const std::string lcPath = mDir.Path() + "/run.log";
    // Umask 022 would not clear group read, so the 0640 seen below comes from the mode the sink
    // asks for. The mask is restored right after the first open.
    const mode_t lnOldMask = umask(022);
    {
        tcLogFile lcFirst(lcPath);
        umask(lnOldMask);
        ASSERT_TRUE(lcFirst.IsOpen());
        EXPECT_EQ(lcFirst.Description(), lcPath);
        EXPECT_EQ(lcFirst.Parameters(), "," + lcPath);
        struct stat lsInfo;
        ASSERT_EQ(stat(lcPath.c_str(), &lsInfo), 0);
        EXPECT_EQ(lsInfo.st_mode & 0777, 0640u);

        // A second sink on the same path. The file shows the writes in call order across both
        // sinks, so each line is appended as it is written.
        tcLogFile lcSecond(lcPath);
        lcFirst.Write(MakeMsg(TCLOG_KIND_DBG, 1, "A", "one"));
        lcSecond.Write(MakeMsg(TCLOG_KIND_DBG, 1, "B", "two"));
        lcFirst.Write(MakeMsg(TCLOG_KIND_DBG, 1, "A", "three"));
    }
    {
        tcLogFile lcLater(lcPath); // reopening appends, never truncates
        // A later sink's ERR line lands after the earlier three.
        lcLater.Write(MakeMsg(TCLOG_KIND_ERR, 0, "C", "four"));
    }
    EXPECT_EQ(ReadFile(lcPath), "20180727-19:56:40.123:       A:DBG1:one\n"
                                "20180727-19:56:40.123:       B:DBG1:two\n"
                                "20180727-19:56:40.123:       A:DBG1:three\n"
                                "20180727-19:56:40.123:       C: ERR:four\n");
}

TEST_F(LogFileTest, FileThatCannotOpenGivesASinkThatWritesNothing)
{
    // The parent folder does not exist, so the open fails; the later stat shows nothing was
    // created.
    const std::string lcPath = mDir.Path() + "/missing/run.log";
    tcLogFile lcSink(lcPath);
    EXPECT_FALSE(lcSink.IsOpen());
    EXPECT_STREQ(lcSink.TypeName(), "FILE");
    EXPECT_EQ(lcSink.Description(), "Log to a stream");
    EXPECT_EQ(lcSink.Parameters(), ",Error - No file");
    lcSink.Write(MakeMsg(TCLOG_KIND_DBG, 1, "A", "lost"));
    struct stat lsInfo;
    EXPECT_NE(stat(lcPath.c_str(), &lsInfo), 0);
}

// ---- pipe ----

class LogPipeTest : public ::testing::Test
{
  protected:
    // Points TMPDIR at the scratch folder so pipe names resolve there. The old value is saved so
    // TearDown can restore or unset it.
    void SetUp() override
    {
        const char* lcOld = getenv("TMPDIR");
        mbHadTmpdir = lcOld != nullptr;
        if (mbHadTmpdir) mOldTmpdir = lcOld;
        setenv("TMPDIR", mDir.Path().c_str(), 1);
    }
    void TearDown() override
    {
        // A test may already have closed the reader and set it to -1.
        if (mReader >= 0) close(mReader);
        if (mbHadTmpdir)
            setenv("TMPDIR", mOldTmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    std::string FifoPath() const { return mDir.Path() + "/logpipe"; }

    void OpenReader()
    {
        // A non-blocking open for reading succeeds on a FIFO with no writer, and later reads
        // return at once when the pipe is empty.
        mReader = open(FifoPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(mReader, 0);
    }

    // Keeps writing a record until the reader sees one (the sink drops records until its
    // connect thread has opened the pipe); returns what was read.
    std::string WriteUntilRead(tcLogConsumer& arSink, const tcLogMsg& arMsg)
    {
        const auto lcDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kPipeWaitMs);
        // Only sizeof(tcLogMsg) is read per call, so one read takes at most one record.
        char lcBuffer[sizeof(tcLogMsg) * 4];
        while (std::chrono::steady_clock::now() < lcDeadline)
        {
            arSink.Write(arMsg);
            pollfd lsPoll = {mReader, POLLIN, 0};
            if (poll(&lsPoll, 1, kPipeRetryPollMs) == 1 && (lsPoll.revents & POLLIN))
            {
                const ssize_t lnBytes = read(mReader, lcBuffer, sizeof(tcLogMsg));
                if (lnBytes > 0) return std::string(lcBuffer, static_cast<size_t>(lnBytes));
            }
        }
        // Empty after the deadline, which fails the callers' size assertions.
        return "";
    }

    tcScratchFolder mDir;
    int mReader = -1;
    bool mbHadTmpdir = false;
    std::string mOldTmpdir;
};

TEST_F(LogPipeTest, PathIsThePipeFolderAndTheName)
{
    // The folder follows TMPDIR.
    EXPECT_EQ(tcLogPipe::PipeFolder(), mDir.Path());
    // Trailing slashes are dropped: "//" is added here, yet the result has a single '/'.
    setenv("TMPDIR", (mDir.Path() + "//").c_str(), 1);
    EXPECT_EQ(tcLogPipe::PipePath("mypipe", "."), mDir.Path() + "/mypipe");
    unsetenv("TMPDIR");
    // Host "" with no TMPDIR uses kDefaultPipeFolder. Any other host than "." or "" gives the
    // "//host/pipe/name" form.
    EXPECT_EQ(tcLogPipe::PipePath("mypipe", ""), std::string(tcLogPipe::kDefaultPipeFolder) + "/mypipe");
    EXPECT_EQ(tcLogPipe::PipePath("mypipe", "host1"), "//host1/pipe/mypipe");
}

TEST_F(LogPipeTest, ReaderThatAppearsLaterGetsWholeRecords)
{
    ASSERT_EQ(mkfifo(FifoPath().c_str(), 0600), 0);
    tcLogConsumerPtr lpSink = MakeLogConsumer("pipe://logpipe");
    ASSERT_STREQ(lpSink->TypeName(), "PIPE");
    // Right after construction the sink has not opened the FIFO yet and reports an error; after a
    // record gets through, its description is the bare path.
    EXPECT_EQ(lpSink->Description(), "Error opening " + FifoPath());
    EXPECT_EQ(lpSink->Parameters(), "," + FifoPath());

    OpenReader();
    const tcLogMsg lsMsg = MakeMsg(TCLOG_KIND_DBG, 3, "VXCAM1", "through the pipe");
    const std::string lcRead = WriteUntilRead(*lpSink, lsMsg);
    ASSERT_EQ(lcRead.size(), sizeof(tcLogMsg));
    EXPECT_EQ(memcmp(lcRead.data(), &lsMsg, sizeof lsMsg), 0);
    EXPECT_EQ(lpSink->Description(), FifoPath());
}

TEST_F(LogPipeTest, ReaderThatLeavesAndComesBackDoesNotKillTheProcess)
{
    ASSERT_EQ(mkfifo(FifoPath().c_str(), 0600), 0);
    OpenReader();
    tcLogPipe lcSink("logpipe");
    // The reader exists before the sink, so the sink connects during construction.
    ASSERT_TRUE(lcSink.IsConnected());
    EXPECT_EQ(lcSink.Description(), FifoPath());

    // Without a reader the write fails with EPIPE; SIGPIPE's default action would end the test.
    close(mReader);
    // Reset so TearDown does not close the descriptor a second time.
    mReader = -1;
    lcSink.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "nobody"));
    EXPECT_FALSE(lcSink.IsConnected());
    sigset_t lsPending;
    // No pending SIGPIPE, and the process still running, show that the failed write raised no
    // signal that would end the process.
    sigpending(&lsPending);
    EXPECT_EQ(sigismember(&lsPending, SIGPIPE), 0);

    OpenReader();
    const tcLogMsg lsMsg = MakeMsg(TCLOG_KIND_DBG, 1, "T", "again");
    const std::string lcRead = WriteUntilRead(lcSink, lsMsg);
    ASSERT_EQ(lcRead.size(), sizeof(tcLogMsg));
    EXPECT_EQ(memcmp(lcRead.data(), &lsMsg, sizeof lsMsg), 0);
}

TEST_F(LogPipeTest, FullPipeDropsRecordsInsteadOfBlocking)
{
    ASSERT_EQ(mkfifo(FifoPath().c_str(), 0600), 0);
    OpenReader();
    tcLogPipe lcSink("logpipe");
    ASSERT_TRUE(lcSink.IsConnected());
    // Pipe capacity in bytes (Linux fcntl). Ten records more than fit make some writes find the
    // pipe full.
    const int lnCapacity = fcntl(mReader, F_GETPIPE_SZ);
    ASSERT_GT(lnCapacity, 0);
    const int lnRecords = lnCapacity / static_cast<int>(sizeof(tcLogMsg)) + 10;
    for (int lnIndex = 0; lnIndex < lnRecords; ++lnIndex)
        lcSink.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "fill"));
    // A full pipe drops records but does not count as a lost reader.
    EXPECT_TRUE(lcSink.IsConnected());
    // Only whole records are in the pipe.
    size_t lnTotal = 0;
    char lcBuffer[4096];
    ssize_t lnBytes;
    // The reader is non-blocking, so read returns -1 once the pipe is empty, ending the loop.
    while ((lnBytes = read(mReader, lcBuffer, sizeof lcBuffer)) > 0)
        lnTotal += static_cast<size_t>(lnBytes);
    EXPECT_GT(lnTotal, 0u);
    // A total that is a multiple of the record size shows that no record was written in part.
    EXPECT_EQ(lnTotal % sizeof(tcLogMsg), 0u);
}

TEST_F(LogPipeTest, RegularFileAtThePipePathIsLeftUntouched)
{
    // A regular file sits where the FIFO would be.
    const std::string kContent = "not a pipe\n";
    {
        std::ofstream lcOut(FifoPath(), std::ios::binary);
        lcOut << kContent;
    }
    tcLogPipe lcSink("logpipe");
    EXPECT_FALSE(lcSink.IsConnected());
    EXPECT_EQ(lcSink.Description(), "Error opening " + FifoPath());
    for (int lnIndex = 0; lnIndex < 3; ++lnIndex)
    {
        lcSink.Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "x"));
        // Three writes spaced half a retry interval apart span one and a half intervals, enough
        // for another connect attempt.
        std::this_thread::sleep_for(std::chrono::milliseconds(tcLogPipe::kConnectRetryMs / 2));
    }
    EXPECT_FALSE(lcSink.IsConnected());
    // The sink neither wrote to nor replaced the file.
    EXPECT_EQ(ReadFile(FifoPath()), kContent);
}

TEST_F(LogPipeTest, RemotePipeIsNeverWaitedFor)
{
    // A host name makes a remote pipe path; the sink reports an error at once and Write returns
    // without waiting.
    tcLogConsumerPtr lpSink = MakeLogConsumer("pipe://host1:mypipe");
    EXPECT_EQ(lpSink->Description(), "Error opening //host1/pipe/mypipe");
    EXPECT_EQ(lpSink->Parameters(), ",//host1/pipe/mypipe");
    lpSink->Write(MakeMsg(TCLOG_KIND_DBG, 1, "T", "x"));
}
