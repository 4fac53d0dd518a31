// PlaybackThread.cpp - the replay thread: the frame list, pacing, pause and stop.
#include "PlaybackThread.h"

#include "ImageFileRead.h"

#include "PlaybackPacing.h"
#include "RecordingFiles.h"

#include <QFile>

#include <chrono>

tcPlaybackThread::tcPlaybackThread(const QString& acRecordingFile, QObject* apParent) : QThread(apParent)
{
    setObjectName(QStringLiteral("Image Playback Thread"));
    const RecordingFiles::tsRecording lsRecording = RecordingFiles::ReadRecording(acRecordingFile, true);
    if (!lsRecording.Ok)
    {
        mcStatusMessage = lsRecording.Error;
        return;
    }
    mcDirectory = lsRecording.Directory;
    for (const RecordingFiles::tsFrameEntry& lrEntry : RecordingFiles::FrameEntries(mcDirectory, lsRecording.Format))
    {
        if (lrEntry.IsFrame())
            mcFrames << lrEntry.Name;
        else
            mcNotFrames << lrEntry;
    }
    mbUsable = true;
    mcStatusMessage = mcFrames.isEmpty()
                          ? QStringLiteral("No images found in %1").arg(mcDirectory)
                          : QStringLiteral("%1 images found in %2").arg(mcFrames.size()).arg(mcDirectory);
}

tcPlaybackThread::~tcPlaybackThread()
{
    // Qt aborts when a running QThread is destroyed: the replay is woken and waited for. The end
    // of run() is awaited on the condition variable first, so that everything the replay did
    // happens before the members go through a hand-off of our own, whatever QThread::wait rests
    // on inside Qt.
    Stop();
    {
        std::unique_lock<std::mutex> lcLock(mWakeLock);
        mWake.wait(lcLock, [this] { return !mbRunning; });
    }
    wait();
}

void tcPlaybackThread::Stop()
{
    {
        std::lock_guard<std::mutex> lcGuard(mWakeLock);
        mbStop.store(true);
    }
    mWake.notify_all();
}

void tcPlaybackThread::PlaybackControl(tePlaybackCmd aeCmd)
{
    switch (aeCmd)
    {
    case PLAYBACK_NORMAL:
    case PLAYBACK_STOP:
        Stop();
        break;
    case PLAYBACK_PLAY:
    {
        {
            std::lock_guard<std::mutex> lcGuard(mWakeLock);
            mbPaused = false;
        }
        mWake.notify_all();
        if (!isRunning() && !isFinished() && mbUsable)
        {
            mbStop.store(false); // before start, so a stop right after it is not lost
            {
                std::lock_guard<std::mutex> lcGuard(mWakeLock);
                mbRunning = true;
            }
            start(QThread::InheritPriority);
            // A thread that could not be made is neither running nor finished, and run() never
            // comes to say the replay ended.
            if (!isRunning() && !isFinished()) RunEnded();
        }
        break;
    }
    case PLAYBACK_PAUSED:
    {
        std::lock_guard<std::mutex> lcGuard(mWakeLock);
        mbPaused = true;
        break;
    }
    default:
        break; // rewind, fast forward and record do not change a replay
    }
}

bool tcPlaybackThread::WaitWhilePaused()
{
    std::unique_lock<std::mutex> lcLock(mWakeLock);
    mWake.wait(lcLock, [this] { return mbStop.load() || !mbPaused; });
    return !mbStop.load();
}

bool tcPlaybackThread::WaitMs(int anMs)
{
    {
        std::unique_lock<std::mutex> lcLock(mWakeLock);
        if (mWake.wait_for(lcLock, std::chrono::milliseconds(anMs), [this] { return mbStop.load(); }))
            return false;
    }
    return WaitWhilePaused();
}

bool tcPlaybackThread::LoadFrame(int anIndex, tcIntCamImage& arImage, QString& arCause) const
{
    // One bounded read: an entry that turned into no regular file since the listing, or one that
    // grows or never ends, is refused at once and the frame skipped, so neither this thread nor
    // Stop waits on it.
    const QString lcPath = QStringLiteral("%1/%2").arg(mcDirectory, mcFrames.at(anIndex));
    arImage.Clear();
    if (!ReadImageFile(lcPath, arImage, arCause)) return false;
    if (!arImage.Pixels.isEmpty()) return true;
    arCause = QStringLiteral("it holds no pixels");
    return false;
}

void tcPlaybackThread::ReportSkipped(const QString& acName, const QString& acCause)
{
    const QString lcMessage =
        QStringLiteral("Error loading image from file %1/%2, skipped: %3").arg(mcDirectory, acName, acCause);
    qWarning("%s", qPrintable(lcMessage));
    if (!mbStop.load()) emit FrameSkipped(lcMessage);
}

void tcPlaybackThread::RunEnded()
{
    {
        std::lock_guard<std::mutex> lcGuard(mWakeLock);
        mbRunning = false;
    }
    mWake.notify_all();
}

void tcPlaybackThread::run()
{
    // Whichever way the replay ends, the destructor learns it last.
    struct tsRunEnd
    {
        tcPlaybackThread* mpThread;
        ~tsRunEnd() { mpThread->RunEnded(); }
    } lsRunEnd{this};
    for (const RecordingFiles::tsFrameEntry& lrEntry : mcNotFrames)
        ReportSkipped(lrEntry.Name, QStringLiteral("it is %1, not a regular file").arg(lrEntry.NotFrameKind));
    const int lnCount = mcFrames.size();
    bool lbHavePrevious = false;
    QTime lcPrevious;
    for (int lnIndex = 0; lnIndex < lnCount; ++lnIndex)
    {
        if (!WaitWhilePaused()) return;
        tcIntCamImage lcImage;
        QString lcCause;
        if (!LoadFrame(lnIndex, lcImage, lcCause))
        {
            // Never handed on half-read, nor as the frame before.
            ReportSkipped(mcFrames.at(lnIndex), lcCause);
            continue;
        }
        const QTime lcStamp = lcImage.GetTimestamp().time();
        if (lbHavePrevious && !WaitMs(PlaybackDelayMs(lcPrevious, lcStamp))) return;
        lcPrevious = lcStamp;
        lbHavePrevious = true;
        if (mbStop.load()) return;
        emit NewImage(lcImage);
        emit PlaybackStatus(PLAYBACK_PLAY, QStringLiteral("Playback: Image %1 of %2").arg(lnIndex + 1).arg(lnCount));
    }
}
