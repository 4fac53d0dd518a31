// The record and playback panel: which controls are enabled in each mode, what each button sends,
// the counters, recording over an existing recording (the question, the removal of only its
// frames, abort), and the warnings for recordings that cannot be read or written.
#include "PlaybackControl.h"
#include "BadFiles.h"
#include "BadTargets.h"
#include "FormScreenshot.h"
#include "PlaybackEnabling.h"
#include "RecordingFixture.h"
#include "ScriptedPrompt.h"

#include <QComboBox>
#include <QDir>
#include <QLCDNumber>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class tcPlaybackPanelTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegisterPlaybackCmdMetaType();
        RegisterImageMetaType();
    }

    void init()
    {
        mpPrompt = std::make_unique<tcScriptedPrompt>();
        mpPanel = std::make_unique<tcPlaybackControl>(nullptr, Qt::Tool);
        mpCommands = std::make_unique<QSignalSpy>(mpPanel.get(),
                                                  SIGNAL(PlaybackControl(tePlaybackCmd, QString, QString)));
    }

    void cleanup()
    {
        mpCommands.reset();
        mpPanel.reset();
        QVERIFY2(mpPrompt->Errors().isEmpty(), qPrintable(mpPrompt->Errors().join('\n')));
        mpPrompt.reset();
    }

    // Wind, play, stop, record, file choice, by mode and whether a file is set.
    void EnablingFollowsTheModeAndTheFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("file");
        QTest::addColumn<QString>("enabled"); // W P S R F
        QTest::newRow("normal, no file") << int(PLAYBACK_NORMAL) << false << "----F";
        QTest::newRow("normal, file") << int(PLAYBACK_NORMAL) << true << "-P-RF";
        QTest::newRow("record") << int(PLAYBACK_RECORD) << true << "--S--";
        QTest::newRow("playback") << int(PLAYBACK_PLAY) << true << "WPS--";
        QTest::newRow("paused") << int(PLAYBACK_PAUSED) << true << "WPS--";
        QTest::newRow("rewind") << int(PLAYBACK_REWIND) << false << "WPS--";
        QTest::newRow("forward") << int(PLAYBACK_FORWARD) << true << "WPS--";
    }

    void EnablingFollowsTheModeAndTheFile()
    {
        QFETCH(int, mode);
        QFETCH(bool, file);
        QFETCH(QString, enabled);
        if (file)
        {
            mpPrompt->AnswerOpenFile(QStringLiteral("/nowhere/x.rec"));
            Button<QPushButton>("mpChooseFile")->click();
        }
        mpPanel->PlaybackStatus(static_cast<tePlaybackCmd>(mode), QString());
        const QString lcShown = QString() + (Button<QToolButton>("rewindButton")->isEnabled() ? 'W' : '-') +
                                (Button<QToolButton>("playButton")->isEnabled() ? 'P' : '-') +
                                (Button<QToolButton>("stopButton")->isEnabled() ? 'S' : '-') +
                                (Button<QToolButton>("recordButton")->isEnabled() ? 'R' : '-') +
                                (Button<QPushButton>("mpNewFile")->isEnabled() ? 'F' : '-');
        QCOMPARE(lcShown, enabled);
        QCOMPARE(Button<QToolButton>("forwardButton")->isEnabled(), enabled.at(0) == 'W');
        QCOMPARE(Button<QPushButton>("mpChooseFile")->isEnabled(), enabled.at(4) == 'F');
        QCOMPARE(mpPanel->findChild<QLabel*>("mpMode")->text(), PlaybackCmdName(mode));
    }

    // Each button's command: record and play carry the file and the chosen format.
    void ButtonsSendTheirCommands()
    {
        QTemporaryDir lcFolder;
        const QString lcFile = lcFolder.filePath("new.rec");
        mpPrompt->AnswerSaveFile(lcFile);
        Button<QPushButton>("mpNewFile")->click();
        QCOMPARE(mpPanel->findChild<QLineEdit*>("mpFilename")->text(), lcFile);
        QCOMPARE(Command(0), (QStringList{"0", "", "pvi"}));

        Button<QToolButton>("recordButton")->click(); // no file yet: no question
        QCOMPARE(Command(1), (QStringList{"1", lcFile, "pvi"}));
        mpPanel->PlaybackStatus(PLAYBACK_RECORD, QString());
        Button<QToolButton>("stopButton")->click();
        QCOMPARE(Command(2), (QStringList{"6", "", "pvi"}));
        mpPanel->PlaybackStatus(PLAYBACK_NORMAL, QString());

        mpPanel->findChild<QComboBox*>("mpFileType")->setCurrentIndex(0);
        Button<QToolButton>("playButton")->click();
        QCOMPARE(Command(3), (QStringList{"2", lcFile, "tif"}));
        mpPanel->PlaybackStatus(PLAYBACK_PLAY, QString());
        Button<QToolButton>("forwardButton")->click();
        QCOMPARE(Command(4), (QStringList{"5", "", "pvi"}));
        // During a replay the checked play button pauses it, and then plays again.
        mpPanel->PlaybackStatus(PLAYBACK_PLAY, QString());
        Button<QToolButton>("playButton")->click();
        QCOMPARE(Command(5), (QStringList{"3", "", "pvi"}));
        mpPanel->PlaybackStatus(PLAYBACK_PAUSED, QString());
        QVERIFY(!Button<QToolButton>("playButton")->isChecked());
        Button<QToolButton>("playButton")->click();
        QCOMPARE(Command(6), (QStringList{"2", lcFile, "tif"}));
        QVERIFY(Button<QToolButton>("playButton")->isChecked());
        QCOMPARE(mpCommands->size(), 7);
        mpPanel->PlaybackStatus(PLAYBACK_PLAY, QString());
        Button<QToolButton>("rewindButton")->click();
        QCOMPARE(Command(7), (QStringList{"4", "", "pvi"}));
        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::eQuestion), 0);
    }

    // A recording named without an extension gets ".rec", so the file sits beside its frame folder
    // as "<name>.rec" and "<name>.d"; a name with an extension of its own is kept.
    void ANewNameWithoutExtensionGetsRec_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("recorded");
        QTest::newRow("no extension") << "rec1"
                                      << "rec1.rec";
        QTest::newRow(".rec typed") << "rec1.rec"
                                    << "rec1.rec";
        QTest::newRow("another extension") << "run.a"
                                           << "run.a";
        QTest::newRow("a dot in the folder only") << "take.2/rec1"
                                                  << "take.2/rec1.rec";
    }

    void ANewNameWithoutExtensionGetsRec()
    {
        QFETCH(QString, typed);
        QFETCH(QString, recorded);
        QTemporaryDir lcFolder;
        QVERIFY(QDir(lcFolder.path()).mkpath("take.2"));
        mpPrompt->AnswerSaveFile(lcFolder.filePath(typed));
        Button<QPushButton>("mpNewFile")->click();
        const QString lcFile = lcFolder.filePath(recorded);
        QCOMPARE(mpPanel->RecordingFile(), lcFile);
        QCOMPARE(mpPanel->findChild<QLineEdit*>("mpFilename")->text(), lcFile);
        Button<QToolButton>("recordButton")->click();
        QCOMPARE(Command(1), (QStringList{"1", lcFile, "pvi"}));
    }

    // "New..." on an existing recording asks once, when recording starts: its dialog does not ask.
    void NewOnAnExistingRecordingAsksOnce()
    {
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "old.rec", "pvi", SpacedFrames(2, 40));
        mpPrompt->AnswerSaveFile(lcFile);
        Button<QPushButton>("mpNewFile")->click();
        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::eNewFile), 1);
        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::eSaveFile), 0);
        mpPrompt->AnswerQuestion(false);
        Button<QToolButton>("recordButton")->click();
        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::eQuestion), 1);
        QCOMPARE(mpCommands->size(), 1); // the NORMAL of "New...", no recording
    }

    // The frame counter: the frame sequence number while recording, counting up while replaying;
    // the frame count of a chosen recording, 0 for one that cannot be read.
    void CountersFollowImagesAndFiles()
    {
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(4, 40));
        auto* lpFrame = mpPanel->findChild<QLCDNumber*>("mpFrameNumber");
        auto* lpFrames = mpPanel->findChild<QLCDNumber*>("mpFrames");
        mpPrompt->AnswerOpenFile(lcFile);
        Button<QPushButton>("mpChooseFile")->click();
        QCOMPARE(lpFrames->intValue(), 4);

        mpPanel->PlaybackStatus(PLAYBACK_RECORD, QString());
        mpPanel->NewImage(FixtureImage(17, QDateTime()));
        QCOMPARE(lpFrame->intValue(), 17);
        mpPanel->PlaybackStatus(PLAYBACK_PLAY, QString());
        mpPanel->NewImage(FixtureImage(17, QDateTime()));
        mpPanel->NewImage(FixtureImage(18, QDateTime()));
        QCOMPARE(lpFrame->intValue(), 2);
        mpPanel->PlaybackStatus(PLAYBACK_NORMAL, QString());
        mpPanel->NewImage(FixtureImage(19, QDateTime()));
        QCOMPARE(lpFrame->intValue(), 0); // the file information shown again

        mpPrompt->AnswerOpenFile(lcFolder.filePath("none.rec"));
        Button<QPushButton>("mpChooseFile")->click();
        QCOMPARE(lpFrames->intValue(), 0);
    }

    // Recording over an existing recording asks first; yes removes its frames (only those),
    // no or an abort of the removal records nothing.
    void RecordingOverAnExistingFile_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("abortAt"); // -1: no abort
        QTest::addColumn<int>("framesLeft");
        QTest::addColumn<bool>("records");
        QTest::newRow("yes") << true << -1 << 0 << true;
        QTest::newRow("no") << false << -1 << 3 << false;
        QTest::newRow("abort") << true << 1 << 2 << false;
    }

    void RecordingOverAnExistingFile()
    {
        QFETCH(bool, yes);
        QFETCH(int, abortAt);
        QFETCH(int, framesLeft);
        QFETCH(bool, records);
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(3, 40));
        const QString lcKeep = lcFolder.filePath("run.d/keep.pvi");
        QFile lcKeepFile(lcKeep);
        QVERIFY(lcKeepFile.open(QIODevice::WriteOnly));
        lcKeepFile.close();
        mpPrompt->AnswerOpenFile(lcFile);
        Button<QPushButton>("mpChooseFile")->click();
        mpPrompt->AnswerQuestion(yes);
        if (abortAt >= 0) mpPrompt->CancelProgressAt(abortAt);
        Button<QToolButton>("recordButton")->click();

        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eQuestion),
                 QStringList{QCoreApplication::applicationName() + "|Record File\n" + lcFile +
                             "\nexists... overwrite it?"});
        QCOMPARE(RecordingFiles::FrameFiles(lcFolder.filePath("run.d"), "pvi").size(), framesLeft);
        QVERIFY(QFile::exists(lcKeep));
        QCOMPARE(mpCommands->size(), records ? 1 : 0);
        if (yes) QCOMPARE(mpPrompt->Prompts(tcScriptedPrompt::eProgress).at(0).Title,
                          QStringLiteral("Removing Recorded image files..."));
        if (!records) QVERIFY(Button<QToolButton>("stopButton")->isChecked());
    }

    // The frames removed are those of the format the file names and of the format about to be
    // recorded; a file that cannot be read is reported and its folder's frames of the new format
    // still go, so no old frame mixes into the new recording.
    void RecordingOverRemovesBothFormats_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("fileType"); // the box's index: 0 TIFF, 1 PVI
        QTest::addColumn<int>("pviLeft");
        QTest::addColumn<int>("tifLeft");
        QTest::newRow("tif file, recording pvi") << true << 1 << 0 << 0;
        QTest::newRow("tif file, recording tif") << true << 0 << 2 << 0;
        QTest::newRow("unreadable file, recording tif") << false << 0 << 2 << 0;
        QTest::newRow("unreadable file, recording pvi") << false << 1 << 0 << 2;
    }

    void RecordingOverRemovesBothFormats()
    {
        QFETCH(bool, readable);
        QFETCH(int, fileType);
        QFETCH(int, pviLeft);
        QFETCH(int, tifLeft);
        QTemporaryDir lcFolder;
        MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(2, 40));
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", "tif", SpacedFrames(2, 40));
        if (!readable)
        {
            QFile lcGarbage(lcFile);
            QVERIFY(lcGarbage.open(QIODevice::WriteOnly));
            lcGarbage.write("\x01\x02 no recording\n");
        }
        mpPrompt->AnswerOpenFile(lcFile);
        Button<QPushButton>("mpChooseFile")->click();
        mpPanel->findChild<QComboBox*>("mpFileType")->setCurrentIndex(fileType);
        mpPrompt->AnswerQuestion(true);
        Button<QToolButton>("recordButton")->click();

        const QString lcFrames = lcFolder.filePath("run.d");
        QCOMPARE(RecordingFiles::FrameFiles(lcFrames, "pvi").size(), pviLeft);
        QCOMPARE(RecordingFiles::FrameFiles(lcFrames, "tif").size(), tifLeft);
        QCOMPARE(mpPrompt->Lines(tcScriptedPrompt::eWarning),
                 readable ? QStringList()
                          : QStringList{QCoreApplication::applicationName() + "|" + lcFile +
                                        " is not a recording file"});
        QCOMPARE(mpPrompt->ProgressValues().last(), 4 - pviLeft - tifLeft);
        QCOMPARE(mpCommands->size(), 1);
    }

    // A chosen recording that exists but cannot be used: a warning names the file and the cause,
    // no frames are counted, nothing is sent, and play is not offered (recording over it is).
    void AnUnusableRecordingIsWarnedAboutAndNotPlayable_data()
    {
        QTest::addColumn<int>("Kind"); // -1: a regular file with a damaged typed value
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
        QTest::newRow("damaged") << -1 << "is not a recording file";
    }

    void AnUnusableRecordingIsWarnedAboutAndNotPlayable()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcFolder;
        const QString lcGood = MakeRecording(lcFolder.path(), "good.rec", "pvi", SpacedFrames(2, 40));
        const QString lcFile = lcFolder.filePath("bad.rec");
        const QByteArray lcGoodBytes = ReadTestFile(lcGood).replace("good.d", "bad.d");
        std::unique_ptr<tcBadFile> lpBad;
        if (Kind < 0)
        {
            QVERIFY(WriteTestFile(lcFile, lcGoodBytes + kDamagedTypedLine));
        }
        else
        {
            lpBad = std::make_unique<tcBadFile>(teBadFile(Kind), lcFile, lcGoodBytes, 64 * 1024 + 1);
            QVERIFY(lpBad->IsMade());
            if (lpBad->ReadsGoodFirst())
            {
                mpPrompt->AnswerOpenFile(lcFile);
                Button<QPushButton>("mpChooseFile")->click();
                QCOMPARE(mpPrompt->Count(tcScriptedPrompt::eWarning), 0);
                QVERIFY(Button<QToolButton>("playButton")->isEnabled());
                QVERIFY(lpBad->Swap());
            }
        }
        auto* lpFrames = mpPanel->findChild<QLCDNumber*>("mpFrames");
        lpFrames->display(7);
        mpPrompt->AnswerOpenFile(lcFile);
        Button<QPushButton>("mpChooseFile")->click();

        const QList<tcScriptedPrompt::tsPrompt> lcWarnings = mpPrompt->Prompts(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QCOMPARE(lcWarnings.at(0).Title, QCoreApplication::applicationName());
        QVERIFY2(lcWarnings.at(0).Text.contains(lcFile) && lcWarnings.at(0).Text.contains(Reason),
                 qPrintable(lcWarnings.at(0).Text));
        QCOMPARE(lpFrames->intValue(), 0);
        QVERIFY(!Button<QToolButton>("playButton")->isEnabled());
        QVERIFY(Button<QToolButton>("recordButton")->isEnabled());
        QCOMPARE(mpCommands->size(), 0);

        // A good recording chosen next is played again.
        mpPrompt->AnswerOpenFile(lcGood);
        Button<QPushButton>("mpChooseFile")->click();
        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::eWarning), 1);
        QCOMPARE(lpFrames->intValue(), 2);
        QVERIFY(Button<QToolButton>("playButton")->isEnabled());
    }

    // Recording onto something that is not a file (a FIFO, a device) is refused before the
    // overwrite question: a warning names it, nothing is sent and nothing is removed.
    void RecordingOntoANonFileIsRefused_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<QString>("Cause");
        QTest::newRow("FIFO target") << int(eTargetFifo) << "a FIFO";
        QTest::newRow("device target") << int(eTargetDevice) << "a device";
    }

    void RecordingOntoANonFileIsRefused()
    {
        QFETCH(int, Target);
        QFETCH(QString, Cause);
        QTemporaryDir lcFolder;
        tcBadTarget lcTarget(teBadTarget(Target), lcFolder.path(), "run.rec", QByteArray());
        QVERIFY(lcTarget.IsMade());
        mpPrompt->AnswerSaveFile(lcTarget.Path());
        Button<QPushButton>("mpNewFile")->click();
        mpPrompt->ClearRecords();
        mpCommands->clear();
        Button<QToolButton>("recordButton")->click();

        QCOMPARE(mpPrompt->Count(tcScriptedPrompt::eQuestion), 0);
        const QList<tcScriptedPrompt::tsPrompt> lcWarnings = mpPrompt->Prompts(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QCOMPARE(lcWarnings.at(0).Text, QStringLiteral("Nothing was saved to %1.").arg(lcTarget.Path()));
        QVERIFY2(lcWarnings.at(0).Detail.contains(Cause), qPrintable(lcWarnings.at(0).Detail));
        QCOMPARE(mpCommands->size(), 0);
        QVERIFY(Button<QToolButton>("stopButton")->isChecked());
        QVERIFY(lcTarget.Unchanged());
    }

    void FormLooksWhole()
    {
        mpPanel->show();
        QVERIFY(QTest::qWaitForWindowExposed(mpPanel.get()));
        SaveReviewScreenshot(*mpPanel, QStringLiteral("playback_panel"));
    }

private:
    template <typename tWidget> tWidget* Button(const char* acName) const
    {
        auto* lpButton = mpPanel->findChild<tWidget*>(QLatin1String(acName));
        if (lpButton == nullptr) qFatal("no %s", acName);
        return lpButton;
    }

    QStringList Command(int anIndex) const
    {
        if (anIndex >= mpCommands->size()) return {};
        const QList<QVariant>& lrArgs = mpCommands->at(anIndex);
        return {QString::number(int(lrArgs.at(0).value<tePlaybackCmd>())), lrArgs.at(1).toString(),
                lrArgs.at(2).toString()};
    }

    std::unique_ptr<tcScriptedPrompt> mpPrompt;
    std::unique_ptr<tcPlaybackControl> mpPanel;
    std::unique_ptr<QSignalSpy> mpCommands;
};

QTEST_MAIN(tcPlaybackPanelTest)
#include "playback_panel_test.moc"
