// The bridge's image road under a fake receive thread: the handle filter, the one copy of the
// pixels, the drain with its backlog rule, images queued during a delivery, attaching, and the
// record and playback modes.
#include "BridgeFrames.h"
#include "CallbackHandler.h"
#include "RecordingFixture.h"
#include "ScriptedPrompt.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class tcBridgeImagesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpBridge = tcCallbackHandler::Instance();
        mpBridge->SetHandle(kFakeHandle);
        mpCatcher = std::make_unique<tcImageCatcher>(mpBridge);
        mpDropped = std::make_unique<QSignalSpy>(mpBridge, SIGNAL(ImagesDropped(int)));
        mpStatus = std::make_unique<QSignalSpy>(mpBridge, SIGNAL(StatusUpdate(QString)));
    }

    void cleanup()
    {
        mpStatus.reset();
        mpDropped.reset();
        mpCatcher.reset();
        tcCallbackHandler::DestroyInstance();
    }

    void ImagesOfTheCurrentHandleOnlyArriveOnTheGuiThread()
    {
        PushImages({1}, kOtherHandle);
        PushImages({2}, -1);
        PushImages({3}, kFakeHandle);
        QTRY_COMPARE(mpCatcher->ImageNos(), QList<int>{3});
        QTest::qWait(kSettleMs);
        QCOMPARE(mpCatcher->ImageNos(), QList<int>{3});
        QVERIFY(!mpCatcher->OffGuiThread);
    }

    // The library reuses its buffer once the callback returns: the delivered pixels are the ones
    // the callback saw, 16-bit for area images and 32-bit for binned ones, at their frame places.
    void PixelsAreCopiedBeforeTheCallbackReturns_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("area") << kFakeImageType;
        QTest::newRow("binned") << kBinnedImageType;
    }

    void PixelsAreCopiedBeforeTheCallbackReturns()
    {
        QFETCH(int, type);
        constexpr int kRows = 5;
        constexpr int kCols = 7;
        tcFakeFrame lcFrame(4, kRows, kCols, type);
        // A window of rows 1-3 and columns 2-5 of the frame.
        lcFrame.Record()->StartRow = 1;
        lcFrame.Record()->Rows = 3;
        lcFrame.Record()->StartCol = 2;
        lcFrame.Record()->Cols = 4;
        tcFakeFrame lcReference(4, kRows, kCols, type);
        OnReceiveThread(
            [&]
            {
                tcCallbackHandler::ImageDataCallback(kFakeHandle, lcFrame.Record());
                lcFrame.Overwrite();
            });
        QTRY_COMPARE(mpCatcher->Images.size(), 1);

        const tcIntCamImage& lrImage = mpCatcher->Images.front();
        QCOMPARE(lrImage.ImageType, type);
        QCOMPARE(lrImage.Pixels.size(), kRows * kCols);
        QVERIFY(lrImage.Data == nullptr);
        int lnMin = INT_MAX;
        int lnMax = INT_MIN;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c)
            {
                const int i = r * kCols + c;
                const bool lbInWindow = r >= 1 && r <= 3 && c >= 2 && c <= 5;
                QCOMPARE(lrImage.Pixels[i], lbInWindow ? lcReference.Expected(i) : 0);
                if (!lbInWindow) continue;
                lnMin = qMin(lnMin, lcReference.Expected(i));
                lnMax = qMax(lnMax, lcReference.Expected(i));
            }
        QCOMPARE(lrImage.MinPixel, lnMin);
        QCOMPARE(lrImage.MaxPixel, lnMax);
    }

    // One image waiting is delivered; two are delivered one after the other; from three on, the
    // image taken and the backlog behind it are dropped and the backlog is reported.
    void DrainDeliversOrDropsTheBacklog_data()
    {
        QTest::addColumn<int>("queued");
        QTest::addColumn<QList<int>>("delivered");
        QTest::addColumn<QString>("warning");
        QTest::newRow("one") << 1 << QList<int>{1} << QString();
        QTest::newRow("two") << 2 << QList<int>{1, 2} << QString();
        QTest::newRow("three") << 3 << QList<int>{}
                               << "WARNING! Image queue backup... dropped 2 images. pushed = 3, popped = 1";
        QTest::newRow("five") << 5 << QList<int>{}
                              << "WARNING! Image queue backup... dropped 4 images. pushed = 5, popped = 1";
    }

    void DrainDeliversOrDropsTheBacklog()
    {
        QFETCH(int, queued);
        QFETCH(QList<int>, delivered);
        QFETCH(QString, warning);
        std::vector<int> lcImageNos;
        for (int i = 1; i <= queued; ++i)
            lcImageNos.push_back(i);
        PushImages(lcImageNos);

        if (warning.isEmpty())
        {
            QTRY_COMPARE(mpCatcher->ImageNos(), delivered);
            QTest::qWait(kSettleMs);
            QCOMPARE(mpDropped->size(), 0);
            QCOMPARE(mpStatus->size(), 0);
        }
        else
        {
            QTRY_COMPARE(mpDropped->size(), 1);
            QCOMPARE(mpDropped->at(0).at(0).toInt(), queued - 1);
            QCOMPARE(mpStatus->size(), 1);
            QCOMPARE(mpStatus->at(0).at(0).toString(), warning);
            QTest::qWait(kSettleMs);
            QCOMPARE(mpDropped->size(), 1);
        }
        QCOMPARE(mpCatcher->ImageNos(), delivered);
    }

    // An image that arrives while a delivery runs is not signalled; the re-arm tick fetches it,
    // and the drain reports how many came meanwhile.
    void ImagesQueuedDuringADeliveryFollowOnTheNextTick()
    {
        tcFakeFrame lcLate(2);
        mpCatcher->OnImage = [&](const tcIntCamImage& acImage)
        {
            if (acImage.ImageNo == 1) mpBridge->HandleImageData(kFakeHandle, lcLate.Record());
        };
        QTest::ignoreMessage(
            QtWarningMsg,
            "tcCallbackHandler::onInternalImageCallbackReceived: 1 images queued while I was here!");
        PushImages({1});
        QTRY_COMPARE(mpCatcher->ImageNos(), (QList<int>{1, 2}));
        QCOMPARE(mpDropped->size(), 0);
    }

    // Attaching empties the queue and restarts the counts the backlog warning gives.
    void AttachingClearsTheQueueAndTheCounts()
    {
        PushImages({1, 2});
        mpBridge->SetHandle(kFakeHandle);
        QTest::qWait(kSettleMs);
        QVERIFY(mpCatcher->Images.isEmpty());

        PushImages({3, 4, 5});
        QTRY_COMPARE(mpStatus->size(), 1);
        QCOMPARE(mpStatus->at(0).at(0).toString(),
                 QStringLiteral("WARNING! Image queue backup... dropped 2 images. pushed = 3, popped = 1"));

        mpBridge->SetHandle(-1);
        PushImages({6}, kFakeHandle);
        QTest::qWait(kSettleMs);
        QVERIFY(mpCatcher->Images.isEmpty());
    }

    // A replay running or paused drops camera images; stopping it shows them again.
    void CameraImagesAreDroppedDuringPlayback()
    {
        QTemporaryDir lcFolder;
        const QString lcRecording = SlowRecording(lcFolder);
        QSignalSpy lcStatus(mpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)));
        mpBridge->PlaybackControl(PLAYBACK_PLAY, lcRecording);
        QCOMPARE(mpBridge->Mode(), PLAYBACK_PLAY);
        QCOMPARE(lcStatus.size(), 1);
        QCOMPARE(lcStatus.at(0).at(0).value<tePlaybackCmd>(), PLAYBACK_PLAY);
        QCOMPARE(lcStatus.at(0).at(1).toString(),
                 QStringLiteral("3 images found in ") + lcFolder.filePath(QStringLiteral("run.d")));
        QTest::ignoreMessage(QtDebugMsg, "Image received from camera during playback!");
        PushImages({1});

        mpBridge->PlaybackControl(PLAYBACK_PAUSED);
        QCOMPARE(mpBridge->Mode(), PLAYBACK_PAUSED);
        QTest::ignoreMessage(QtDebugMsg, "Image received from camera during playback!");
        PushImages({2});

        mpBridge->PlaybackControl(PLAYBACK_STOP);
        QCOMPARE(mpBridge->Mode(), PLAYBACK_NORMAL);
        mpCatcher->Images.clear(); // the replay's first frame
        PushImages({3});
        QTRY_COMPARE(mpCatcher->ImageNos(), QList<int>{3});
    }

    // Rewind, fast forward and pause without a replay change nothing; unknown commands and the
    // end of a replay return to NORMAL.
    void ModeFollowsTheCommands()
    {
        QTemporaryDir lcFolder;
        const QString lcRecording = SlowRecording(lcFolder);
        struct tsStep
        {
            int Cmd;
            tePlaybackCmd Mode;
        };
        const tsStep kSteps[] = {{PLAYBACK_PAUSED, PLAYBACK_NORMAL}, {PLAYBACK_REWIND, PLAYBACK_NORMAL},
                                 {PLAYBACK_PLAY, PLAYBACK_PLAY},     {PLAYBACK_FORWARD, PLAYBACK_PLAY},
                                 {PLAYBACK_REWIND, PLAYBACK_PLAY},   {PLAYBACK_NORMAL, PLAYBACK_NORMAL},
                                 {PLAYBACK_PLAY, PLAYBACK_PLAY},     {42, PLAYBACK_NORMAL}};
        for (const tsStep& lrStep : kSteps)
        {
            mpBridge->PlaybackControl(static_cast<tePlaybackCmd>(lrStep.Cmd), lcRecording);
            QCOMPARE(mpBridge->Mode(), lrStep.Mode);
        }
        mpBridge->PlaybackControl(PLAYBACK_PLAY, lcRecording);
        QSignalSpy lcStatus(mpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)));
        mpBridge->PlaybackFinished();
        QCOMPARE(mpBridge->Mode(), PLAYBACK_NORMAL);
        QCOMPARE(lcStatus.size(), 1);
        QCOMPARE(lcStatus.at(0).at(1).toString(), QStringLiteral("Filename = "));
    }

    // While recording, each image is written on the receive thread as <ImageNo, 10 digits>.<format>
    // into the recording's directory, and still delivered.
    void RecordingWritesEachImageAndShowsIt_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("pvi") << "pvi";
        QTest::newRow("tif") << "tif";
    }

    void RecordingWritesEachImageAndShowsIt()
    {
        QFETCH(QString, format);
        QTemporaryDir lcFolder;
        const QString lcRecording = lcFolder.filePath(QStringLiteral("test.run.rec"));
        mpBridge->PlaybackControl(PLAYBACK_RECORD, lcRecording, format);
        QCOMPARE(mpBridge->Mode(), PLAYBACK_RECORD);

        const QString lcFrames = lcFolder.filePath(QStringLiteral("test.d"));
        QCOMPARE(mpBridge->RecordingDirectory(), lcFrames);
        {
            QSettings lcSettings(lcRecording, QSettings::IniFormat);
            QCOMPARE(lcSettings.value(QStringLiteral("dir")).toString(), lcFrames);
            QCOMPARE(lcSettings.value(QStringLiteral("format")).toString(), format);
        }

        PushImages({42});
        QTRY_COMPARE(mpCatcher->ImageNos(), QList<int>{42});
        const QString lcFramePath = lcFrames + QStringLiteral("/0000000042.") + format;
        tcIntCamImage lcWritten;
        if (format == QLatin1String("pvi"))
        {
            QFile lcFile(lcFramePath);
            QVERIFY(lcFile.open(QIODevice::ReadOnly));
            QVERIFY(lcWritten.ReadBinary(&lcFile));
        }
        else
        {
            QVERIFY(lcWritten.ReadTiff(lcFramePath));
        }
        QCOMPARE(lcWritten.Pixels, mpCatcher->Images.front().Pixels);

        mpBridge->PlaybackControl(PLAYBACK_STOP);
        PushImages({43});
        QTRY_COMPARE(mpCatcher->ImageNos(), (QList<int>{42, 43}));
        QVERIFY(!QFile::exists(lcFrames + QStringLiteral("/0000000043.") + format));
    }

    // A recording file that cannot be written is reported and nothing is recorded.
    void UnwritableRecordingFileReturnsToNormal()
    {
        const tcScriptedPrompt lcPrompt;
        QSignalSpy lcStatus(mpBridge, SIGNAL(PlaybackStatus(tePlaybackCmd, QString)));
        const QString lcRecording = QStringLiteral("/proc/no-such-folder/run.rec");
        mpBridge->PlaybackControl(PLAYBACK_RECORD, lcRecording, QStringLiteral("pvi"));
        QCOMPARE(mpBridge->Mode(), PLAYBACK_NORMAL);
        QCOMPARE(lcStatus.size(), 2);
        const QString lcError = lcStatus.at(0).at(1).toString();
        QVERIFY2(lcError.startsWith(QStringLiteral("Error creating file %1: ").arg(lcRecording)) &&
                     lcError.contains(QLatin1String("cannot be saved")),
                 qPrintable(lcError));
        QCOMPARE(lcStatus.at(1).at(0).value<tePlaybackCmd>(), PLAYBACK_NORMAL);
        QCOMPARE(lcStatus.at(1).at(1).toString(), QStringLiteral("Filename = ") + lcRecording);
        QVERIFY(mpBridge->RecordingDirectory().isEmpty());
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eWarning).size(), 1);
        QVERIFY(lcPrompt.Lines(tcScriptedPrompt::eWarning).at(0).contains("Nothing was saved to " + lcRecording));

        PushImages({7});
        QTRY_COMPARE(mpCatcher->ImageNos(), QList<int>{7});
    }

private:
    // Three frames 10 s apart: the replay sleeps 3 s after the first, longer than these tests.
    static QString SlowRecording(const QTemporaryDir& arFolder)
    {
        return MakeRecording(arFolder.path(), QStringLiteral("run.rec"), QStringLiteral("pvi"),
                             SpacedFrames(3, 10000));
    }

    tcCallbackHandler* mpBridge = nullptr;
    std::unique_ptr<tcImageCatcher> mpCatcher;
    std::unique_ptr<QSignalSpy> mpDropped;
    std::unique_ptr<QSignalSpy> mpStatus;
};

QTEST_MAIN(tcBridgeImagesTest)
#include "bridge_images_test.moc"
