// PlaybackControl.h - the record and playback panel, a tool window of the main window: the
// recording file (chosen or new), its frame count, the transport buttons and the frame counter.
// It sends commands to the callback bridge and follows the mode the bridge reports.
#pragma once

#include "IntCamImage.h"
#include "PlaybackCmd.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLCDNumber;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class tcPlaybackControl : public QWidget
{
    Q_OBJECT

public:
    tcPlaybackControl(QWidget* apParent, Qt::WindowFlags aeFlags);

    // The mode last reported by the bridge.
    tePlaybackCmd Mode() const { return meMode; }
    QString RecordingFile() const { return mcRecordingFile; }
    // Where file dialogs start when no recording file is set: <application data>/recordings.
    static QString DefaultFolder();

signals:
    // A command for the callback bridge.
    void PlaybackControl(tePlaybackCmd aeCmd, const QString& acFilename = QString(),
                         const QString& ext = QStringLiteral("pvi"));

public slots:
    // GUI thread, from the main window's ImageCallbackReceived: counts frames while recording or
    // replaying.
    void NewImage(const tcIntCamImage& acImage);
    // GUI thread, from the bridge: shows the mode and enables the controls for it.
    void PlaybackStatus(tePlaybackCmd aeCmd, const QString& acMessage);
    void done(int anResult);

    // The buttons, connected by name; GUI thread.
    void on_rewindButton_clicked();
    void on_playButton_clicked();
    void on_forwardButton_clicked();
    void on_stopButton_clicked();
    void on_recordButton_clicked();
    void on_mpChooseFile_clicked();
    void on_mpNewFile_clicked();

private:
    void BuildForm();
    void SendCommand(tePlaybackCmd aeCmd);
    // Counts the recording's frames; a recording that exists but cannot be used is warned about
    // and, when it is the recording file, holds play back (recording over it stays possible).
    void ShowFileInfo(const QString& acFile);
    // Leaves the play button unchecked (showing its play picture) although the knobs are exclusive.
    void UncheckPlay();
    void UpdateButtons();
    void SetRecordingFile(const QString& acFile);
    QString StartFolder() const;
    // "tif" or "pvi", as the file type box says.
    QString ChosenFormat() const;
    // Asks before recording over an existing file and removes its frames; false when the operator
    // said no or aborted the removal.
    bool ClearExistingRecording();

    QLabel* mpMode = nullptr;
    QGroupBox* mpFileGroup = nullptr;
    QLineEdit* mpFilename = nullptr;
    QPushButton* mpChooseFile = nullptr;
    QPushButton* mpNewFile = nullptr;
    QComboBox* mpFileType = nullptr;
    QLCDNumber* mpFrameNumber = nullptr;
    QLCDNumber* mpFrames = nullptr;
    QGroupBox* mpPlaybackGroup = nullptr;
    QToolButton* mpRewind = nullptr;
    QToolButton* mpPlay = nullptr;
    QToolButton* mpForward = nullptr;
    QToolButton* mpStop = nullptr;
    QToolButton* mpRecord = nullptr;

    tePlaybackCmd meLastCommand = PLAYBACK_NORMAL;
    tePlaybackCmd meMode = PLAYBACK_NORMAL;
    QString mcRecordingFile;
    // Why the recording file cannot be replayed, as the operator was told; empty when it can be
    // or does not exist yet.
    QString mcRefusal;
    int mnReplayed = 0;
};
