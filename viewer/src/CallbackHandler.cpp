// CallbackHandler.cpp - the callback bridge: the library's callbacks, the image queue and its
// drain on the GUI thread, attaching to a camera, image injection and the recording hook.
#include "CallbackHandler.h"

#include "ImageFileRead.h"

#include "CheckedConnect.h"
#include "PlaybackThread.h"
#include "RecordingFiles.h"
#include "vxcamlib3.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

#include <cstring>
#include <shared_mutex>
#include <thread>

namespace
{
constexpr int kKindOfCodeMask = 0xFF;
constexpr int kCodeDebug = 0;
constexpr int kCodeEvent = 1;
constexpr int kMsPerSecond = 1000;
constexpr int kHandleHexDigits = 8;
constexpr int kHexBase = 16;
const char* const kNoText = "NULL";
const char* const kFormatPvi = "pvi";
const char* const kFormatTif = "tif";

// An error record on its way to the GUI thread, with the source name it was made under.
struct tsSourcedLogMsg : tcLogMsg
{
    QString Source;
};

// The instance the library's callbacks reach. A library thread holds the lock shared for the
// whole callback, so the destructor, which clears the pointer under the exclusive lock, waits for
// callbacks still running. A callback on the instance's own thread (a discovery run there) takes
// no lock across the call: destruction happens on that thread, so it cannot overlap, and the call
// may nest into slots that destroy the instance.
std::shared_mutex gInstanceLock;
tcCallbackHandler* gpInstance = nullptr;
std::thread::id gnInstanceThread;

template <typename tfCall> void WithInstance(tfCall&& afCall)
{
    std::shared_lock<std::shared_mutex> lcLock(gInstanceLock);
    tcCallbackHandler* lpInstance = gpInstance;
    if (lpInstance == nullptr) return;
    if (std::this_thread::get_id() == gnInstanceThread) lcLock.unlock();
    afCall(*lpInstance);
}

int KindOfCode(int anCode)
{
    switch (anCode & kKindOfCodeMask)
    {
    case kCodeDebug:
        return TCLOG_KIND_DBG;
    case kCodeEvent:
        return TCLOG_KIND_EVT;
    default:
        return TCLOG_KIND_ERR;
    }
}

QString ModelText(const TVXCameraHardware& arHardware)
{
    // The model field need not be terminated.
    return QString::fromLatin1(
        arHardware.ModelNumber,
        static_cast<int>(strnlen(arHardware.ModelNumber, sizeof arHardware.ModelNumber)));
}
} // namespace

tcCallbackHandler* tcCallbackHandler::Instance()
{
    {
        std::shared_lock<std::shared_mutex> lcLock(gInstanceLock);
        if (gpInstance != nullptr) return gpInstance;
    }
    return new tcCallbackHandler(); // publishes itself before it registers any callback
}

void tcCallbackHandler::DestroyInstance()
{
    tcCallbackHandler* lpInstance = nullptr;
    {
        std::shared_lock<std::shared_mutex> lcLock(gInstanceLock);
        lpInstance = gpInstance;
    }
    delete lpInstance;
}

tcCallbackHandler::tcCallbackHandler()
{
    RegisterFrameworkMetaTypes();
    RegisterPlaybackCmdMetaType();
    SetFrameFormat(QString::fromLatin1(kFormatPvi));

    // Emitted on a library thread these are queued to the GUI thread; on the GUI thread they run
    // at once.
    ConnectChecked(this, SIGNAL(InternalImageCallbackReceived()), this,
                   SLOT(onInternalImageCallbackReceived()));
    ConnectChecked(this, SIGNAL(InternalHeartBeatReceived(tsHeartBeatData*)), this,
                   SLOT(onInternalHeartBeatReceived(tsHeartBeatData*)));
    ConnectChecked(this, SIGNAL(InternalErrorMessageReceived(tcLogMsg*)), this,
                   SLOT(onInternalErrorMessageReceived(tcLogMsg*)));

    {
        std::unique_lock<std::shared_mutex> lcLock(gInstanceLock);
        gpInstance = this;
        gnInstanceThread = std::this_thread::get_id();
    }
    // The library-wide status callback: discovery reports its progress through it.
    VXSetErrorCallback(-1, &tcCallbackHandler::ErrorCallback);
}

tcCallbackHandler::~tcCallbackHandler()
{
    DeletePlayback();
    const int lnHandle = mnHandle.exchange(-1);
    if (lnHandle != -1)
    {
        VXSetImageDataCallback(lnHandle, nullptr);
        VXSetHeartBeatCallback(lnHandle, nullptr);
        VXSetErrorCallback(lnHandle, nullptr);
    }
    VXSetErrorCallback(-1, nullptr);
    {
        // Waits for callbacks still running on library threads. A camera attached before the last
        // one still has the callbacks registered; from here on they find no instance.
        std::unique_lock<std::shared_mutex> lcLock(gInstanceLock);
        if (gpInstance == this) gpInstance = nullptr;
    }
    std::lock_guard<std::mutex> lcGuard(mPendingLock);
    for (tsHeartBeatData* lpCopy : mcPendingHeartBeats)
        delete lpCopy;
    for (tcLogMsg* lpRecord : mcPendingMessages)
        delete static_cast<tsSourcedLogMsg*>(lpRecord);
}

void tcCallbackHandler::ImageDataCallback(int anHandle, tsImageData* apImage)
{
    WithInstance([&](tcCallbackHandler& arHandler) { arHandler.HandleImageData(anHandle, apImage); });
}

void tcCallbackHandler::HeartBeatCallback(int anHandle, tsHeartBeatData* apData)
{
    WithInstance([&](tcCallbackHandler& arHandler) { arHandler.OnHeartBeat(anHandle, apData); });
}

void tcCallbackHandler::ErrorCallback(int anHandle, int anCode, int anSubCode, const char* acText)
{
    WithInstance([&](tcCallbackHandler& arHandler)
                 { arHandler.OnError(anHandle, anCode, anSubCode, acText); });
}

QString tcCallbackHandler::SourceName() const
{
    std::lock_guard<std::mutex> lcGuard(mStateLock);
    return mcSourceName;
}

QString tcCallbackHandler::RecordingDirectory() const
{
    std::lock_guard<std::mutex> lcGuard(mStateLock);
    return mcRecordingDirectory;
}

void tcCallbackHandler::SetSourceName(const QString& acName)
{
    std::lock_guard<std::mutex> lcGuard(mStateLock);
    mcSourceName = acName;
}

void tcCallbackHandler::SetFrameFormat(const QString& acFormat)
{
    std::lock_guard<std::mutex> lcGuard(mStateLock);
    mcFrameFormat = acFormat;
}

void tcCallbackHandler::SetHandle(int anHandle)
{
    if (anHandle == -1)
    {
        // The library-wide status callback stays registered. A closed handle answers -3 here.
        const int lnPrevious = mnHandle.exchange(-1);
        if (lnPrevious != -1)
        {
            VXSetImageDataCallback(lnPrevious, nullptr);
            VXSetHeartBeatCallback(lnPrevious, nullptr);
            VXSetErrorCallback(lnPrevious, nullptr);
        }
        SetSourceName(QStringLiteral("Unattached"));
    }
    else
    {
        // A camera attached before is not detached: its images carry another handle now.
        mnHandle.store(anHandle);
        VXSetErrorCallback(anHandle, &tcCallbackHandler::ErrorCallback);
        VXSetImageDataCallback(anHandle, &tcCallbackHandler::ImageDataCallback);
        VXSetHeartBeatCallback(anHandle, &tcCallbackHandler::HeartBeatCallback);
        TVXCameraHardware lsHardware{};
        int lnSize = sizeof lsHardware;
        if (VXGetCameraHardwareInfo(anHandle, &lsHardware, &lnSize) == VXRC_OK)
        {
            SetSourceName(QStringLiteral("%1:%2").arg(ModelText(lsHardware)).arg(lsHardware.SerialNumber));
            emit CameraInfo(lsHardware);
        }
        else
        {
            SetSourceName(QStringLiteral("CamHdl %1")
                              .arg(QString::number(static_cast<uint32_t>(anHandle), kHexBase).toUpper(),
                                   kHandleHexDigits, QLatin1Char('0')));
        }
    }
    ClearQueue();
}

void tcCallbackHandler::ClearQueue()
{
    std::deque<tcIntCamImage> lcDropped; // freed after the lock is released
    std::lock_guard<std::mutex> lcGuard(mQueueLock);
    lcDropped.swap(mcQueue);
    mnPushed = 0;
    mnPopped = 0;
}

void tcCallbackHandler::HandleImageData(int anHandle, const tsImageData* apImage)
{
    if (apImage == nullptr || anHandle != mnHandle.load()) return;
    const int lnMode = mnMode.load();
    if (lnMode != PLAYBACK_NORMAL && lnMode != PLAYBACK_RECORD)
    {
        qDebug("Image received from camera during playback!");
        return;
    }

    // The one pixel copy of the image's road: the library reuses its buffer for the next read.
    tcIntCamImage lcImage;
    lcImage.SetHeader(*apImage);
    // The binned readout is the only one whose pixels are 32 bits wide.
    if (apImage->ImageType == VX_IMAGE_TYPE_BINNED)
        lcImage.CopyPixels32(*apImage);
    else
        lcImage.CopyPixels16(*apImage);

    if (lnMode == PLAYBACK_RECORD) WriteFrame(lcImage, *apImage);

    bool lbSignal = false;
    {
        std::lock_guard<std::mutex> lcGuard(mQueueLock);
        mcQueue.push_back(std::move(lcImage));
        ++mnPushed;
        lbSignal = !mbBusy.load();
    }
    // Emitted after the lock is released, so an image handled on the GUI thread itself, where the
    // connection is direct, does not take the queue lock twice.
    if (lbSignal) emit InternalImageCallbackReceived();
}

void tcCallbackHandler::WriteFrame(const tcIntCamImage& arImage, const tsImageData& acRecord)
{
    QString lcDirectory;
    QString lcFormat;
    {
        std::lock_guard<std::mutex> lcGuard(mStateLock);
        lcDirectory = mcRecordingDirectory;
        lcFormat = mcFrameFormat;
    }
    if (lcDirectory.isEmpty()) return;
    // A frame never replaces one already written: after a camera was reopened its numbers
    // restart, and such a frame takes the next number instead.
    int64_t lnFrameNo = static_cast<uint32_t>(arImage.ImageNo);
    const int64_t lnLast = mnLastFrameNo.load();
    if (lnFrameNo <= lnLast) lnFrameNo = lnLast + 1;
    mnLastFrameNo.store(lnFrameNo);
    const QString lcPath = QStringLiteral("%1/%2").arg(
        lcDirectory, RecordingFiles::FrameFileName(static_cast<uint32_t>(lnFrameNo), lcFormat));
    if (lcFormat == QLatin1String(kFormatPvi))
    {
        // One write of head and pixels, straight from the image record: this runs on the camera's
        // receive thread.
        QString lcReason;
        if (!arImage.WriteBinaryFile(lcPath, lcReason))
        {
            QFile::remove(lcPath); // a half-written frame would replay as a broken image
            ReportWriteFailure(lcPath, lcReason);
        }
    }
    else if (lcFormat == QLatin1String(kFormatTif))
    {
        // The samples straight from the library's record: they are 16 bits wide already.
        if (!arImage.WriteTiff(lcPath, acRecord))
        {
            QFile::remove(lcPath);
            ReportWriteFailure(lcPath, QStringLiteral("the TIFF file could not be written"));
        }
    }
}

void tcCallbackHandler::ReportWriteFailure(const QString& acPath, const QString& acReason)
{
    // The first failure is shown; the count follows when the recording ends.
    if (mnWriteFailures.fetch_add(1) != 0) return;
    const QString lcMessage = QStringLiteral("Error writing recorded frame %1: %2").arg(acPath, acReason);
    qWarning("%s", qPrintable(lcMessage));
    emit StatusUpdate(lcMessage);
}

void tcCallbackHandler::EndRecording()
{
    if (Mode() != PLAYBACK_RECORD) return;
    SetMode(PLAYBACK_NORMAL);
    const int lnFailures = mnWriteFailures.exchange(0);
    if (lnFailures == 0) return;
    const QString lcMessage = QStringLiteral("Recording stopped: %1 frames could not be written").arg(lnFailures);
    qWarning("%s", qPrintable(lcMessage));
    emit StatusUpdate(lcMessage);
}

void tcCallbackHandler::onInternalImageCallbackReceived()
{
    if (mbBusy.load())
    {
        QTimer::singleShot(kRearmMs, this, &tcCallbackHandler::onInternalImageCallbackReceived);
        return;
    }

    std::unique_lock<std::mutex> lcLock(mQueueLock);
    if (mcQueue.empty()) return; // polling stops until the next image signal
    const int lnMode = mnMode.load();
    if (lnMode != PLAYBACK_NORMAL && lnMode != PLAYBACK_RECORD)
    {
        // Camera images queued before a replay started are not shown amid its frames.
        std::deque<tcIntCamImage> lcDropped;
        mnPopped += static_cast<int>(mcQueue.size());
        lcDropped.swap(mcQueue);
        lcLock.unlock();
        return;
    }
    mbBusy.store(true);
    const int lnPushedAtTake = mnPushed;
    tcIntCamImage lcImage = std::move(mcQueue.front());
    mcQueue.pop_front();
    ++mnPopped;
    const int lnWaiting = static_cast<int>(mcQueue.size());

    QPointer<tcCallbackHandler> lpAlive(this); // a receiver may destroy the bridge
    if (lnWaiting < kQueueLimit)
    {
        lcLock.unlock();
        emit ImageCallbackReceived(lcImage);
    }
    else
    {
        // The whole backlog goes, the image just taken with it; the count is the backlog's.
        std::deque<tcIntCamImage> lcDropped;
        lcDropped.swap(mcQueue);
        const int lnPushed = mnPushed;
        const int lnPopped = mnPopped;
        lcLock.unlock();
        lcDropped.clear();
        emit StatusUpdate(
            QStringLiteral("WARNING! Image queue backup... dropped %3 images. pushed = %1, popped = %2")
                .arg(lnPushed)
                .arg(lnPopped)
                .arg(lnWaiting));
        if (!lpAlive) return;
        emit ImagesDropped(lnWaiting);
    }
    if (!lpAlive) return;

    // Drains started by these events find the busy flag set and only re-arm.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (!lpAlive) return;

    mbBusy.store(false);
    int lnGrown = 0;
    {
        std::lock_guard<std::mutex> lcGuard(mQueueLock);
        lnGrown = mnPushed - lnPushedAtTake;
    }
    if (lnGrown > 0)
        qWarning("tcCallbackHandler::onInternalImageCallbackReceived: %d images queued while I was here!",
                 lnGrown);
    QTimer::singleShot(kRearmMs, this, &tcCallbackHandler::onInternalImageCallbackReceived);
}

void tcCallbackHandler::OnHeartBeat(int anHandle, const tsHeartBeatData* apData)
{
    if (apData == nullptr || anHandle != mnHandle.load()) return;
    tsHeartBeatData* lpCopy = new tsHeartBeatData(*apData);
    {
        std::lock_guard<std::mutex> lcGuard(mPendingLock);
        mcPendingHeartBeats.insert(lpCopy);
    }
    emit InternalHeartBeatReceived(lpCopy);
}

void tcCallbackHandler::onInternalHeartBeatReceived(tsHeartBeatData* data)
{
    {
        std::lock_guard<std::mutex> lcGuard(mPendingLock);
        if (mcPendingHeartBeats.erase(data) == 0) return; // not a copy of ours
    }
    emit HeartBeatReceived(data);
    delete data;
}

void tcCallbackHandler::OnError(int anHandle, int anCode, int anSubCode, const char* acText)
{
    if (anHandle != -1 && anHandle != mnHandle.load()) return;
    tsSourcedLogMsg* lpRecord = new tsSourcedLogMsg{};
    lpRecord->Kind = KindOfCode(anCode);
    const qint64 lnNowMs = QDateTime::currentMSecsSinceEpoch();
    lpRecord->Time = lnNowMs / kMsPerSecond;
    lpRecord->Millis = static_cast<int32_t>(lnNowMs % kMsPerSecond);
    lpRecord->Level = 0;
    lpRecord->Code = static_cast<uint8_t>(anSubCode);
    const char* lcText = acText != nullptr ? acText : kNoText;
    memcpy(lpRecord->Text, lcText, strnlen(lcText, kMaxTextChars)); // the rest stays NUL
    lpRecord->Source = SourceName();
    {
        std::lock_guard<std::mutex> lcGuard(mPendingLock);
        mcPendingMessages.insert(lpRecord);
    }
    emit InternalErrorMessageReceived(lpRecord);
}

void tcCallbackHandler::onInternalErrorMessageReceived(tcLogMsg* data)
{
    {
        std::lock_guard<std::mutex> lcGuard(mPendingLock);
        if (mcPendingMessages.erase(data) == 0) return; // not a record of ours
    }
    tsSourcedLogMsg* lpRecord = static_cast<tsSourcedLogMsg*>(data);
    emit ErrorMessageReceived(*lpRecord);
    emit ErrorMessageReceived(*lpRecord, lpRecord->Source);
    delete lpRecord;
}

void tcCallbackHandler::LoadImage(const QString& acPath)
{
    // One bounded read: a FIFO, a device or an endless file is refused at once, with its reason.
    tcIntCamImage lcImage;
    lcImage.Clear();
    QString lcCause;
    // The endings the inject path has always taken, compared as written.
    const bool lbKnownEnding = acPath.endsWith(QLatin1String("pvi")) || acPath.endsWith(QLatin1String("csv")) ||
                               acPath.endsWith(QLatin1String("tif")) || acPath.endsWith(QLatin1String("TIF")) ||
                               acPath.endsWith(QLatin1String("tiff"));
    if (!lbKnownEnding) lcCause = QStringLiteral("its name ends in none of pvi, csv, tif, TIF or tiff");
    if (lbKnownEnding && ReadImageFile(acPath, lcImage, lcCause) && !lcImage.Pixels.isEmpty())
    {
        emit StatusUpdate(QStringLiteral("loaded image from file %1").arg(acPath));
        emit ImageCallbackReceived(lcImage);
    }
    else
    {
        if (lcCause.isEmpty()) lcCause = QStringLiteral("the image holds no pixels");
        emit StatusUpdate(QStringLiteral("Error loading image from file %1:%2").arg(acPath, lcCause));
    }
}

void tcCallbackHandler::PlaybackControl(tePlaybackCmd aeCmd, const QString& acFilename,
                                        const QString& acSuffix)
{
    QString lcMessage = QStringLiteral("Filename = %1").arg(acFilename);
    switch (aeCmd)
    {
    case PLAYBACK_NORMAL:
        EndRecording(); // a running replay is left alone
        SetMode(PLAYBACK_NORMAL);
        break;
    case PLAYBACK_RECORD:
        if (mpPlayback != nullptr) break; // a replay holds the camera's images back
        SetFrameFormat(acSuffix);
        StartRecording(acFilename);
        break;
    case PLAYBACK_PLAY:
        if (Mode() == PLAYBACK_RECORD) break;
        if (mpPlayback == nullptr)
        {
            auto* lpPlayback = new tcPlaybackThread(acFilename, this);
            lcMessage = lpPlayback->StatusMessage();
            if (!lpPlayback->IsUsable())
            {
                delete lpPlayback;
                qWarning("%s", qPrintable(lcMessage));
                emit StatusUpdate(lcMessage);
                SetMode(PLAYBACK_NORMAL);
                break;
            }
            mpPlayback = lpPlayback;
            ConnectChecked(mpPlayback, SIGNAL(NewImage(tcIntCamImage)), this, SLOT(OnReplayImage(tcIntCamImage)));
            ConnectChecked(mpPlayback, SIGNAL(FrameSkipped(QString)), this, SLOT(OnReplayStatus(QString)));
            ConnectChecked(mpPlayback, SIGNAL(finished()), this, SLOT(PlaybackFinished()));
            emit StatusUpdate(lcMessage);
        }
        SetMode(PLAYBACK_PLAY); // before the start: the first frame finds the mode set
        mpPlayback->PlaybackControl(PLAYBACK_PLAY);
        break;
    case PLAYBACK_PAUSED:
        if (mpPlayback != nullptr)
        {
            mpPlayback->PlaybackControl(PLAYBACK_PAUSED);
            SetMode(PLAYBACK_PAUSED);
        }
        break;
    case PLAYBACK_REWIND:
    case PLAYBACK_FORWARD:
        break;
    case PLAYBACK_STOP:
    default:
        EndRecording();
        DeletePlayback();
        SetMode(PLAYBACK_NORMAL);
        break;
    }
    emit PlaybackStatus(Mode(), lcMessage);
}

void tcCallbackHandler::DeletePlayback()
{
    tcPlaybackThread* lpPlayback = mpPlayback;
    mpPlayback = nullptr;
    delete lpPlayback; // stops, wakes and waits for the replay
}

void tcCallbackHandler::OnReplayImage(const tcIntCamImage& acImage)
{
    if (mpPlayback == nullptr || sender() != mpPlayback) return; // queued before a stop
    emit ImageCallbackReceived(acImage);
}

void tcCallbackHandler::OnReplayStatus(const QString& acMessage)
{
    emit StatusUpdate(acMessage);
}

void tcCallbackHandler::StartRecording(const QString& acFile)
{
    const QString lcDirectory = RecordingFiles::FrameDirectory(acFile);
    QString lcFormat;
    {
        std::lock_guard<std::mutex> lcGuard(mStateLock);
        lcFormat = mcFrameFormat;
    }
    const QString lcError = RecordingFiles::WriteRecording(acFile, lcFormat);
    QString lcMessage;
    if (!lcError.isEmpty())
        lcMessage = QStringLiteral("Error creating file %1: %2").arg(acFile, lcError);
    else if (!QDir().mkpath(lcDirectory))
        lcMessage = QStringLiteral("Error creating the recording folder %1").arg(lcDirectory);
    if (!lcMessage.isEmpty())
    {
        SetMode(PLAYBACK_NORMAL);
        qWarning("%s", qPrintable(lcMessage));
        emit StatusUpdate(lcMessage);
        emit PlaybackStatus(PLAYBACK_NORMAL, lcMessage);
        return;
    }
    {
        std::lock_guard<std::mutex> lcGuard(mStateLock);
        mcRecordingFile = acFile;
        mcRecordingDirectory = lcDirectory;
    }
    mnLastFrameNo.store(RecordingFiles::HighestFrameNumber(lcDirectory, lcFormat));
    mnWriteFailures.store(0);
    // Last: the library's thread writes frames only once the directory is known.
    SetMode(PLAYBACK_RECORD);
}

void tcCallbackHandler::PlaybackFinished()
{
    // Only the current replay's end counts; one stopped before has been deleted already.
    if (sender() != nullptr && sender() != mpPlayback) return;
    DeletePlayback();
    SetMode(PLAYBACK_NORMAL);
    emit PlaybackStatus(PLAYBACK_NORMAL, QStringLiteral("Filename = %1").arg(QString()));
}
