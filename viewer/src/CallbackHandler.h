// CallbackHandler.h - the bridge through which camera data enters the viewer. The camera library
// calls three plain C functions on its own threads (images, heartbeats, error and status
// messages); the bridge copies what they carry, hands it to the GUI thread through queued signals
// and a bounded image queue, writes images while a recording runs, and holds the record and
// playback mode. Image files can be injected as if the camera had sent them.
#pragma once

#include "IntCamImage.h"
#include "MetaTypes.h"
#include "PlaybackCmd.h"
#include "vxtypes.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>

class tcPlaybackThread;

class tcCallbackHandler : public QObject
{
    Q_OBJECT

public:
    // Backlog behind a taken image from which the drain discards the queue.
    static constexpr int kQueueLimit = 2;
    // The drain looks at the queue again this long after each image it handled.
    static constexpr int kRearmMs = 50;
    // Message texts of error records are cut to this many characters.
    static constexpr int kMaxTextChars = TCLOG_TEXT_BYTES - 1;

    // The one instance, created on first use. Call on the GUI thread: the instance lives there.
    static tcCallbackHandler* Instance();
    // Destroys the instance (at process exit); nothing when none exists. GUI thread only.
    static void DestroyInstance();

    // Detaches the library callbacks first, then waits for callbacks still running on library
    // threads, so none of them can reach a destroyed object.
    ~tcCallbackHandler() override;

    // The functions registered with the library. They run on the library's threads and do
    // nothing while no instance exists: images and heartbeats on the camera's receive thread;
    // camera messages (a handle of 0 or more) on the camera's receive thread, the library-wide
    // status messages (handle -1) on the thread that runs a discovery call (the connection dock's
    // discovery thread, or the GUI thread).
    static void ImageDataCallback(int anHandle, tsImageData* apImage);
    static void HeartBeatCallback(int anHandle, tsHeartBeatData* apData);
    static void ErrorCallback(int anHandle, int anCode, int anSubCode, const char* acText);

    // Attaches to a camera (its callbacks registered, its hardware record read) or detaches
    // (-1). Clears the image queue either way. GUI thread.
    void SetHandle(int anHandle);
    int Handle() const { return mnHandle.load(); }
    // "Unattached", "<model>:<serial>" or "CamHdl <handle in 8 hex digits>"; empty before the
    // first SetHandle.
    QString SourceName() const;
    tePlaybackCmd Mode() const { return static_cast<tePlaybackCmd>(mnMode.load()); }
    // The frame directory of the last recording that started; empty before that.
    QString RecordingDirectory() const;

    // The image path, on the library's thread: one copy of the pixel window into an image record,
    // written to the recording while recording, queued for the GUI thread unless a replay runs.
    void HandleImageData(int anHandle, const tsImageData* apImage);
    // Injects an image file (.pvi, .csv, .tif/.TIF/.tiff), delivered like a camera image but
    // outside the queue. GUI thread.
    void LoadImage(const QString& acPath);
    // Writes the recording file (an INI file naming the frame directory and format), creates the
    // frame directory and enters RECORD. On failure reports through PlaybackStatus and returns to
    // NORMAL.
    void StartRecording(const QString& acFile);

signals:
    void ImageCallbackReceived(const tcIntCamImage& acImage);
    void ImagesDropped(int anCount);
    void HeartBeatReceived(tsHeartBeatData* data);
    void ErrorMessageReceived(const tcLogMsg& data);
    // The same record with the source name it was made under (the record has no field for it),
    // for the log window's LogMessage(tcLogMsg,QString). Emitted right after the one above.
    void ErrorMessageReceived(const tcLogMsg& data, const QString& acSource);
    void CameraInfo(const TVXCameraHardware& acHardware);
    void InternalImageCallbackReceived();
    void InternalHeartBeatReceived(tsHeartBeatData* data);
    void InternalErrorMessageReceived(tcLogMsg* data);
    void PlaybackStatus(tePlaybackCmd aeCmd, const QString& acMessage);
    void StatusUpdate(const QString& message);

public slots:
    // Sets the mode: NORMAL, RECORD (with the recording file and frame format "pvi" or "tif"),
    // PLAYBACK (replays the recording file: a thread made once and started; a recording that
    // cannot be replayed is reported and the mode stays NORMAL), PAUSED (only while replaying),
    // stop (ends a replay); rewind and fast forward change nothing. Leaving RECORD reports how many
    // frames could not be written. GUI thread, from the playback control's PlaybackControl.
    void PlaybackControl(tePlaybackCmd aeCmd, const QString& acFilename = QString(),
                         const QString& acSuffix = QStringLiteral("pvi"));
    // The replay thread ended: waits for it, deletes it, back to NORMAL. GUI thread.
    void PlaybackFinished();

    // The GUI thread's side of the three callbacks: queued from the library's threads through the
    // Internal... signals (run at once when a callback came on the GUI thread itself).
    void onInternalImageCallbackReceived();
    void onInternalHeartBeatReceived(tsHeartBeatData* data);
    void onInternalErrorMessageReceived(tcLogMsg* data);

private slots:
    // A replayed frame or a skipped one, queued from the replay thread; a frame that arrives after
    // the replay was stopped is dropped. GUI thread.
    void OnReplayImage(const tcIntCamImage& acImage);
    void OnReplayStatus(const QString& acMessage);

private:
    tcCallbackHandler();

    void SetSourceName(const QString& acName);
    void SetFrameFormat(const QString& acFormat);
    void SetMode(tePlaybackCmd aeMode) { mnMode.store(aeMode); }
    // Records arImage; acRecord is the library record it was built from (a tif takes its samples).
    void WriteFrame(const tcIntCamImage& arImage, const tsImageData& acRecord);
    void ReportWriteFailure(const QString& acPath, const QString& acReason);
    void EndRecording();
    void DeletePlayback();
    void ClearQueue();
    void OnHeartBeat(int anHandle, const tsHeartBeatData* apData);
    void OnError(int anHandle, int anCode, int anSubCode, const char* acText);

    // Read on the library's threads: atomics, or copies taken under mStateLock.
    std::atomic<int> mnHandle{-1};
    std::atomic<int> mnMode{PLAYBACK_NORMAL};
    mutable std::mutex mStateLock; // source name, recording file, directory and frame format
    QString mcSourceName;
    QString mcRecordingFile;
    QString mcRecordingDirectory;
    QString mcFrameFormat;

    // The highest frame number written in this recording (-1 before the first), so a camera
    // reopened mid-recording, whose image numbers restart, never overwrites a frame; and the frames
    // that could not be written. Touched by the receive thread while recording.
    std::atomic<int64_t> mnLastFrameNo{-1};
    std::atomic<int> mnWriteFailures{0};
    // The replay, owned (a child); GUI thread only.
    tcPlaybackThread* mpPlayback = nullptr;

    // The image queue: guarded by mQueueLock with the two counts; never held while signals reach
    // receivers or events are processed.
    std::mutex mQueueLock;
    std::deque<tcIntCamImage> mcQueue;
    int mnPushed = 0;
    int mnPopped = 0;
    std::atomic<bool> mbBusy{false};

    // Heartbeat copies and error records on their way to the GUI thread, owned here until the
    // slot that re-emits them, and deleted by the destructor when that slot never ran.
    std::mutex mPendingLock;
    std::set<tsHeartBeatData*> mcPendingHeartBeats;
    std::set<tcLogMsg*> mcPendingMessages; // each one made with its source name
};
