// CallbackHandlerPlayback.cpp - the callback bridge's record and playback mode: the playback
// control's commands, the replay thread it owns, and the replayed frames it relays.
#include "CallbackHandler.h"

#include "CheckedConnect.h"
#include "DialogPrompt.h"
#include "PlaybackThread.h"

#include <QCoreApplication>

void tcCallbackHandler::PlaybackControl(tePlaybackCmd aeCmd, const QString& acFilename,
                                        const QString& acSuffix)
{
    QString lcMessage = QStringLiteral("Filename = %1").arg(acFilename);
    QString lcRefusal; // a replay that cannot start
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
                lcRefusal = lcMessage;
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
    // The operator pressed Play: the refusal is theirs to see, not only the log's; shown once the
    // panel is back in NORMAL.
    if (!lcRefusal.isEmpty())
        tcDialogPrompt::Current().Warning(nullptr, QCoreApplication::applicationName(), lcRefusal);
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

void tcCallbackHandler::PlaybackFinished()
{
    // Only the current replay's end counts; one stopped before has been deleted already.
    if (sender() != nullptr && sender() != mpPlayback) return;
    DeletePlayback();
    SetMode(PLAYBACK_NORMAL);
    emit PlaybackStatus(PLAYBACK_NORMAL, QStringLiteral("Filename = %1").arg(QString()));
}
