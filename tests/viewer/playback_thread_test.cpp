// The replay thread: pacing from the time stamps, each frame once and in order, bad frames
// skipped, pause and resume, and ending promptly however it is stopped, also while it sleeps.
#include "BadFiles.h"
#include "ImageFileRead.h"
#include "PlaybackPacing.h"
#include "PlaybackThread.h"
#include "RecordingFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
QList<int> ImageNos(const QSignalSpy& arSpy)
{
    QList<int> lcNos;
    for (const QList<QVariant>& lrArgs : arSpy)
        lcNos << int(lrArgs.at(0).value<tcIntCamImage>().ImageNo);
    return lcNos;
}
} // namespace

class tcPlaybackThreadTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterImageMetaType(); RegisterPlaybackCmdMetaType(); }

    void PacingFollowsTheStampsWithinBounds_data()
    {
        QTest::addColumn<QTime>("previous");
        QTest::addColumn<QTime>("current");
        QTest::addColumn<int>("delay");
        QTest::newRow("40 ms") << QTime(12, 0, 0, 0) << QTime(12, 0, 0, 40) << 100;
        QTest::newRow("250 ms") << QTime(12, 0, 0, 0) << QTime(12, 0, 0, 250) << 250;
        QTest::newRow("10 s") << QTime(12, 0, 0) << QTime(12, 0, 10) << 3000;
        QTest::newRow("backwards") << QTime(12, 0, 5) << QTime(12, 0, 1) << 100;
        QTest::newRow("over midnight") << QTime(23, 59, 59, 900) << QTime(0, 0, 0, 100) << 100;
    }

    void PacingFollowsTheStampsWithinBounds()
    {
        QFETCH(QTime, previous);
        QFETCH(QTime, current);
        QFETCH(int, delay);
        QCOMPARE(PlaybackDelayMs(previous, current), delay);
    }

    // Frames recorded 40 ms apart come at least 100 ms apart, each once, in order; a one-frame
    // recording is emitted once.
    void EachFrameOnceInOrderAtTheFloorPace_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("count");
        QTest::newRow("pvi three") << "pvi" << 3;
        QTest::newRow("tif three") << "tif" << 3;
        QTest::newRow("pvi one") << "pvi" << 1;
    }

    void EachFrameOnceInOrderAtTheFloorPace()
    {
        QFETCH(QString, format);
        QFETCH(int, count);
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", format, SpacedFrames(count, 40));
        tcPlaybackThread lcThread(lcFile, nullptr);
        QVERIFY(lcThread.IsUsable());
        QCOMPARE(lcThread.StatusMessage(),
                 QStringLiteral("%1 images found in %2").arg(count).arg(lcFolder.filePath("run.d")));
        QSignalSpy lcImages(&lcThread, SIGNAL(NewImage(tcIntCamImage)));
        QList<qint64> lcArrivals;
        QElapsedTimer lcClock;
        connect(&lcThread, &tcPlaybackThread::NewImage, this, [&] { lcArrivals << lcClock.elapsed(); },
                Qt::DirectConnection);
        lcClock.start();
        lcThread.PlaybackControl(PLAYBACK_PLAY);
        QVERIFY(lcThread.wait(kReplayDoneMs));
        QList<int> lcExpected;
        for (int i = 1; i <= count; ++i)
            lcExpected << i;
        QCOMPARE(ImageNos(lcImages), lcExpected);
        for (int i = 1; i < lcArrivals.size(); ++i)
            QVERIFY2(lcArrivals[i] - lcArrivals[i - 1] >= kPlaybackMinDelayMs - 1,
                     qPrintable(QString::number(lcArrivals[i] - lcArrivals[i - 1])));
        const tcIntCamImage lcFirst = lcImages.at(0).at(0).value<tcIntCamImage>();
        QCOMPARE(lcFirst.Pixels, FixtureImage(1, QDateTime()).Pixels);
    }

    // A truncated or emptied frame, and a frame entry that is no regular file (a FIFO must not
    // hang the thread) or never ends, is skipped with a message; the others still come and the
    // replay ends.
    void BadFramesAreSkipped_data()
    {
        QTest::addColumn<bool>("truncate");
        QTest::addColumn<int>("kind"); // a bad file in the frame's place; -1: the frame cut
        QTest::addColumn<int>("skipped");
        QTest::newRow("truncated") << true << -1 << 1;
        QTest::newRow("emptied") << false << -1 << 1;
        QTest::newRow("FIFO") << false << int(eBadFifo) << 1;
        QTest::newRow("link to a device") << false << int(eBadDeviceLink) << 1;
        QTest::newRow("link to an endless file") << false << int(eBadEndlessLink) << 1;
        QTest::newRow("oversize") << false << int(eBadOversize) << 1;
        QTest::newRow("folder") << false << int(eBadFolder) << 1;
    }

    void BadFramesAreSkipped()
    {
        QFETCH(bool, truncate);
        QFETCH(int, kind);
        QFETCH(int, skipped);
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(3, 40));
        const QString lcFramePath = lcFolder.filePath("run.d/0000000002.pvi");
        std::unique_ptr<tcBadFile> lpBad;
        if (kind >= 0)
        {
            lpBad = std::make_unique<tcBadFile>(teBadFile(kind), lcFramePath, QByteArray("x"),
                                                LargestImageFileBytes(lcFramePath) + 1);
            QVERIFY(lpBad->IsMade());
        }
        else
        {
            QFile lcFrame(lcFramePath);
            QVERIFY(lcFrame.open(QIODevice::ReadWrite));
            QVERIFY(lcFrame.resize(truncate ? lcFrame.size() - 5 : 0));
        }
        tcPlaybackThread lcThread(lcFile, nullptr);
        QSignalSpy lcImages(&lcThread, SIGNAL(NewImage(tcIntCamImage)));
        QSignalSpy lcSkipped(&lcThread, SIGNAL(FrameSkipped(QString)));
        if (skipped > 0) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("0000000002.pvi, skipped"));
        lcThread.PlaybackControl(PLAYBACK_PLAY);
        QVERIFY(lcThread.wait(kReplayDoneMs));
        QCOMPARE(ImageNos(lcImages), (QList<int>{1, 3}));
        QCOMPARE(lcSkipped.size(), skipped);
    }

    // A frame folder holding, named like frames, a link to an endless file, a FIFO, a folder and a
    // link to a device: each is reported skipped with what it is before the first frame comes,
    // the regular frames replay in order, and stop ends the replay at once.
    void EntriesThatAreNoFramesAreSkipped_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("replayed to the end") << false;
        QTest::newRow("stopped after the first frame") << true;
    }

    void EntriesThatAreNoFramesAreSkipped()
    {
        QFETCH(bool, stop);
        QTemporaryDir lcFolder;
        const QString lcFile =
            MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(7, stop ? kPlaybackMaxDelayMs : 40));
        const struct
        {
            int ImageNo;
            teBadFile Kind;
            const char* Cause;
        } lcBad[] = {{1, eBadEndlessLink, "growing or endless"},
                     {2, eBadFifo, "it is a FIFO, not a regular file"},
                     {3, eBadFolder, "it is a folder, not a regular file"},
                     {4, eBadDeviceLink, "it is a device, not a regular file"}};
        std::vector<std::unique_ptr<tcBadFile>> lcMade;
        for (const auto& lrBad : lcBad)
        {
            const QString lcPath =
                lcFolder.filePath("run.d/" + RecordingFiles::FrameFileName(uint32_t(lrBad.ImageNo), "pvi"));
            QVERIFY(QFile::remove(lcPath));
            lcMade.push_back(std::make_unique<tcBadFile>(lrBad.Kind, lcPath, QByteArray(), 0));
            QVERIFY(lcMade.back()->IsMade());
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(lrBad.Cause)));
        }
        auto lpThread = std::make_unique<tcPlaybackThread>(lcFile, nullptr);
        QCOMPARE(lpThread->FrameCount(), 4); // the regular files and the link to the endless file
        QSignalSpy lcImages(lpThread.get(), SIGNAL(NewImage(tcIntCamImage)));
        QSignalSpy lcSkipped(lpThread.get(), SIGNAL(FrameSkipped(QString)));
        lpThread->PlaybackControl(PLAYBACK_PLAY);
        if (stop)
        {
            QTRY_COMPARE(lcImages.size(), 1);
            lpThread->PlaybackControl(PLAYBACK_STOP);
        }
        QVERIFY(lpThread->wait(kReplayDoneMs));
        QCOMPARE(ImageNos(lcImages), stop ? (QList<int>{5}) : (QList<int>{5, 6, 7}));
        QCOMPARE(lcSkipped.size(), 4);
        for (const auto& lrBad : lcBad)
        {
            const QString lcName = RecordingFiles::FrameFileName(uint32_t(lrBad.ImageNo), "pvi");
            const auto lcNamed = std::find_if(lcSkipped.begin(), lcSkipped.end(), [&](const QList<QVariant>& arArgs)
                                              { return arArgs.at(0).toString().contains(lcName); });
            QVERIFY2(lcNamed != lcSkipped.end(), qPrintable(lcName));
            QVERIFY2(lcNamed->at(0).toString().contains(QLatin1String(lrBad.Cause)),
                     qPrintable(lcNamed->at(0).toString()));
        }
    }

    // Stop ends a replay whose folder holds a FIFO frame, whichever frame it stands at.
    void StopEndsReplayWithFifoFrame()
    {
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(3, 2000));
        tcBadFile lcFifo(eBadFifo, lcFolder.filePath("run.d/0000000002.pvi"), QByteArray(), 0);
        QVERIFY(lcFifo.IsMade());
        auto lpThread = std::make_unique<tcPlaybackThread>(lcFile, nullptr);
        QSignalSpy lcImages(lpThread.get(), SIGNAL(NewImage(tcIntCamImage)));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("0000000002.pvi, skipped"));
        lpThread->PlaybackControl(PLAYBACK_PLAY);
        QTRY_COMPARE(lcImages.size(), 1);
        lpThread->PlaybackControl(PLAYBACK_STOP);
        QVERIFY(lpThread->wait(kReplayDoneMs));
        QVERIFY(lcImages.size() <= 2);
    }

    void EmptyFolderEndsAtOnce()
    {
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "empty.rec", "pvi", {});
        tcPlaybackThread lcThread(lcFile, nullptr);
        QVERIFY(lcThread.IsUsable());
        QCOMPARE(lcThread.StatusMessage(), QStringLiteral("No images found in ") + lcFolder.filePath("empty.d"));
        QSignalSpy lcImages(&lcThread, SIGNAL(NewImage(tcIntCamImage)));
        lcThread.PlaybackControl(PLAYBACK_PLAY);
        QVERIFY(lcThread.wait(kReplayDoneMs));
        QCOMPARE(lcImages.size(), 0);
    }

    // Paused, nothing comes, also past the frames' pace; play resumes where it stood.
    void PauseHoldsUntilPlay()
    {
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "run.rec", "pvi", SpacedFrames(3, 40));
        tcPlaybackThread lcThread(lcFile, nullptr);
        QSignalSpy lcImages(&lcThread, SIGNAL(NewImage(tcIntCamImage)));
        lcThread.PlaybackControl(PLAYBACK_PLAY);
        QTRY_COMPARE(lcImages.size(), 1);
        lcThread.PlaybackControl(PLAYBACK_PAUSED);
        QTest::qWait(4 * kPlaybackMinDelayMs);
        QVERIFY(lcImages.size() <= 2); // the frame due right at the pause may still come
        const int lnHeld = lcImages.size();
        QTest::qWait(2 * kPlaybackMinDelayMs);
        QCOMPARE(lcImages.size(), lnHeld);
        lcThread.PlaybackControl(PLAYBACK_PLAY);
        QVERIFY(lcThread.wait(kReplayDoneMs));
        QCOMPARE(ImageNos(lcImages), (QList<int>{1, 2, 3}));
    }

    // Frames 10 s apart make the replay sleep 3 s: stop, and destroying the thread, end it at
    // once; nothing is emitted after the stop.
    void StopDuringALongWaitEndsAtOnce_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("stop") << false;
        QTest::newRow("destroyed while sleeping") << true;
    }

    void StopDuringALongWaitEndsAtOnce()
    {
        QFETCH(bool, destroy);
        QTemporaryDir lcFolder;
        const QString lcFile = MakeRecording(lcFolder.path(), "slow.rec", "pvi", SpacedFrames(3, 10000));
        auto lpThread = std::make_unique<tcPlaybackThread>(lcFile, nullptr);
        QSignalSpy lcImages(lpThread.get(), SIGNAL(NewImage(tcIntCamImage)));
        QElapsedTimer lcClock;
        lcClock.start();
        lpThread->PlaybackControl(PLAYBACK_PLAY);
        QTRY_COMPARE(lcImages.size(), 1);
        QTest::qWait(kPlaybackMinDelayMs); // now inside the 3 s sleep
        if (destroy)
        {
            lpThread.reset();
        }
        else
        {
            lpThread->PlaybackControl(PLAYBACK_STOP);
            QVERIFY(lpThread->wait(kReplayDoneMs));
            QCOMPARE(lcImages.size(), 1);
        }
        // The 3 s sleep began after the first frame, so a replay that sat it out ends at least 3 s
        // after play; an end before then was woken, however loaded the machine.
        QVERIFY2(lcClock.elapsed() < kPlaybackMaxDelayMs, qPrintable(QString::number(lcClock.elapsed())));
    }
};

QTEST_MAIN(tcPlaybackThreadTest)
#include "playback_thread_test.moc"
