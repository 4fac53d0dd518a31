// image_stream - how fast 2048 x 2048 16-bit images stream from the simulated camera over loopback
// TCP through the library (frames counted in the image callback), against a plain socket reader
// that asks for the same continuous read and discards the byte stream. Prints both rates, their
// ratio, and the CPU time each receiving side spends per frame (the simulator serves both alike).
// A third reader also copies what it reads into an image-sized buffer: the least that delivering
// images adds to the plain read, and the baseline of the library's CPU time per frame. The three
// readers print side by side each round; the last line holds the median ratios.
//   image_stream [seconds per measurement] [rounds]
#include "BenchRounds.h"
#include "SimPixelPattern.h"
#include "SimTcpServer.h"
#include "vxcamlib3.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
constexpr uint16_t kSensorRows = 2048;
constexpr uint16_t kSensorCols = 2048;
constexpr double kDefaultRunSeconds = 3.0;
// Allocations up to this size stay in the heap, and the heap keeps this much free memory.
constexpr int kHeapKeptBytes = 256 * 1024 * 1024;
// Streaming before the count starts, so the connection is in its steady state.
constexpr auto kSettleBeforeCounting = std::chrono::milliseconds(500);
// The simulator's clock step: with no frame period it sends one image per step, so the step must
// be shorter than an image takes to send.
constexpr uint32_t kSimStepMs = 1;
constexpr uint32_t kReadCcdArea = 0x36;
constexpr int kAreaPayloadBytes = 12;
constexpr size_t kPacketHeadBytes = 16;
// One packet per row: frame header, packet head, the row's pixels.
constexpr size_t kImageBytes =
    size_t(kSensorRows) * (kCamHeaderBytes + kPacketHeadBytes + 2 * size_t(kSensorCols));
// The plain reader's buffer and socket receive buffer (the library asks for the same 2 MiB).
constexpr size_t kPlainReadBytes = 1 << 16;
constexpr int kReceiveBufferBytes = 2 * 1024 * 1024;
// The library's receiving threads may spend at most this many times the CPU time per frame of the
// plain reader that copies each image once, and should deliver at least this share of the plain
// reader's frames per second.
constexpr double kCpuTargetRatio = 1.1;
constexpr double kRateTargetRatio = 0.95;

struct tsRate
{
    double Frames = 0;
    double Seconds = 0;
    double CpuSeconds = 0; // of the receiving side's threads
    double FramesPerSecond() const { return Seconds > 0 ? Frames / Seconds : 0; }
    double CpuMsPerFrame() const { return Frames > 0 ? 1000.0 * CpuSeconds / Frames : 0; }
};

std::unique_ptr<tcSimTcpServer> MakeServer()
{
    tsSimCameraConfig lcConfig;
    lcConfig.Model = "BENCH-2048";
    lcConfig.Rows = kSensorRows;
    lcConfig.Cols = kSensorCols;
    auto lpServer = std::make_unique<tcSimTcpServer>(lcConfig, kSimLoopbackAddress, 0, kSimStepMs);
    lpServer->Camera().UpdateState(
        [](tsSimState& arState)
        {
            arState.HeartbeatPeriodMs = 0;
            arState.FramePeriodMs = 0; // as fast as the reader takes them
        });
    return lpServer;
}

// ---- CPU time of threads, from /proc/self/task ----

std::set<int> ThreadIds()
{
    std::set<int> lcIds;
    if (DIR* lpDir = opendir("/proc/self/task"))
    {
        while (const dirent* lpEntry = readdir(lpDir))
            if (lpEntry->d_name[0] != '.') lcIds.insert(atoi(lpEntry->d_name));
        closedir(lpDir);
    }
    return lcIds;
}

// User plus system time of one thread of this process, in seconds.
double ThreadCpuSeconds(int anThreadId)
{
    std::ifstream lcStat("/proc/self/task/" + std::to_string(anThreadId) + "/stat");
    std::string lcLine;
    std::getline(lcStat, lcLine);
    const size_t lnEnd = lcLine.rfind(')'); // the thread's name may hold spaces
    if (lnEnd == std::string::npos) return 0;
    std::istringstream lcFields(lcLine.substr(lnEnd + 2));
    std::string lcField;
    unsigned long long lnUser = 0, lnSystem = 0;
    // Fields after the name start at field 3 (state); utime and stime are fields 14 and 15.
    for (int lnField = 3; lnField <= 15 && lcFields >> lcField; ++lnField)
    {
        if (lnField == 14) lnUser = std::stoull(lcField);
        if (lnField == 15) lnSystem = std::stoull(lcField);
    }
    return double(lnUser + lnSystem) / double(sysconf(_SC_CLK_TCK));
}

double ThreadsCpuSeconds(const std::set<int>& arIds)
{
    double lnSeconds = 0;
    for (int lnId : arIds)
        lnSeconds += ThreadCpuSeconds(lnId);
    return lnSeconds;
}

double OwnThreadCpuSeconds()
{
    timespec lsTime{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &lsTime);
    return double(lsTime.tv_sec) + double(lsTime.tv_nsec) * 1e-9;
}

// ---- through the library ----

std::atomic<uint64_t> gnLibraryFrames{0};
std::atomic<uint64_t> gnLibraryBadFrames{0};

// Counts the image and looks at one pixel, so a broken stream does not pass for a fast one.
extern "C" void CountImage(int, tsImageData* apImage)
{
    const uint16_t* lpPixels = static_cast<const uint16_t*>(apImage->Data);
    const uint32_t lnRow = kSensorRows - 1;
    const uint32_t lnCol = kSensorCols - 1;
    if (lpPixels[size_t(lnRow) * kSensorCols + lnCol] != SimPixel16(apImage->ExtraValue, lnRow, lnCol))
        ++gnLibraryBadFrames;
    ++gnLibraryFrames;
}

bool MeasureLibrary(double anRunSeconds, tsRate& arRate)
{
    auto lpServer = MakeServer();
    const std::set<int> lcBefore = ThreadIds();
    const int lnHandle = VXOpenENetCamera(kSimLoopbackAddress, lpServer->Port());
    if (lnHandle < 0)
    {
        fprintf(stderr, "image_stream: the library could not open the simulated camera\n");
        return false;
    }
    std::set<int> lcLibraryThreads;
    for (int lnId : ThreadIds())
        if (lcBefore.count(lnId) == 0) lcLibraryThreads.insert(lnId);

    std::vector<uint16_t> lcBuffer(size_t(kSensorRows) * kSensorCols);
    VXSetImageDataCallback(lnHandle, CountImage);
    if (VXReadCCDArea(lnHandle, lcBuffer.data(), 0, 0) != VXRC_OK)
    {
        fprintf(stderr, "image_stream: the continuous read did not start\n");
        VXCloseCamera(lnHandle);
        return false;
    }
    std::this_thread::sleep_for(kSettleBeforeCounting);

    const uint64_t lnFramesStart = gnLibraryFrames;
    const double lnCpuStart = ThreadsCpuSeconds(lcLibraryThreads);
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(anRunSeconds));
    const uint64_t lnFramesEnd = gnLibraryFrames;
    const tmBenchClock::time_point lnEnd = tmBenchClock::now();
    const double lnCpuEnd = ThreadsCpuSeconds(lcLibraryThreads);

    // Closed while streaming: an abort first would only have the packets still on their way
    // logged as having nowhere to go.
    VXCloseCamera(lnHandle);
    arRate.Frames = double(lnFramesEnd - lnFramesStart);
    arRate.Seconds = std::chrono::duration<double>(lnEnd - lnStart).count();
    arRate.CpuSeconds = lnCpuEnd - lnCpuStart;
    return true;
}

// ---- a plain socket reader ----

// The area read request, built by hand: the whole sensor, continuous, no clear cycles.
std::vector<uint8_t> AreaReadRequest()
{
    std::vector<uint8_t> lcFrame(kCamHeaderBytes + kAreaPayloadBytes, 0);
    uint8_t* lpFrame = lcFrame.data();
    SetCamMsgSync(lpFrame, kCamSyncWord);
    SetCamMsgLength(lpFrame, kAreaPayloadBytes);
    SetCamMsgIdd(lpFrame, kCamIdd);
    SetCamMsgId(lpFrame, kReadCcdArea);
    uint8_t* lpPayload = lpFrame + kCamHeaderBytes;
    PutU16LE(lpPayload, 0, 0);           // start row
    PutU16LE(lpPayload, 2, 0);           // start column
    PutU16LE(lpPayload, 4, kSensorRows); // rows
    PutU16LE(lpPayload, 6, kSensorCols); // columns
    PutU16LE(lpPayload, 8, 0);           // frames: continuous
    PutU16LE(lpPayload, 10, 0);          // clear cycles
    return lcFrame;
}

// Reads for anSeconds; false on a connection failure. With an image buffer, every chunk read is
// also copied into it, one chunk after the other around the buffer: the least any receiver that
// hands over images must add to the plain read (the bytes written once into an image-sized
// buffer), for comparison. Without one, the bytes are discarded.
bool ReadFor(int anFd, std::vector<uint8_t>& arBuffer, double anSeconds, uint64_t& arBytes,
             std::vector<uint8_t>* apImage = nullptr)
{
    size_t lnImageAt = 0;
    const tmBenchClock::time_point lnEnd =
        tmBenchClock::now() +
        std::chrono::duration_cast<tmBenchClock::duration>(std::chrono::duration<double>(anSeconds));
    while (tmBenchClock::now() < lnEnd)
    {
        const ssize_t lnRead = recv(anFd, arBuffer.data(), arBuffer.size(), 0);
        if (lnRead <= 0) return false;
        arBytes += uint64_t(lnRead);
        if (apImage == nullptr) continue;
        if (lnImageAt + size_t(lnRead) > apImage->size()) lnImageAt = 0;
        memcpy(apImage->data() + lnImageAt, arBuffer.data(), size_t(lnRead));
        lnImageAt += size_t(lnRead);
    }
    return true;
}

bool MeasurePlainReader(double anRunSeconds, tsRate& arRate, bool abCopyToImage)
{
    auto lpServer = MakeServer();
    const int lnFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int lnOn = 1;
    setsockopt(lnFd, IPPROTO_TCP, TCP_NODELAY, &lnOn, sizeof lnOn);
    setsockopt(lnFd, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
    sockaddr_in lsAddress{};
    lsAddress.sin_family = AF_INET;
    lsAddress.sin_port = htons(lpServer->Port());
    inet_pton(AF_INET, kSimLoopbackAddress, &lsAddress.sin_addr);
    const std::vector<uint8_t> lcRequest = AreaReadRequest();
    if (connect(lnFd, reinterpret_cast<sockaddr*>(&lsAddress), sizeof lsAddress) != 0 ||
        send(lnFd, lcRequest.data(), lcRequest.size(), MSG_NOSIGNAL) != ssize_t(lcRequest.size()))
    {
        fprintf(stderr, "image_stream: the plain reader could not reach the simulated camera\n");
        close(lnFd);
        return false;
    }

    std::vector<uint8_t> lcBuffer(kPlainReadBytes);
    std::vector<uint8_t> lcImage(abCopyToImage ? kImageBytes : 0);
    std::vector<uint8_t>* lpImage = abCopyToImage ? &lcImage : nullptr;
    uint64_t lnSettleBytes = 0;
    uint64_t lnBytes = 0;
    bool lbOk = ReadFor(lnFd, lcBuffer, std::chrono::duration<double>(kSettleBeforeCounting).count(),
                        lnSettleBytes, lpImage);
    const double lnCpuStart = OwnThreadCpuSeconds();
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    lbOk = lbOk && ReadFor(lnFd, lcBuffer, anRunSeconds, lnBytes, lpImage);
    const tmBenchClock::time_point lnEnd = tmBenchClock::now();
    const double lnCpuEnd = OwnThreadCpuSeconds();
    close(lnFd);
    if (!lbOk)
    {
        fprintf(stderr, "image_stream: the plain reader's connection ended\n");
        return false;
    }
    arRate.Frames = double(lnBytes) / double(kImageBytes);
    arRate.Seconds = std::chrono::duration<double>(lnEnd - lnStart).count();
    arRate.CpuSeconds = lnCpuEnd - lnCpuStart;
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    const double lnRunSeconds = argc > 1 ? atof(argv[1]) : kDefaultRunSeconds;
    const int lnRounds = argc > 2 ? atoi(argv[2]) : kBenchRounds;
    if (lnRunSeconds <= 0 || lnRounds <= 0)
    {
        fprintf(stderr, "usage: image_stream [seconds per measurement] [rounds]\n");
        return 2;
    }
    // The simulator builds every image in buffers of several MiB. Under glibc's default thresholds,
    // which adapt as a program runs, such buffers went back to the system after each image and came
    // back as fresh pages for the next: the first simulator of a process then streamed only a few
    // frames per second. Fixed thresholds keep them in the heap, for both readers alike.
    mallopt(M_MMAP_THRESHOLD, kHeapKeptBytes);
    mallopt(M_TRIM_THRESHOLD, kHeapKeptBytes);
    printf("image stream: %u x %u 16-bit images (%zu bytes on the wire each), %.1f s per measurement\n",
           unsigned(kSensorRows), unsigned(kSensorCols), kImageBytes, lnRunSeconds);
    // Rounds alternate the readers, so a change in the machine's load affects them alike.
    tcRatioRounds lcCpu("ratio library / plain reader + image copy, CPU per frame", kCpuTargetRatio);
    tcRatioRounds lcRate("ratio library / plain reader, frames/s", kRateTargetRatio, teTargetKind::AtLeast);
    tcRatioRounds lcFloor("plain reader + image copy / plain reader, CPU per frame", 0, teTargetKind::None);
    printf("round  %-27s%-27s%-27s\n", "library (image callback)", "plain socket reader",
           "plain reader + image copy");
    for (int lnRound = 1; lnRound <= lnRounds; ++lnRound)
    {
        tsRate lcLibrary;
        tsRate lcPlain;
        tsRate lcCopying;
        if (!MeasureLibrary(lnRunSeconds, lcLibrary) || !MeasurePlainReader(lnRunSeconds, lcPlain, false) ||
            !MeasurePlainReader(lnRunSeconds, lcCopying, true))
            return 1;
        lcRate.Add(lcPlain.FramesPerSecond() > 0 ? lcLibrary.FramesPerSecond() / lcPlain.FramesPerSecond()
                                                 : 0);
        lcCpu.Add(lcCopying.CpuMsPerFrame() > 0 ? lcLibrary.CpuMsPerFrame() / lcCopying.CpuMsPerFrame() : 0);
        lcFloor.Add(lcPlain.CpuMsPerFrame() > 0 ? lcCopying.CpuMsPerFrame() / lcPlain.CpuMsPerFrame() : 0);
        const tsRate* const lpReaders[] = {&lcLibrary, &lcPlain, &lcCopying};
        printf("%5d", lnRound);
        for (const tsRate* lpRate : lpReaders)
            printf("  %6.1f frames/s %5.2f ms CPU", lpRate->FramesPerSecond(), lpRate->CpuMsPerFrame());
        printf("\n");
    }
    printf("%s\n", lcFloor.Summary().c_str());
    const bool lbBadFrames = gnLibraryBadFrames != 0;
    if (lbBadFrames)
        printf("%llu library frames did not hold the expected pixels\n",
               static_cast<unsigned long long>(gnLibraryBadFrames.load()));
    // Last, so scripts can take it.
    PrintRatioLine({&lcCpu, &lcRate});
    return lbBadFrames ? 1 : 0;
}
