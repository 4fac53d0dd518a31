// PlaybackThread.h - the replay of a recording ("Image Playback Thread"): reads the frames of the
// recording's own folder in name order and emits each once, paced by its time stamps. It sleeps on
// a condition variable that stop, pause and play wake, so it ends promptly whenever it is told to
// and its owner can always wait for it.
#pragma once

#include "IntCamImage.h"
#include "PlaybackCmd.h"
#include "RecordingFiles.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>

class tcPlaybackThread : public QThread
{
    Q_OBJECT

public:
    // Reads and checks the recording file and lists its frames; nothing runs until PLAYBACK.
    tcPlaybackThread(const QString& acRecordingFile, QObject* apParent);
    // Stops the replay, wakes it and waits for it to end.
    ~tcPlaybackThread() override;

    // False when the recording file cannot be replayed; StatusMessage then says why.
    bool IsUsable() const { return mbUsable; }
    // "<n> images found in <folder>", "No images found in <folder>" or why the file is unusable.
    QString StatusMessage() const { return mcStatusMessage; }
    int FrameCount() const { return mcFrames.size(); }

public slots:
    // GUI thread. PLAYBACK starts the replay, or resumes a paused one; PAUSED holds it before the
    // next frame until PLAYBACK or stop; NORMAL and stop end it; the rest change nothing.
    void PlaybackControl(tePlaybackCmd aeCmd);

signals:
    void NewImage(const tcIntCamImage& acImage);
    void PlaybackStatus(tePlaybackCmd aeCmd, const QString& acMessage);
    // A frame that could not be read, or an entry named like a frame that is no regular file,
    // skipped, with the path and why.
    void FrameSkipped(const QString& acMessage);

protected:
    void run() override;

private:
    // Sleeps up to anMs unless stopped; also holds here while paused. False once stopped.
    bool WaitMs(int anMs);
    bool WaitWhilePaused();
    void Stop();
    // Called last by run(), also when it returns early.
    void RunEnded();
    bool LoadFrame(int anIndex, tcIntCamImage& arImage, QString& arCause) const;
    void ReportSkipped(const QString& acName, const QString& acCause);

    bool mbUsable = false;
    QString mcStatusMessage;
    QString mcDirectory;
    QStringList mcFrames;
    // Entries named like frames that are no regular file: reported as skipped when the replay starts.
    QList<RecordingFiles::tsFrameEntry> mcNotFrames;

    std::mutex mWakeLock;
    std::condition_variable mWake;
    std::atomic<bool> mbStop{true};
    bool mbPaused = false;  // under mWakeLock
    bool mbRunning = false; // under mWakeLock: started and run() not yet ended
};
