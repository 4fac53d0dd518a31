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
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(kFrames, kFrameGapMs));
        tcScriptedPrompt lcPrompt;
        tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
        tcImageCatcher lcCatcher(lpBridge);
        tcPlaybackControl lcPanel(nullptr, Qt::Tool);
        QVERIFY(connect(&lcPanel, SIGNAL(PlaybackControl(tePlaybackCmd, QString, QString)), lpBridge,
                        SLOT(PlaybackControl(tePlaybackCmd, QString, QString))));
        QVERIFY(connect(lpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)), &lcPanel,
                        SLOT(PlaybackStatus(tePlaybackCmd, QString))));
        lcPrompt.AnswerOpenFile(lcFile);
        lcPanel.findChild<QAbstractButton*>("mpChooseFile")->click();
        auto* lpPlay = lcPanel.findChild<QToolButton*>("playButton");
        auto* lpMode = lcPanel.findChild<QLabel*>("mpMode");

        lpPlay->click();
        QCOMPARE(lpBridge->Mode(), PLAYBACK_PLAY);
        QTRY_VERIFY_WITH_TIMEOUT(!lcCatcher.Images.isEmpty(), kWaitMs);
        QVERIFY(lpPlay->isChecked());

        lpPlay->click();
        QCOMPARE(lpBridge->Mode(), PLAYBACK_PAUSED);
        QCOMPARE(lpMode->text(), QStringLiteral("PLAYBACK (PAUSED)"));
        QVERIFY(!lpPlay->isChecked());
        // The frame under way when the pause came may still arrive; no other does.
        const int lnAtPause = lcCatcher.Images.size();
        QTest::qWait(kPausedPaces * kReplayPaceMs);
        QVERIFY2(lcCatcher.Images.size() <= lnAtPause + 1, qPrintable(QString::number(lcCatcher.Images.size())));
        QVERIFY(lcCatcher.Images.size() < kFrames);

        lpPlay->click();
        QCOMPARE(lpBridge->Mode(), PLAYBACK_PLAY);
        QVERIFY(lpPlay->isChecked());
        // To the end: every frame once, in order, then NORMAL.
        QTRY_COMPARE_WITH_TIMEOUT(lpBridge->Mode(), PLAYBACK_NORMAL, kWaitMs);
        QList<int> lcAll;
        for (int lnNo = 1; lnNo <= kFrames; ++lnNo)
            lcAll << lnNo;
        QCOMPARE(lcCatcher.ImageNos(), lcAll);
        QCOMPARE(lpMode->text(), QStringLiteral("NORMAL"));
        QVERIFY(lcPanel.findChild<QToolButton*>("stopButton")->isChecked());
        QVERIFY2(lcPrompt.Errors().isEmpty(), qPrintable(lcPrompt.Errors().join('\n')));
    }

    // The frame counter through a pause: it stops with the frames, resuming goes on from the frame
    // shown (it never starts again from 1 in the middle of the recording), and a new Play after the
    // end counts from the start again.
    void TheCounterGoesOnAfterAPause()
    {
        QTemporaryDir lcFolder;
        const QString lcFile =
            MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(kFrames, kFrameGapMs));
        tcScriptedPrompt lcPrompt;
        tcCallbackHandler* lpBridge = tcCallbackHandler::Instance();
        tcImageCatcher lcCatcher(lpBridge);
        tcPlaybackControl lcPanel(nullptr, Qt::Tool);
        QVERIFY(connect(&lcPanel, SIGNAL(PlaybackControl(tePlaybackCmd, QString, QString)), lpBridge,
                        SLOT(PlaybackControl(tePlaybackCmd, QString, QString))));
        QVERIFY(connect(lpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)), &lcPanel,
                        SLOT(PlaybackStatus(tePlaybackCmd, QString))));
        // As the main window relays the bridge's images to the panel.
        QVERIFY(connect(lpBridge, SIGNAL(ImageCallbackReceived(tcIntCamImage)), &lcPanel,
                        SLOT(NewImage(tcIntCamImage))));
        lcPrompt.AnswerOpenFile(lcFile);
        lcPanel.findChild<QAbstractButton*>("mpChooseFile")->click();
        auto* lpPlay = lcPanel.findChild<QToolButton*>("playButton");
        auto* lpCounter = lcPanel.findChild<QLCDNumber*>("mpFrameNumber");
        // The counter names the frame on show: the number of frames the panel has been given.
        const auto lfShown = [&] { return lcCatcher.Images.size(); };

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
        lcCatcher.Images.clear();
        lpPlay->click();
        QCOMPARE(lpCounter->intValue(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(lfShown() >= 1, kWaitMs);
        QCOMPARE(lpCounter->intValue(), lfShown());
        QCOMPARE(lcCatcher.ImageNos().first(), 1);
        lcPanel.findChild<QAbstractButton*>("stopButton")->click();
        QCOMPARE(lpBridge->Mode(), PLAYBACK_NORMAL);
        QVERIFY2(lcPrompt.Errors().isEmpty(), qPrintable(lcPrompt.Errors().join('\n')));
    }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }
};

QTEST_MAIN(tcPlaybackPauseTest)

#include "playback_pause_test.moc"
