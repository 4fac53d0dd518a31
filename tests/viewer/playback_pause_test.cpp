// Pausing a replay from the record and playback panel, wired to the bridge as the main window wires
// them: a click on the checked play button during a replay pauses it (no frames come while it is
// paused), a second click resumes it, and the replay runs to its end; the frame counter goes on
// across the pause.
#include "BridgeFrames.h"
#include "CallbackHandler.h"
#include "EventWait.h"
#include "PlaybackControl.h"
#include "RecordingFixture.h"
#include "ScriptedPrompt.h"

#include <QLCDNumber>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace
{
constexpr int kFrames = 8;
// Recorded 40 ms apart: replayed at the floor of 100 ms each.
constexpr int kFrameGapMs = 40;
constexpr int kReplayPaceMs = 100;
// Paced frames that would have come while paused, had the pause not held them.
constexpr int kPausedPaces = 3;

// The panel wired to the bridge as the main window wires them (commands, status and the images it
// relays), with a recording of kFrames chosen.
struct tsReplayRig
{
    tsReplayRig() : Catcher(tcCallbackHandler::Instance()), Panel(nullptr, Qt::Tool) {}

    // False when a connection could not be made.
    bool Wire()
    {
        tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
        const bool lbWired =
            QObject::connect(&Panel, SIGNAL(PlaybackControl(tePlaybackCmd, QString, QString)), lpBridge,
                             SLOT(PlaybackControl(tePlaybackCmd, QString, QString))) &&
            QObject::connect(lpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)), &Panel,
                             SLOT(PlaybackStatus(tePlaybackCmd, QString))) &&
            QObject::connect(lpBridge, SIGNAL(ImageCallbackReceived(tcIntCamImage)), &Panel,
                             SLOT(NewImage(tcIntCamImage)));
        Prompt.AnswerOpenFile(
            MakeRecording(Folder.path(), "run.rec", "pvi", SpacedFrames(kFrames, kFrameGapMs)));
        Panel.findChild<QAbstractButton*>("mpChooseFile")->click();
        return lbWired;
    }

    QTemporaryDir Folder;
    tcScriptedPrompt Prompt;
    tcImageCatcher Catcher;
    tcPlaybackControl Panel;
};
} // namespace

class tcPlaybackPauseTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegisterPlaybackCmdMetaType();
        RegisterImageMetaType();
    }

    void PauseAndResumeARunningReplay()
    {
        tsReplayRig lsRig;
        QVERIFY(lsRig.Wire());
        tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
        auto* lpPlay = lsRig.Panel.findChild<QToolButton*>("playButton");
        auto* lpMode = lsRig.Panel.findChild<QLabel*>("mpMode");

        lpPlay->click();
        QCOMPARE(lpBridge->Mode(), PLAYBACK_PLAY);
        QTRY_VERIFY_WITH_TIMEOUT(!lsRig.Catcher.Images.isEmpty(), kWaitMs);
        QVERIFY(lpPlay->isChecked());

        lpPlay->click();
        QCOMPARE(lpBridge->Mode(), PLAYBACK_PAUSED);
        QCOMPARE(lpMode->text(), QStringLiteral("PLAYBACK (PAUSED)"));
        QVERIFY(!lpPlay->isChecked());
        // The frame under way when the pause came may still arrive; no other does.
        const int lnAtPause = lsRig.Catcher.Images.size();
        QTest::qWait(kPausedPaces * kReplayPaceMs);
        QVERIFY2(lsRig.Catcher.Images.size() <= lnAtPause + 1,
                 qPrintable(QString::number(lsRig.Catcher.Images.size())));
        QVERIFY(lsRig.Catcher.Images.size() < kFrames);

        lpPlay->click();
        QCOMPARE(lpBridge->Mode(), PLAYBACK_PLAY);
        QVERIFY(lpPlay->isChecked());
        // To the end: every frame once, in order, then NORMAL.
        QTRY_COMPARE_WITH_TIMEOUT(lpBridge->Mode(), PLAYBACK_NORMAL, kWaitMs);
        QList<int> lcAll;
        for (int lnNo = 1; lnNo <= kFrames; ++lnNo)
            lcAll << lnNo;
        QCOMPARE(lsRig.Catcher.ImageNos(), lcAll);
        QCOMPARE(lpMode->text(), QStringLiteral("NORMAL"));
        QVERIFY(lsRig.Panel.findChild<QToolButton*>("stopButton")->isChecked());
        QVERIFY2(lsRig.Prompt.Errors().isEmpty(), qPrintable(lsRig.Prompt.Errors().join('\n')));
    }

    // The frame counter through a pause: it stops with the frames, resuming goes on from the frame
    // shown (it never starts again from 1 in the middle of the recording), and a new Play after the
    // end counts from the start again.
    void TheCounterGoesOnAfterAPause()
    {
        tsReplayRig lsRig;
        QVERIFY(lsRig.Wire());
        tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
        auto* lpPlay = lsRig.Panel.findChild<QToolButton*>("playButton");
        auto* lpCounter = lsRig.Panel.findChild<QLCDNumber*>("mpFrameNumber");
        // The counter names the frame on show: the number of frames the panel has been given.
        const auto lfShown = [&] { return lsRig.Catcher.Images.size(); };

        lpPlay->click();
        QTRY_VERIFY_WITH_TIMEOUT(lfShown() >= 2, kWaitMs);
        lpPlay->click(); // pause
        QCOMPARE(lpBridge->Mode(), PLAYBACK_PAUSED);
        QTest::qWait(kReplayPaceMs); // a frame under way at the pause still comes
        const int lnAtPause = lfShown();
        QVERIFY(lnAtPause < kFrames);
        QCOMPARE(lpCounter->intValue(), lnAtPause);

        lpPlay->click(); // resume
        QCOMPARE(lpBridge->Mode(), PLAYBACK_PLAY);
        QCOMPARE(lpCounter->intValue(), lnAtPause);
        QTRY_VERIFY_WITH_TIMEOUT(lfShown() > lnAtPause, kWaitMs);
        QCOMPARE(lpCounter->intValue(), lfShown());
        QTRY_COMPARE_WITH_TIMEOUT(lpBridge->Mode(), PLAYBACK_NORMAL, kWaitMs);
        QCOMPARE(lfShown(), kFrames);

        // Play after the end starts the recording again, and the count with it.
        lsRig.Catcher.Images.clear();
        lpPlay->click();
        QCOMPARE(lpCounter->intValue(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(lfShown() >= 1, kWaitMs);
        QCOMPARE(lpCounter->intValue(), lfShown());
        QCOMPARE(lsRig.Catcher.ImageNos().first(), 1);
        lsRig.Panel.findChild<QAbstractButton*>("stopButton")->click();
        QCOMPARE(lpBridge->Mode(), PLAYBACK_NORMAL);
        QVERIFY2(lsRig.Prompt.Errors().isEmpty(), qPrintable(lsRig.Prompt.Errors().join('\n')));
    }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }
};

QTEST_MAIN(tcPlaybackPauseTest)

#include "playback_pause_test.moc"
