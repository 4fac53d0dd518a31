// image_road: 2048 x 2048 16-bit area frames from a library-like receive thread through the
// viewer's callback bridge to the GUI thread, against a plain copy of the same pixels into an
// image-sized vector. Prints frames per second, the time the receive thread spends in the
// callback (it holds the camera lock meanwhile) and the pixel copies per frame, counted as the
// frame-sized buffers allocated (every copy of a frame's pixels needs one; sharing needs none),
// each round; the last line holds the median ratio of the record build to the vectorised copy.
#include "BenchRounds.h"
#include "CallbackHandler.h"
#include "LibraryFrame.h"

#include <QCoreApplication>
#include <QVector>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace
{
constexpr int kFrameRows = kLibraryFrameRows;
constexpr int kFrameCols = kLibraryFrameCols;
constexpr int kFramePixels = kLibraryFramePixels;
constexpr size_t kImageBytes = size_t(kFramePixels) * sizeof(int); // the image record's pixels
constexpr int kFramesPerRun = 200;
// The image record build may take at most this many times the vectorised plain copy's time.
constexpr double kRecordBuildTargetRatio = 1.25;
constexpr int kBenchHandle = 1; // no camera is open: the bridge's registrations simply fail

// Minor page faults of the calling thread so far: fresh pages of a new pixel buffer fault once
// each, a reused buffer does not.
long ThreadPageFaults()
{
    rusage lsUsage{};
    getrusage(RUSAGE_THREAD, &lsUsage);
    return lsUsage.ru_minflt;
}
} // namespace

// Frame-sized allocations, counted by a malloc in front of the C library's. Sanitizer builds
// bring their own allocator; there the count is not taken.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCountingBuffers = false;
std::atomic<uint64_t> gnFrameBuffers{0};
#else
constexpr bool kCountingBuffers = true;
std::atomic<uint64_t> gnFrameBuffers{0};
extern "C" void* __libc_malloc(size_t anBytes);
extern "C" void* malloc(size_t anBytes) noexcept
{
    if (anBytes >= kImageBytes) gnFrameBuffers.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(anBytes);
}
#endif

namespace
{
struct tsFigures
{
    double FramesPerSecond = 0;
    double CallbackMs = 0; // mean time the receive thread spends per frame
    double CopiesPerFrame = 0;
    double FaultsPerFrame = 0; // page faults per frame on the thread that copies
    int Delivered = 0;
    int Dropped = 0;
};

// The figures of a run of kFramesPerRun frames done on the calling thread in anSeconds.
tsFigures OneThreadFigures(double anSeconds, uint64_t anBuffersBefore, long anFaultsBefore)
{
    tsFigures lsFigures;
    lsFigures.FramesPerSecond = kFramesPerRun / anSeconds;
    lsFigures.CallbackMs = 1000.0 * anSeconds / kFramesPerRun;
    lsFigures.CopiesPerFrame = double(gnFrameBuffers.load() - anBuffersBefore) / kFramesPerRun;
    lsFigures.FaultsPerFrame = double(ThreadPageFaults() - anFaultsBefore) / kFramesPerRun;
    lsFigures.Delivered = kFramesPerRun;
    return lsFigures;
}

// The plain copy: the same widening of 16-bit pixels into a fresh int vector of the frame, with
// the smallest and largest pixel, on one thread. With the pixel count known only at run time, as
// any reader of a frame has it; with the count fixed at compile time the compiler vectorises the
// loop, which shows what a vectorised copy would gain.
template <bool tbFixedCount> tsFigures PlainCopy(const tsLibraryFrame& arFrame)
{
    const uint64_t lnBuffersBefore = gnFrameBuffers.load();
    int64_t lnCheck = 0;
    const long lnFaultsBefore = ThreadPageFaults();
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    for (int f = 0; f < kFramesPerRun; ++f)
    {
        const int lnPixels =
            tbFixedCount ? kFramePixels : arFrame.Record.ActiveRows * arFrame.Record.ActiveCols;
        QVector<int> lcPixels(lnPixels);
        int* lpTarget = lcPixels.data();
        int lnMin = INT32_MAX;
        int lnMax = INT32_MIN;
        for (int i = 0; i < (tbFixedCount ? kFramePixels : lnPixels); ++i)
        {
            const int lnValue = arFrame.Pixels[size_t(i)];
            lpTarget[i] = lnValue;
            lnMin = lnValue < lnMin ? lnValue : lnMin;
            lnMax = lnValue > lnMax ? lnValue : lnMax;
        }
        lnCheck += lcPixels[lnPixels - 1] + lnMin + lnMax;
    }
    const double lnSeconds = Seconds(tmBenchClock::now() - lnStart);
    if (lnCheck == 0) std::printf("(check %lld)\n", static_cast<long long>(lnCheck));
    return OneThreadFigures(lnSeconds, lnBuffersBefore, lnFaultsBefore);
}

// The image record built from the frame as the bridge builds it (header, then the window's pixels),
// on one thread, without the hand-over: what the callback costs before the queue and the signal.
tsFigures RecordBuild(const tsLibraryFrame& arFrame)
{
    const uint64_t lnBuffersBefore = gnFrameBuffers.load();
    int64_t lnCheck = 0;
    const long lnFaultsBefore = ThreadPageFaults();
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    for (int f = 0; f < kFramesPerRun; ++f)
    {
        tcIntCamImage lcImage;
        lcImage.SetHeader(arFrame.Record);
        lcImage.CopyPixels16(arFrame.Record);
        lnCheck += lcImage.Pixels.constLast() + lcImage.MaxPixel;
    }
    const double lnSeconds = Seconds(tmBenchClock::now() - lnStart);
    if (lnCheck == 0) std::printf("(check %lld)\n", static_cast<long long>(lnCheck));
    return OneThreadFigures(lnSeconds, lnBuffersBefore, lnFaultsBefore);
}

// Frames through the bridge. Lock-step: the receive thread hands over the next frame only once
// the GUI thread has had the last one, so nothing is dropped and the figure is the whole road.
// Free-running: the receive thread hands frames over as fast as the callback returns, and the
// drain drops what piles up.
tsFigures ThroughTheBridge(tsLibraryFrame& arFrame, bool abLockStep)
{
    tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
    lpBridge->SetHandle(kBenchHandle);

    std::mutex lcLock;
    std::condition_variable lcDelivered;
    int lnDelivered = 0;
    int lnConsumed = 0; // delivered, or dropped with a backlog
    int lnDropped = 0;
    int64_t lnCheck = 0;
    QObject lcReceiver;
    auto lfConsumed = [&](int anDelivered, int anDropped)
    {
        std::lock_guard<std::mutex> lcGuard(lcLock);
        lnDelivered += anDelivered;
        lnDropped += anDropped;
        lnConsumed += anDelivered + anDropped;
        lcDelivered.notify_all();
        if (lnConsumed >= kFramesPerRun) QCoreApplication::quit();
    };
    QObject::connect(lpBridge, &tcCallbackHandler::ImageCallbackReceived, &lcReceiver,
                     [&](const tcIntCamImage& acImage)
                     {
                         lnCheck += acImage.Pixels.constLast() + acImage.MaxPixel;
                         lfConsumed(1, 0);
                     });
    // A backlog of n goes with the image taken in front of it.
    QObject::connect(lpBridge, &tcCallbackHandler::ImagesDropped, &lcReceiver,
                     [&](int anCount) { lfConsumed(0, anCount + 1); });

    const uint64_t lnBuffersBefore = gnFrameBuffers.load();
    tmBenchClock::duration lnInCallback{};
    long lnFaults = 0;
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    std::thread lcReceive(
        [&]
        {
            const long lnFaultsBefore = ThreadPageFaults();
            for (int f = 0; f < kFramesPerRun; ++f)
            {
                arFrame.Record.ImageNo = f + 1;
                const tmBenchClock::time_point lnEnter = tmBenchClock::now();
                tcCallbackHandler::ImageDataCallback(kBenchHandle, &arFrame.Record);
                lnInCallback += tmBenchClock::now() - lnEnter;
                if (!abLockStep) continue;
                std::unique_lock<std::mutex> lcGuard(lcLock);
                lcDelivered.wait(lcGuard, [&] { return lnConsumed > f; });
            }
            lnFaults = ThreadPageFaults() - lnFaultsBefore;
        });
    QCoreApplication::exec();
    const double lnSeconds = Seconds(tmBenchClock::now() - lnStart);
    lcReceive.join();
    tcCallbackHandler::DestroyInstance();
    if (lnCheck == 0) std::printf("(check %lld)\n", static_cast<long long>(lnCheck));

    tsFigures lsFigures;
    lsFigures.FramesPerSecond = lnDelivered / lnSeconds;
    lsFigures.CallbackMs = 1000.0 * Seconds(lnInCallback) / kFramesPerRun;
    lsFigures.CopiesPerFrame = double(gnFrameBuffers.load() - lnBuffersBefore) / kFramesPerRun;
    lsFigures.FaultsPerFrame = double(lnFaults) / kFramesPerRun;
    lsFigures.Delivered = lnDelivered;
    lsFigures.Dropped = lnDropped;
    return lsFigures;
}

void PrintCopies(const tsFigures& arFigures)
{
    std::printf("  %.0f page faults per frame", arFigures.FaultsPerFrame);
    if (kCountingBuffers)
        std::printf("  %.2f pixel copies per frame", arFigures.CopiesPerFrame);
    else
        std::printf("  pixel copies not counted in a sanitizer build");
}
} // namespace

// The drain's warnings about images that came while it delivered, counted instead of printed.
std::atomic<int> gnDrainWarnings{0};
void CountWarnings(QtMsgType aeType, const QMessageLogContext&, const QString& acText)
{
    if (aeType == QtWarningMsg && acText.contains(QLatin1String("queued while I was here")))
        ++gnDrainWarnings;
    else if (aeType != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(acText));
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(CountWarnings);
    QCoreApplication lcApplication(argc, argv);
    std::printf("image_road: %d x %d 16-bit area frames, %d per run\n", kFrameCols, kFrameRows,
                kFramesPerRun);
    tsLibraryFrame lcFrame;
    tcRatioRounds lcBuildRatio("ratio image record build / vectorised plain copy, time per frame",
                               kRecordBuildTargetRatio);
    for (int lnRound = 1; lnRound <= kBenchRounds; ++lnRound)
    {
        const tsFigures lsPlain = PlainCopy<false>(lcFrame);
        const tsFigures lsVectorised = PlainCopy<true>(lcFrame);
        const tsFigures lsBuild = RecordBuild(lcFrame);
        const tsFigures lsLockStep = ThroughTheBridge(lcFrame, true);
        const tsFigures lsFree = ThroughTheBridge(lcFrame, false);

        std::printf("round %d\nplain copy, one thread:          %7.1f frames/s  %6.2f ms per frame", lnRound,
                    lsPlain.FramesPerSecond, lsPlain.CallbackMs);
        PrintCopies(lsPlain);
        std::printf("\nplain copy, vectorised:          %7.1f frames/s  %6.2f ms per frame",
                    lsVectorised.FramesPerSecond, lsVectorised.CallbackMs);
        PrintCopies(lsVectorised);
        std::printf("\nimage record build, one thread:  %7.1f frames/s  %6.2f ms per frame",
                    lsBuild.FramesPerSecond, lsBuild.CallbackMs);
        PrintCopies(lsBuild);
        std::printf("\nbridge, thread to GUI lock-step: %7.1f frames/s  %6.2f ms in the callback",
                    lsLockStep.FramesPerSecond, lsLockStep.CallbackMs);
        PrintCopies(lsLockStep);
        std::printf("\n  ratio to the plain copy: %.2fx the frame rate, %.2fx the time per frame on the "
                    "receive thread\n",
                    lsLockStep.FramesPerSecond / lsPlain.FramesPerSecond,
                    lsLockStep.CallbackMs / lsPlain.CallbackMs);
        std::printf("bridge, free-running:            %7.1f frames/s delivered, %d delivered, %d dropped, "
                    "%6.2f ms in "
                    "the callback",
                    lsFree.FramesPerSecond, lsFree.Delivered, lsFree.Dropped, lsFree.CallbackMs);
        PrintCopies(lsFree);
        std::printf("\n  the drain found images queued meanwhile %d times\n", gnDrainWarnings.load());
        lcBuildRatio.Add(lsBuild.CallbackMs / lsVectorised.CallbackMs);
    }
    // Last, so scripts can take it: the image record build against the vectorised plain copy.
    PrintRatioLine({&lcBuildRatio});
    return 0;
}
