// recording: 2048 x 2048 16-bit area frames from a library-like receive thread through the
// viewer's callback bridge in RECORD mode, written as pvi and as tif frames, against a plain
// write() of the same bytes (the bridge's own first frame file) to new files in the same folder.
// Prints frames per second and the time the receive thread spends per frame (it holds the camera
// lock meanwhile) for both, and for the bridge in NORMAL mode (the pixel copy every frame takes,
// recorded or not), each round. As the difference of two runs drowns in the noise of a busy
// machine, the frame writers are also timed alone, frame by frame in turn with the plain write of
// the same bytes (the tif writer from the library record's samples, as the bridge writes it). The
// last line holds the median ratios of both to the plain write.
#include "BenchRounds.h"
#include "CallbackHandler.h"
#include "IntCamImage.h"
#include "LibraryFrame.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Frames per run: a pvi frame is 16 MB, so a run writes about 0.6 GB; the files go after each run.
constexpr int kFramesPerRun = 40;
constexpr double kPviTargetRatio = 1.2; // writing alone / plain write
constexpr double kTifTargetRatio = 1.5;
constexpr int kBenchHandle = 1; // no camera is open: the bridge's registrations simply fail

struct tsFigures
{
    double FramesPerSecond = 0;
    double ReceiveMsPerFrame = 0; // mean time the receive thread spends per frame
};

void RemoveFiles(const QString& acFolder)
{
    QDir lcDir(acFolder);
    for (const QString& lrName : lcDir.entryList(QDir::Files))
        lcDir.remove(lrName);
}

// kFramesPerRun frames through the bridge while it records into acFolder/<name>.d, numbered 1 and
// up, called on a receive thread of its own while this thread runs the event loop that drains the
// bridge's queue (dropping what piles up, as it does for a camera). arWritten: the frame files
// the run left.
// With an empty acRecording the bridge stays in NORMAL: what the receive thread spends on a frame
// without writing it.
tsFigures ThroughTheBridge(tsLibraryFrame& arFrame, const QString& acRecording, const QString& acFormat,
                           int& arWritten)
{
    tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
    lpBridge->SetHandle(kBenchHandle);
    if (!acRecording.isEmpty())
    {
        lpBridge->PlaybackControl(PLAYBACK_RECORD, acRecording, acFormat);
        if (lpBridge->Mode() != PLAYBACK_RECORD) std::printf("the bridge did not start recording\n");
    }

    tmBenchClock::duration lnInCallback{};
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    std::thread lcReceive(
        [&]
        {
            for (int f = 1; f <= kFramesPerRun; ++f)
            {
                arFrame.Record.ImageNo = f;
                arFrame.Record.FrameSeqNo = f;
                const tmBenchClock::time_point lnCall = tmBenchClock::now();
                tcCallbackHandler::ImageDataCallback(kBenchHandle, &arFrame.Record);
                lnInCallback += tmBenchClock::now() - lnCall;
            }
            QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                      Qt::QueuedConnection);
        });
    QCoreApplication::exec();
    lcReceive.join();
    const double lnSeconds = Seconds(tmBenchClock::now() - lnStart);
    arWritten = 0;
    if (!acRecording.isEmpty())
    {
        lpBridge->PlaybackControl(PLAYBACK_STOP);
        arWritten = QDir(lpBridge->RecordingDirectory()).entryList(QDir::Files).size();
    }
    QCoreApplication::processEvents();

    tsFigures lsFigures;
    lsFigures.FramesPerSecond = kFramesPerRun / lnSeconds;
    lsFigures.ReceiveMsPerFrame = 1000.0 * Seconds(lnInCallback) / kFramesPerRun;
    return lsFigures;
}

// The baseline: the same bytes written with open(), one write() and close() to a new file per frame.
tsFigures PlainWrite(const QByteArray& acBytes, const QString& acFolder, const QString& acFormat)
{
    const tmBenchClock::time_point lnStart = tmBenchClock::now();
    for (int f = 1; f <= kFramesPerRun; ++f)
    {
        const QByteArray lcPath =
            QFile::encodeName(QStringLiteral("%1/plain%2.%3").arg(acFolder).arg(f).arg(acFormat));
        const int lnFd = ::open(lcPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (lnFd < 0 || ::write(lnFd, acBytes.constData(), size_t(acBytes.size())) != acBytes.size())
            std::printf("plain write of %s failed\n", lcPath.constData());
        if (lnFd >= 0) ::close(lnFd);
    }
    const double lnSeconds = Seconds(tmBenchClock::now() - lnStart);
    tsFigures lsFigures;
    lsFigures.FramesPerSecond = kFramesPerRun / lnSeconds;
    lsFigures.ReceiveMsPerFrame = 1000.0 * lnSeconds / kFramesPerRun;
    return lsFigures;
}
// The frame writer alone against the plain write of the bytes it wrote, frame by frame in turn,
// so both meet the same state of the machine and its disk: the ratio of their total times.
double WriterAgainstPlain(const tsLibraryFrame& arFrame, const QString& acFolder, const QString& acFormat)
{
    tcIntCamImage lcImage;
    lcImage.SetHeader(arFrame.Record);
    lcImage.CopyPixels16(arFrame.Record);
    tmBenchClock::duration lnWriter{};
    tmBenchClock::duration lnPlain{};
    QByteArray lcBytes;
    for (int f = 1; f <= kFramesPerRun; ++f)
    {
        const QString lcPath = QStringLiteral("%1/writer%2.%3").arg(acFolder).arg(f).arg(acFormat);
        const tmBenchClock::time_point lnStart = tmBenchClock::now();
        QString lcError;
        const bool lbWritten = acFormat == QLatin1String("pvi") ? lcImage.WriteBinaryFile(lcPath, lcError)
                                                                : lcImage.WriteTiff(lcPath, arFrame.Record);
        lnWriter += tmBenchClock::now() - lnStart;
        if (!lbWritten) std::printf("the %s writer failed\n", qPrintable(acFormat));
        if (lcBytes.isEmpty())
        {
            QFile lcFirst(lcPath);
            if (lcFirst.open(QIODevice::ReadOnly)) lcBytes = lcFirst.readAll();
        }
        const QByteArray lcPlainPath =
            QFile::encodeName(QStringLiteral("%1/plain%2.%3").arg(acFolder).arg(f).arg(acFormat));
        const tmBenchClock::time_point lnPlainStart = tmBenchClock::now();
        const int lnFd = ::open(lcPlainPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (lnFd < 0 || ::write(lnFd, lcBytes.constData(), size_t(lcBytes.size())) != lcBytes.size())
            std::printf("plain write of %s failed\n", lcPlainPath.constData());
        if (lnFd >= 0) ::close(lnFd);
        lnPlain += tmBenchClock::now() - lnPlainStart;
    }
    RemoveFiles(acFolder);
    return Seconds(lnWriter) / Seconds(lnPlain);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication lcApp(argc, argv);
    QTemporaryDir lcDir;
    tsLibraryFrame lsFrame;
    std::printf("recording: %d x %d frames, %d per run, %d rounds, folder %s\n", kLibraryFrameCols,
                kLibraryFrameRows, kFramesPerRun, kBenchRounds, qPrintable(lcDir.path()));

    struct tsFormat
    {
        QString Name;
        tcRatioRounds Ratio;
        tcRatioRounds Writer;
    };
    tsFormat lcFormats[] = {
        {QStringLiteral("pvi"), tcRatioRounds("pvi writing alone / plain write", kPviTargetRatio),
         tcRatioRounds("pvi writer in turn with plain write", kPviTargetRatio)},
        {QStringLiteral("tif"), tcRatioRounds("tif writing alone / plain write", kTifTargetRatio),
         tcRatioRounds("tif writer in turn with plain write", kTifTargetRatio)},
    };
    const QString lcWriterFolder = lcDir.filePath(QStringLiteral("writer"));
    QDir().mkpath(lcWriterFolder);
    for (int lnRound = 1; lnRound <= kBenchRounds; ++lnRound)
    {
        int lnNone = 0;
        const tsFigures lsNormal = ThroughTheBridge(lsFrame, QString(), QString(), lnNone);
        std::printf(
            "round %d\n  bridge in NORMAL (no writing): %7.1f frames/s, receive thread %7.2f ms per frame\n",
            lnRound, lsNormal.FramesPerSecond, lsNormal.ReceiveMsPerFrame);
        for (tsFormat& lrFormat : lcFormats)
        {
            const QString lcRecording = lcDir.filePath(QStringLiteral("bench_%1.rec").arg(lrFormat.Name));
            int lnWritten = 0;
            const tsFigures lsBridge = ThroughTheBridge(lsFrame, lcRecording, lrFormat.Name, lnWritten);
            const QString lcFrames = tcCallbackHandler::Instance()->RecordingDirectory();
            QFile lcFirst(QStringLiteral("%1/0000000001.%2").arg(lcFrames, lrFormat.Name));
            const QByteArray lcFrameBytes =
                lcFirst.open(QIODevice::ReadOnly) ? lcFirst.readAll() : QByteArray();
            if (lnWritten != kFramesPerRun) std::printf("the bridge wrote %d frames\n", lnWritten);
            RemoveFiles(lcFrames);
            const tsFigures lsPlain = PlainWrite(lcFrameBytes, lcFrames, lrFormat.Name);
            RemoveFiles(lcFrames);
            const double lrAlone =
                (lsBridge.ReceiveMsPerFrame - lsNormal.ReceiveMsPerFrame) / lsPlain.ReceiveMsPerFrame;
            lrFormat.Ratio.Add(lrAlone);
            std::printf("  %s frame file %lld bytes\n", qPrintable(lrFormat.Name),
                        static_cast<long long>(lcFrameBytes.size()));
            std::printf("    bridge in RECORD:  %7.1f frames/s, receive thread %7.2f ms per frame\n",
                        lsBridge.FramesPerSecond, lsBridge.ReceiveMsPerFrame);
            std::printf("    plain write():     %7.1f frames/s, %7.2f ms per frame\n",
                        lsPlain.FramesPerSecond, lsPlain.ReceiveMsPerFrame);
            std::printf("    writing alone (RECORD - NORMAL) / plain write: %.2f\n", lrAlone);
            const double lrWriter = WriterAgainstPlain(lsFrame, lcWriterFolder, lrFormat.Name);
            lrFormat.Writer.Add(lrWriter);
            std::printf("    writer alone, in turn with plain write: %.2f\n", lrWriter);
        }
    }
    tcCallbackHandler::DestroyInstance();
    PrintRatioLine({&lcFormats[0].Ratio, &lcFormats[1].Ratio, &lcFormats[0].Writer, &lcFormats[1].Writer});
    return EXIT_SUCCESS;
}
