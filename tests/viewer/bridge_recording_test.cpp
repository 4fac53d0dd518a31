// Recording through the bridge: frames numbered by their image number without ever overwriting
// one (a reopened camera restarts its numbers), write failures reported once with the count at
// the end, and replays that are started, paused and stopped by the bridge's commands. A recording
// that cannot be started or replayed is put to the operator in a warning.
#include "BadFiles.h"
#include "BadTargets.h"
#include "BridgeFrames.h"
#include "CallbackHandler.h"
#include "RecordingFixture.h"
#include "ScriptedPrompt.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class tcBridgeRecordingTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpPrompt = std::make_unique<tcScriptedPrompt>();
        mpBridge = tcCallbackHandler::Instance();
        mpBridge->SetHandle(kFakeHandle);
        mpCatcher = std::make_unique<tcImageCatcher>(mpBridge);
        mpStatus = std::make_unique<QSignalSpy>(mpBridge, SIGNAL(StatusUpdate(QString)));
    }

    void cleanup()
    {
        mpStatus.reset();
        mpCatcher.reset();
        tcCallbackHandler::DestroyInstance();
        QVERIFY2(mpPrompt->Errors().isEmpty(), qPrintable(mpPrompt->Errors().join('\n')));
        mpPrompt.reset();
    }

    void FramesAreNumberedWithoutOverwriting()
    {
        QTemporaryDir lcFolder;
        const QString lcFile = lcFolder.filePath("run.rec");
        const QString lcFrames = lcFolder.filePath("run.d");
        mpBridge->PlaybackControl(PLAYBACK_RECORD, lcFile, "pvi");
        QCOMPARE(mpBridge->Mode(), PLAYBACK_RECORD);
        PushOneByOne({1, 2, 3, 1, 42});
        QCOMPARE(Frames(lcFrames), (QStringList{"0000000001.pvi", "0000000002.pvi", "0000000003.pvi",
                                                "0000000004.pvi", "0000000042.pvi"}));
        QCOMPARE(ReadFrame(lcFrames + "/0000000004.pvi").ImageNo, 1u); // the reopened camera's frame 1
        mpBridge->PlaybackControl(PLAYBACK_STOP);

        // A folder already holding frame 7 continues after 7 in that format; another format starts anew.
        QTemporaryDir lcOther;
        MakeRecording(lcOther.path(), "again.rec", "pvi", {{7, QDateTime::currentDateTime()}});
        const QString lcAgain = lcOther.filePath("again.d");
        mpBridge->PlaybackControl(PLAYBACK_RECORD, lcOther.filePath("again.rec"), "tif");
        PushOneByOne({2});
        QVERIFY(QFile::exists(lcAgain + "/0000000002.tif"));
        mpBridge->PlaybackControl(PLAYBACK_STOP);
        mpBridge->PlaybackControl(PLAYBACK_RECORD, lcOther.filePath("again.rec"), "pvi");
        PushOneByOne({2});
        QVERIFY(QFile::exists(lcAgain + "/0000000008.pvi"));
        mpBridge->PlaybackControl(PLAYBACK_STOP);
    }

    // Frames that cannot be written: the first failure is reported with its path, the count when
    // the recording stops; nothing half-written stays. The images are still shown.
    void WriteFailuresAreReportedOnce()
    {
        QTemporaryDir lcFolder;
        const QString lcFrames = lcFolder.filePath("run.d");
        // Folders in the frames' places: no frame file can be opened there (also as root).
        for (const char* lcName : {"0000000001.pvi", "0000000002.pvi", "0000000003.pvi"})
            QVERIFY(QDir().mkpath(lcFrames + "/" + lcName));
        mpBridge->PlaybackControl(PLAYBACK_RECORD, lcFolder.filePath("run.rec"), "pvi");
        QCOMPARE(mpBridge->Mode(), PLAYBACK_RECORD);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error writing recorded frame .*0000000001.pvi"));
        PushOneByOne({1, 2, 3});
        QCOMPARE(mpCatcher->ImageNos(), (QList<int>{1, 2, 3}));
        QCOMPARE(StatusLines().filter("Error writing").size(), 1);
        QVERIFY(StatusLines().filter("Error writing").first().contains(lcFrames + "/0000000001.pvi"));

        QTest::ignoreMessage(QtWarningMsg, "Recording stopped: 3 frames could not be written");
        mpBridge->PlaybackControl(PLAYBACK_STOP);
        QCOMPARE(StatusLines().last(), QStringLiteral("Recording stopped: 3 frames could not be written"));
    }

    // A frame folder that cannot be made: reported, and the mode stays NORMAL.
    void UncreatableFrameFolderStaysNormal()
    {
        QTemporaryDir lcFolder;
        QFile lcBlocker(lcFolder.filePath("run.d"));
        QVERIFY(lcBlocker.open(QIODevice::WriteOnly));
        lcBlocker.close();
        QSignalSpy lcModes(mpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Error creating the recording folder"));
        mpBridge->PlaybackControl(PLAYBACK_RECORD, lcFolder.filePath("run.rec"), "pvi");
        QCOMPARE(mpBridge->Mode(), PLAYBACK_NORMAL);
        for (const QList<QVariant>& lrArgs : lcModes)
            QCOMPARE(lrArgs.at(0).value<tePlaybackCmd>(), PLAYBACK_NORMAL);
        const QList<tcScriptedPrompt::tsPrompt> lcWarnings = mpPrompt->Prompts(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.at(0).Text.contains(lcFolder.filePath("run.d")), qPrintable(lcWarnings.at(0).Text));
        QVERIFY2(lcWarnings.at(0).Detail.contains("something else of that name"),
                 qPrintable(lcWarnings.at(0).Detail));
    }

    // A recording file that cannot be saved where it is asked for: the operator is warned, naming
    // the file and the cause, nothing is recorded and the old file stays as it was. A damaged old
    // file is replaced without being read, and the recording starts.
    void UnsavableRecordingFileIsWarnedAbout_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<bool>("Saved");
        AddBadTargetRows();
    }

    void UnsavableRecordingFileIsWarnedAbout()
    {
        QFETCH(int, Target);
        QFETCH(bool, Saved);
        QTemporaryDir lcFolder;
        QSignalSpy lcModes(mpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)));
        QString lcPath;
        tePlaybackCmd leMode = PLAYBACK_STOP;
        bool lbUnchanged = false;
        {
            tcBadTarget lcTarget(teBadTarget(Target), lcFolder.path(), "run.rec", "dir=/elsewhere\nformat=tif\n");
            QVERIFY(lcTarget.IsMade());
            lcPath = lcTarget.Path();
            if (!Saved) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Error creating file "));
            mpBridge->PlaybackControl(PLAYBACK_RECORD, lcPath, "pvi");
            leMode = mpBridge->Mode();
            lbUnchanged = lcTarget.Unchanged();
        }
        mpBridge->PlaybackControl(PLAYBACK_STOP);
        const QList<tcScriptedPrompt::tsPrompt> lcWarnings = mpPrompt->Prompts(tcScriptedPrompt::eWarning);
        if (Saved)
        {
            QCOMPARE(leMode, PLAYBACK_RECORD);
            QCOMPARE(lcWarnings.size(), 0);
            return;
        }
        QCOMPARE(leMode, PLAYBACK_NORMAL);
        QVERIFY(lbUnchanged);
        QCOMPARE(lcWarnings.size(), 1);
        QCOMPARE(lcWarnings.at(0).Text, QStringLiteral("Nothing was saved to %1.").arg(lcPath));
        // The cause the status bar shows, in full.
        const QString lcStatus = lcModes.at(0).at(1).toString();
        const QString lcPrefix = QStringLiteral("Error creating file %1: ").arg(lcPath);
        QVERIFY2(lcStatus.startsWith(lcPrefix), qPrintable(lcStatus));
        QVERIFY(!lcWarnings.at(0).Detail.isEmpty());
        QCOMPARE(lcWarnings.at(0).Detail, lcStatus.mid(lcPrefix.size()));
    }

    // A replay through the bridge: its frames reach the plugins once each, camera images are
    // dropped meanwhile, and its end returns to NORMAL.
    void ReplayDeliversFramesAndEndsInNormal()
    {
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(3, 40));
        QSignalSpy lcModes(mpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)));
        mpBridge->PlaybackControl(PLAYBACK_PLAY, lcFile);
        QCOMPARE(mpBridge->Mode(), PLAYBACK_PLAY);
        QCOMPARE(lcModes.at(0).at(1).toString(),
                 QStringLiteral("3 images found in ") + lcFolder.filePath("run.d"));
        QTest::ignoreMessage(QtDebugMsg, "Image received from camera during playback!");
        PushImages({99});
        QTRY_COMPARE_WITH_TIMEOUT(mpBridge->Mode(), PLAYBACK_NORMAL, kReplayDoneMs);
        QCOMPARE(mpCatcher->ImageNos(), (QList<int>{1, 2, 3}));
        QCOMPARE(lcModes.last().at(0).value<tePlaybackCmd>(), PLAYBACK_NORMAL);
    }

    // A recording that cannot be replayed: the reason in the status bar and in a warning, the mode
    // stays NORMAL.
    void BadRecordingIsReportedAndStaysNormal_data()
    {
        QTest::addColumn<QString>("content"); // empty: no file
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "" << "not found";
        QTest::newRow("dir elsewhere") << "dir=/tmp\nformat=pvi\n" << "names the folder /tmp, not its own folder";
        QTest::newRow("format star") << "dir=%OWN%\nformat=*\n" << "unknown format";
    }

    void BadRecordingIsReportedAndStaysNormal()
    {
        QFETCH(QString, content);
        QFETCH(QString, message);
        QTemporaryDir lcFolder;
        const QString lcFile = lcFolder.filePath("bad.rec");
        if (!content.isEmpty())
        {
            QFile lcOut(lcFile);
            QVERIFY(lcOut.open(QIODevice::WriteOnly));
            lcOut.write(content.replace("%OWN%", lcFolder.filePath("bad.d")).toLatin1());
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
        mpBridge->PlaybackControl(PLAYBACK_PLAY, lcFile);
        QCOMPARE(mpBridge->Mode(), PLAYBACK_NORMAL);
        QCOMPARE(StatusLines().filter(message).size(), 1);
        const QStringList lcWarnings = mpPrompt->Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.at(0).contains(lcFile) && lcWarnings.at(0).contains(message), qPrintable(lcWarnings.at(0)));
        PushOneByOne({5});
        QCOMPARE(mpCatcher->ImageNos(), QList<int>{5});
    }

    // Play on a recording file no reader may take: refused at once with its cause in a warning,
    // and the camera's images are shown again.
    void UnreadableRecordingIsWarnedAbout_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }

    void UnreadableRecordingIsWarnedAbout()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcFolder;
        const QString lcFile = lcFolder.filePath("bad.rec");
        const QByteArray lcGood = "dir=" + QFile::encodeName(lcFolder.filePath("bad.d")) + "\nformat=pvi\n";
        tcBadFile lcBad(teBadFile(Kind), lcFile, lcGood, 64 * 1024 + 1);
        QVERIFY(lcBad.IsMade());
        if (lcBad.ReadsGoodFirst()) QVERIFY(lcBad.Swap());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be read"));
        mpBridge->PlaybackControl(PLAYBACK_PLAY, lcFile);
        QCOMPARE(mpBridge->Mode(), PLAYBACK_NORMAL);
        const QList<tcScriptedPrompt::tsPrompt> lcWarnings = mpPrompt->Prompts(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.at(0).Text.contains(lcFile) && lcWarnings.at(0).Text.contains(Reason),
                 qPrintable(lcWarnings.at(0).Text));
        PushOneByOne({5});
        QCOMPARE(mpCatcher->ImageNos(), QList<int>{5});
    }

private:
    // Each image delivered before the next is pushed, so none is dropped as a backlog.
    void PushOneByOne(const std::vector<int>& acImageNos)
    {
        for (int lnNo : acImageNos)
        {
            const int lnBefore = mpCatcher->Images.size();
            PushImages({lnNo});
            QTRY_COMPARE(mpCatcher->Images.size(), lnBefore + 1);
        }
    }

    QStringList StatusLines() const
    {
        QStringList lcLines;
        for (const QList<QVariant>& lrArgs : *mpStatus)
            lcLines << lrArgs.at(0).toString();
        return lcLines;
    }

    static QStringList Frames(const QString& acFolder)
    {
        return QDir(acFolder).entryList(QDir::Files, QDir::Name);
    }

    static tcIntCamImage ReadFrame(const QString& acPath)
    {
        tcIntCamImage lcImage;
        QFile lcFile(acPath);
        if (lcFile.open(QIODevice::ReadOnly)) lcImage.ReadBinary(&lcFile);
        return lcImage;
    }

    std::unique_ptr<tcScriptedPrompt> mpPrompt;
    tcCallbackHandler* mpBridge = nullptr;
    std::unique_ptr<tcImageCatcher> mpCatcher;
    std::unique_ptr<QSignalSpy> mpStatus;
};

QTEST_MAIN(tcBridgeRecordingTest)
#include "bridge_recording_test.moc"
