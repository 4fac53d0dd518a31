// CallbackHandlerRecording.cpp - the callback bridge's recording: starting one (its file and frame
// folder), writing each frame on the camera's receive thread, and reporting frames that could not
// be written.
#include "CallbackHandler.h"

#include "CallbackHandlerShared.h"
#include "RecordingFiles.h"
#include "SaveFailure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    QString lcTarget;
    QString lcReason;
    if (!lcError.isEmpty())
    {
        lcMessage = QStringLiteral("Error creating file %1: %2").arg(acFile, lcError);
        lcTarget = acFile;
        lcReason = lcError;
    }
    else if (!QDir().mkpath(lcDirectory))
    {
        lcMessage = QStringLiteral("Error creating the recording folder %1").arg(lcDirectory);
        lcTarget = lcDirectory;
        lcReason = QFileInfo::exists(lcDirectory)
                       ? tr("The recording folder %1 cannot be made: something else of that name is there")
                             .arg(lcDirectory)
                       : tr("The recording folder %1 cannot be made").arg(lcDirectory);
    }
    if (!lcMessage.isEmpty())
    {
        SetMode(PLAYBACK_NORMAL);
        qWarning("%s", qPrintable(lcMessage));
        emit StatusUpdate(lcMessage);
        emit PlaybackStatus(PLAYBACK_NORMAL, lcMessage);
        // The operator pressed Record: the refusal is theirs to see, not only the log's.
        WarnSaveFailed(nullptr, QCoreApplication::applicationName(), lcTarget, lcReason);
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
    if (lcFormat == QLatin1String(CallbackHandlerShared::kFormatPvi))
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
    else if (lcFormat == QLatin1String(CallbackHandlerShared::kFormatTif))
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
