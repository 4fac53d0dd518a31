// PlaybackControl.cpp - the record and playback panel: its form, the file choice and information,
// the overwrite question with the removal of the old frames, the buttons and the counters.
#include "PlaybackControl.h"

#include "BusyCursor.h"
#include "DialogPrompt.h"
#include "FileReplace.h"
#include "FormSizing.h"
#include "PlaybackEnabling.h"
#include "RecordingFiles.h"
#include "SaveFailure.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace
{
constexpr int kCounterMaxWidthPx = 80;
constexpr int kCounterMaxHeightPx = 23;
constexpr int kKnobIconPx = 24;
constexpr int kFileTypeTiff = 0; // the combo box's items: TIFF, then PVI
constexpr int kFileTypePvi = 1;
const char* const kRecordingFilter = "record Files (*.rec)";
QLCDNumber* MakeCounter(QWidget* apParent, const char* acName)
{
    auto* lpCounter = new QLCDNumber(apParent);
    lpCounter->setObjectName(QLatin1String(acName));
    lpCounter->setMaximumSize(kCounterMaxWidthPx, kCounterMaxHeightPx);
    lpCounter->setSegmentStyle(QLCDNumber::Flat);
    return lpCounter;
}

QToolButton* MakeKnob(QWidget* apParent, const char* acName, const QString& acTip, const QIcon& acIcon)
{
    auto* lpKnob = new QToolButton(apParent);
    lpKnob->setObjectName(QLatin1String(acName));
    lpKnob->setToolTip(acTip);
    lpKnob->setIcon(acIcon);
    lpKnob->setIconSize(QSize(kKnobIconPx, kKnobIconPx));
    lpKnob->setCheckable(true);
    lpKnob->setAutoExclusive(true);
    return lpKnob;
}

// An icon with one picture when off and another when on (checked).
QIcon OnOffIcon(const char* acOff, const char* acOn)
{
    QIcon lcIcon;
    lcIcon.addFile(QLatin1String(acOff), QSize(), QIcon::Normal, QIcon::Off);
    lcIcon.addFile(QLatin1String(acOn), QSize(), QIcon::Normal, QIcon::On);
    return lcIcon;
}
} // namespace

tcPlaybackControl::tcPlaybackControl(QWidget* apParent, Qt::WindowFlags aeFlags) : QWidget(apParent, aeFlags)
{
    setObjectName(QStringLiteral("PlaybackControl"));
    setWindowTitle(tr("Record / Playback"));
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    UpdateButtons();
    KeepTitleVisible(*this);
}

void tcPlaybackControl::BuildForm()
{
    mpMode = new QLabel(PlaybackCmdName(PLAYBACK_NORMAL), this);
    mpMode->setObjectName(QStringLiteral("mpMode"));
    mpMode->setAlignment(Qt::AlignCenter);

    mpFileGroup = new QGroupBox(tr("File Info"), this);
    mpFileGroup->setObjectName(QStringLiteral("groupBox"));
    mpFilename = new QLineEdit(mpFileGroup);
    mpFilename->setObjectName(QStringLiteral("mpFilename"));
    mpFilename->setReadOnly(true);
    mpChooseFile = new QPushButton(QStringLiteral("..."), mpFileGroup);
    mpChooseFile->setObjectName(QStringLiteral("mpChooseFile"));
    mpNewFile = new QPushButton(tr("New..."), mpFileGroup);
    mpNewFile->setObjectName(QStringLiteral("mpNewFile"));
    mpFileType = new QComboBox(mpFileGroup);
    mpFileType->setObjectName(QStringLiteral("mpFileType"));
    mpFileType->addItems({QStringLiteral("TIFF"), QStringLiteral("PVI")});
    mpFileType->setCurrentIndex(kFileTypePvi);
    auto* lpImageLabel = new QLabel(tr("Image"), mpFileGroup);
    lpImageLabel->setObjectName(QStringLiteral("label"));
    mpFrameNumber = MakeCounter(mpFileGroup, "mpFrameNumber");
    auto* lpOfLabel = new QLabel(tr("of"), mpFileGroup);
    lpOfLabel->setObjectName(QStringLiteral("label_2"));
    mpFrames = MakeCounter(mpFileGroup, "mpFrames");

    auto* lpFileLayout = new QGridLayout(mpFileGroup);
    auto* lpNameRow = new QHBoxLayout;
    lpNameRow->addWidget(mpFilename);
    lpNameRow->addWidget(mpChooseFile);
    lpNameRow->addWidget(mpNewFile);
    lpFileLayout->addLayout(lpNameRow, 0, 0, 1, 5);
    lpFileLayout->addWidget(mpFileType, 1, 0);
    lpFileLayout->addWidget(lpImageLabel, 1, 1);
    lpFileLayout->addWidget(mpFrameNumber, 1, 2);
    lpFileLayout->addWidget(lpOfLabel, 1, 3);
    lpFileLayout->addWidget(mpFrames, 1, 4);

    mpPlaybackGroup = new QGroupBox(tr("Playback Controls"), this);
    mpPlaybackGroup->setObjectName(QStringLiteral("mpPlaybackGroup"));
    mpPlaybackGroup->setCheckable(false);
    mpRewind = MakeKnob(mpPlaybackGroup, "rewindButton", tr("Rewind"), QIcon(QStringLiteral(":/knobs/FastRewind.png")));
    mpPlay = MakeKnob(mpPlaybackGroup, "playButton", tr("Play/Pause"),
                      OnOffIcon(":/knobs/PlayGreen.png", ":/knobs/Pause.png"));
    mpForward = MakeKnob(mpPlaybackGroup, "forwardButton", tr("Fast Forward"),
                         QIcon(QStringLiteral(":/knobs/FastForward.png")));
    mpStop = MakeKnob(mpPlaybackGroup, "stopButton", tr("Stop"), QIcon(QStringLiteral(":/knobs/Stop.png")));
    mpStop->setChecked(true);
    mpRecord = MakeKnob(mpPlaybackGroup, "recordButton", tr("Record"),
                        OnOffIcon(":/knobs/RecordOff.png", ":/knobs/RecordOn.png"));
    auto* lpKnobRow = new QHBoxLayout(mpPlaybackGroup);
    lpKnobRow->addWidget(mpRewind);
    lpKnobRow->addWidget(mpPlay);
    lpKnobRow->addWidget(mpForward);
    lpKnobRow->addWidget(mpStop);
    lpKnobRow->addStretch();
    lpKnobRow->addWidget(mpRecord);

    auto* lpLayout = new QVBoxLayout(this);
    lpLayout->addWidget(mpMode);
    lpLayout->addWidget(mpFileGroup);
    lpLayout->addWidget(mpPlaybackGroup);
}

QString tcPlaybackControl::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recordings");
}

QString tcPlaybackControl::StartFolder() const
{
    if (!mcRecordingFile.isEmpty()) return mcRecordingFile;
    const QString lcFolder = DefaultFolder();
    QDir().mkpath(lcFolder);
    return lcFolder;
}

void tcPlaybackControl::SetRecordingFile(const QString& acFile)
{
    mcRecordingFile = acFile;
    mcRefusal.clear();
    mpFilename->setText(acFile);
}

void tcPlaybackControl::SendCommand(tePlaybackCmd aeCmd)
{
    if (aeCmd < PLAYBACK_NORMAL || aeCmd > PLAYBACK_STOP) return;
    meLastCommand = aeCmd;
    if (aeCmd == PLAYBACK_RECORD || aeCmd == PLAYBACK_PLAY)
    {
        // Play on a paused replay resumes it, and its count goes on from the frame shown; any
        // other start counts from the beginning.
        const bool lbResume = aeCmd == PLAYBACK_PLAY && meMode == PLAYBACK_PAUSED;
        if (!lbResume)
        {
            mpFrameNumber->display(0);
            mnReplayed = 0;
        }
        emit PlaybackControl(aeCmd, mcRecordingFile, ChosenFormat());
        return;
    }
    emit PlaybackControl(aeCmd, QString(), QStringLiteral("pvi"));
}

QString tcPlaybackControl::ChosenFormat() const
{
    return mpFileType->currentIndex() == kFileTypeTiff ? QStringLiteral("tif") : QStringLiteral("pvi");
}

void tcPlaybackControl::ShowFileInfo(const QString& acFile)
{
    // Only the recording's own folder is counted; an unusable file shows 0 frames.
    int lnFrames = 0;
    if (!acFile.isEmpty())
    {
        QString lcRefusal;
        {
            // A long recording's frame folder takes a while to list.
            const tcBusyCursor lcBusy;
            const RecordingFiles::tsRecording lsRecording = RecordingFiles::ReadRecording(acFile, true);
            if (lsRecording.Ok)
                lnFrames = RecordingFiles::FrameFiles(lsRecording.Directory, lsRecording.Format).size();
            else if (!lsRecording.Missing)
                lcRefusal = lsRecording.Error; // a missing file is a recording yet to be made
        }
        if (acFile == mcRecordingFile) mcRefusal = lcRefusal;
        if (!lcRefusal.isEmpty())
            tcDialogPrompt::Current().Warning(this, QCoreApplication::applicationName(), lcRefusal);
    }
    mpFrames->display(lnFrames);
    mpFrameNumber->display(0);
}

void tcPlaybackControl::UpdateButtons()
{
    const tsPlaybackEnabling lsEnabling = PlaybackEnabling(meMode, !mcRecordingFile.isEmpty());
    mpRewind->setEnabled(lsEnabling.Wind);
    mpForward->setEnabled(lsEnabling.Wind);
    // A refused recording is not offered for replay; a running one was read already.
    mpPlay->setEnabled(lsEnabling.Play && (meMode != PLAYBACK_NORMAL || mcRefusal.isEmpty()));
    mpStop->setEnabled(lsEnabling.Stop);
    mpRecord->setEnabled(lsEnabling.Record);
    mpChooseFile->setEnabled(lsEnabling.ChooseFile);
    mpNewFile->setEnabled(lsEnabling.ChooseFile);
    if (meMode == PLAYBACK_RECORD) mpFrames->display(QString()); // the count grows while recording
}

void tcPlaybackControl::NewImage(const tcIntCamImage& acImage)
{
    if (meMode == PLAYBACK_RECORD)
        mpFrameNumber->display(static_cast<int>(acImage.FrameSeqNo));
    else if (meMode >= PLAYBACK_PLAY && meMode <= PLAYBACK_FORWARD)
        mpFrameNumber->display(++mnReplayed);
}

void tcPlaybackControl::PlaybackStatus(tePlaybackCmd aeCmd, const QString&)
{
    const tePlaybackCmd lePrevious = meMode;
    meMode = aeCmd;
    mpMode->setText(PlaybackCmdName(aeCmd));
    if (aeCmd == PLAYBACK_NORMAL) mpStop->setChecked(true);
    // The play button shows what a click does next: pause while a replay runs, play otherwise.
    if (aeCmd == PLAYBACK_PLAY) mpPlay->setChecked(true);
    if (aeCmd == PLAYBACK_PAUSED) UncheckPlay();
    UpdateButtons();
    // After a recording the file holds new frames.
    if (aeCmd == PLAYBACK_NORMAL && lePrevious != PLAYBACK_NORMAL) ShowFileInfo(mcRecordingFile);
}

void tcPlaybackControl::done(int) {}

void tcPlaybackControl::on_mpNewFile_clicked()
{
    // The record button asks before an existing recording is overwritten; the dialog does not.
    // A name typed without an extension gets ".rec" from the filter, as every save dialog's does.
    const QString lcFile = tcDialogPrompt::Current().NewFileName(
        this, tr("Select Recording file"), StartFolder(), QString::fromLatin1(kRecordingFilter));
    if (!lcFile.isEmpty()) SetRecordingFile(lcFile);
    ShowFileInfo(lcFile);
    meLastCommand = PLAYBACK_NORMAL;
    emit PlaybackControl(PLAYBACK_NORMAL, QString(), QStringLiteral("pvi"));
    UpdateButtons();
}

void tcPlaybackControl::on_mpChooseFile_clicked()
{
    const QString lcFile = tcDialogPrompt::Current().OpenFileName(
        this, tr("Select Recording file"), StartFolder(), QString::fromLatin1(kRecordingFilter));
    if (!lcFile.isEmpty()) SetRecordingFile(lcFile);
    ShowFileInfo(lcFile);
    UpdateButtons();
}

bool tcPlaybackControl::ClearExistingRecording()
{
    if (!QFileInfo::exists(mcRecordingFile)) return true;
    // A FIFO, a device or a folder is never replaced by a recording file: refused before asking.
    const QString lcNotRegular = NonRegularTargetRefusal(mcRecordingFile);
    if (!lcNotRegular.isEmpty())
    {
        WarnSaveFailed(this, QCoreApplication::applicationName(), mcRecordingFile, lcNotRegular);
        return false;
    }
    if (!tcDialogPrompt::Current().Question(
            this, QCoreApplication::applicationName(),
            tr("Record File\n%1\nexists... overwrite it?").arg(mcRecordingFile)))
        return false;

    // Only this recording's frames, in its own folder, of the format it names.
    const RecordingFiles::tsRecording lsRecording = RecordingFiles::ReadRecording(mcRecordingFile, false);
    // Told once: a refusal shown when the file was chosen is not repeated.
    if (!lsRecording.Ok && lsRecording.Error != mcRefusal)
        tcDialogPrompt::Current().Warning(this, QCoreApplication::applicationName(), lsRecording.Error);
    // The frames of the format the file names and of the one about to be recorded: a file that
    // cannot be read would otherwise leave its old frames to mix into the new recording.
    QStringList lcFormats;
    if (RecordingFiles::IsRecordFormat(lsRecording.Format)) lcFormats << lsRecording.Format;
    if (!lcFormats.contains(ChosenFormat())) lcFormats << ChosenFormat();
    int lnCount = 0;
    for (const QString& lrFormat : lcFormats)
        lnCount += RecordingFiles::RemovableFrames(lsRecording.Directory, lrFormat).size();
    std::unique_ptr<tcPromptProgress> lpProgress = tcDialogPrompt::Current().Progress(
        this, tr("Removing Recorded image files..."), tr("Abort"), 0, lnCount);
    bool lbAborted = false;
    int lnDone = 0;
    for (const QString& lrFormat : lcFormats)
    {
        if (lbAborted) break;
        const int lnOfFormat = RecordingFiles::RemovableFrames(lsRecording.Directory, lrFormat).size();
        RecordingFiles::RemoveFrames(lsRecording.Directory, lrFormat,
                                     [&](int anIndex, int)
                                     {
                                         lpProgress->SetValue(lnDone + anIndex);
                                         lbAborted = lpProgress->WasCancelled();
                                         return !lbAborted;
                                     });
        lnDone += lnOfFormat;
    }
    if (!lbAborted) lpProgress->SetValue(lnCount);
    // Recording after an abort would mix the old frames into the new recording.
    return !lbAborted;
}

void tcPlaybackControl::on_recordButton_clicked()
{
    if (!mpRecord->isChecked()) return;
    if (!ClearExistingRecording())
    {
        mpStop->setChecked(true);
        UpdateButtons();
        return;
    }
    if (meMode == PLAYBACK_NORMAL) SendCommand(PLAYBACK_RECORD);
}

void tcPlaybackControl::on_playButton_clicked()
{
    if (meMode == PLAYBACK_RECORD) return;
    // The knobs are exclusive, so a click cannot uncheck the checked play button: during a replay
    // the click on it pauses, any other click plays.
    if (meMode == PLAYBACK_PLAY)
    {
        UncheckPlay();
        SendCommand(PLAYBACK_PAUSED);
        return;
    }
    mpPlay->setChecked(true);
    SendCommand(PLAYBACK_PLAY);
}

void tcPlaybackControl::UncheckPlay()
{
    // An exclusive button can be unchecked only while it is not exclusive; no knob is checked then.
    mpPlay->setAutoExclusive(false);
    mpPlay->setChecked(false);
    mpPlay->setAutoExclusive(true);
}

void tcPlaybackControl::on_rewindButton_clicked()
{
    if (meMode == PLAYBACK_PLAY || meMode == PLAYBACK_FORWARD) SendCommand(PLAYBACK_REWIND);
}

void tcPlaybackControl::on_forwardButton_clicked()
{
    if (meMode == PLAYBACK_PLAY || meMode == PLAYBACK_REWIND) SendCommand(PLAYBACK_FORWARD);
}

void tcPlaybackControl::on_stopButton_clicked()
{
    SendCommand(PLAYBACK_STOP);
}
