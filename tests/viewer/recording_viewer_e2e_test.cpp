// Recording and replay in the real viewer, offscreen, against the camera simulator on loopback:
// the operator records the streaming camera through the record and playback panel, the camera is
// disconnected and connected again mid-way (its image numbers restart, no frame is overwritten),
// the recording is stopped and replayed while the camera keeps streaming. Every replayed image is
// the simulator's picture of its frame, header and pixels, in the recorded order, once, and no
// camera image reaches the window meanwhile. Then recordings that are broken in one way each: a
// clear message, and nothing outside the recording's own folder is read or removed.
#include "PlaybackControl.h"
#include "RecordingFiles.h"
#include "RecordingFixture.h"
#include "SimPixelPattern.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace
{
constexpr uint16_t kRecordedRows = 12;
constexpr uint16_t kRecordedCols = 20;
// Faster than the replay's floor of 100 ms, so the replay paces itself; slow enough for the
// bridge to show every image.
constexpr uint32_t kLiveFramePeriodMs = 40;
// Frames recorded before the camera is reopened, and again after.
constexpr int kFramesPerSession = 5;
constexpr unsigned short kStreamUntilAborted = 0; // frames of a read: 0 reads until VXAbortRead
constexpr unsigned short kNoClearCycles = 0;
// Upper bound for a connection, a few frames or a replay of a dozen frames at 100 ms each.
constexpr int kRecordingWaitMs = 20000;
// Live images the camera sends while the window shows a replay: the replay lasts longer.
constexpr int kLiveImagesDuringReplay = 3;

// Who sent it and which frame it is: what must match between recording and replay.
struct tsFrameId
{
    int ImageNo = 0;
    int FrameSeqNo = 0;
    bool operator==(const tsFrameId& arOther) const
    {
        return ImageNo == arOther.ImageNo && FrameSeqNo == arOther.FrameSeqNo;
    }
};

QList<tsFrameId> FrameIds(const QList<tcIntCamImage>& acImages)
{
    QList<tsFrameId> lcIds;
    for (const tcIntCamImage& lrImage : acImages)
        lcIds << tsFrameId{int(lrImage.ImageNo), int(lrImage.FrameSeqNo)};
    return lcIds;
}

QString DescribeIds(const QList<tsFrameId>& acIds)
{
    QStringList lcParts;
    for (const tsFrameId& lrId : acIds)
        lcParts << QStringLiteral("%1/%2").arg(lrId.ImageNo).arg(lrId.FrameSeqNo);
    return lcParts.join(QLatin1Char(' '));
}

// Empty when the image is the simulator's full-frame area image of its frame, else what differs.
QString PatternMismatch(const tcIntCamImage& arImage)
{
    if (arImage.ImageType != VX_IMAGE_TYPE_AREA)
        return QStringLiteral("image type %1").arg(arImage.ImageType);
    if (arImage.Rows != kRecordedRows || arImage.Cols != kRecordedCols || arImage.ActiveRows != kRecordedRows ||
        arImage.ActiveCols != kRecordedCols || arImage.StartRow != 0 || arImage.StartCol != 0)
        return QStringLiteral("window %1 x %2 at %3,%4 of %5 x %6")
            .arg(arImage.Cols)
            .arg(arImage.Rows)
            .arg(arImage.StartCol)
            .arg(arImage.StartRow)
            .arg(arImage.ActiveCols)
            .arg(arImage.ActiveRows);
    if (arImage.Pixels.size() != kRecordedRows * kRecordedCols)
        return QStringLiteral("%1 pixels").arg(arImage.Pixels.size());
    for (int lnRow = 0; lnRow < kRecordedRows; ++lnRow)
        for (int lnCol = 0; lnCol < kRecordedCols; ++lnCol)
        {
            const int lnExpected = SimPixel16(uint32_t(arImage.FrameSeqNo), uint32_t(lnRow), uint32_t(lnCol));
            const int lnActual = arImage.Pixels.at(lnRow * kRecordedCols + lnCol);
            if (lnActual != lnExpected)
                return QStringLiteral("frame %1 pixel (%2,%3) is %4, not %5")
                    .arg(arImage.FrameSeqNo)
                    .arg(lnRow)
                    .arg(lnCol)
                    .arg(lnActual)
                    .arg(lnExpected);
        }
    return QString();
}

tcIntCamImage ReadFrameFile(const QString& acPath)
{
    tcIntCamImage lcImage;
    if (acPath.endsWith(QLatin1String(".tif")))
    {
        lcImage.ReadTiff(acPath);
    }
    else
    {
        QFile lcFile(acPath);
        if (lcFile.open(QIODevice::ReadOnly)) lcImage.ReadBinary(&lcFile);
    }
    return lcImage;
}

QByteArray FileBytes(const QString& acPath)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::ReadOnly) ? lcFile.readAll() : QByteArray();
}

bool WriteBytes(const QString& acPath, const QByteArray& acBytes)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::WriteOnly) && lcFile.write(acBytes) == acBytes.size();
}

// The viewer with the simulated camera connected and streaming, and the panel shown as the
// operator shows it (View, "Playback/Record").
class tcRecordingRig
{
public:
    tcRecordingRig() : mcHarness(tsSimCcdCamera{kRecordedRows, kRecordedCols, kLiveFramePeriodMs}) {}

    // Empty when the window opened, the camera connected and its stream started.
    QString Start()
    {
        const QString lcFailure = mcHarness.OpenAndConnect();
        if (!lcFailure.isEmpty()) return lcFailure;
        QObject::connect(&Window(), &tcMainGuiWindow::ImageCallbackReceived, &mcWatch,
                         [this](const tcIntCamImage& acImage) { OnImage(acImage); });
        QObject::connect(Window().statusBar(), &QStatusBar::messageChanged, &mcWatch,
                         [this](const QString& acText) { StatusTexts << acText; });
        for (QAction* lpAction : Window().findChildren<QAction*>())
            if (lpAction->text() == QLatin1String("Playback/Record")) lpAction->trigger();
        if (!Panel().isVisible()) return QStringLiteral("the View menu did not show the playback panel");
        return StartStream();
    }

    QString StartStream()
    {
        const int lnResult =
            VXReadCCDArea(Window().GetCameraHandle(), nullptr, kStreamUntilAborted, kNoClearCycles);
        return lnResult == VXRC_OK ? QString() : QStringLiteral("the stream did not start: %1").arg(lnResult);
    }

    // The camera's frame sequence number of the read under way.
    int ReadProgress() const
    {
        int lnSeqNo = 0;
        VXGetReadProgress(mcHarness.Window().GetCameraHandle(), &lnSeqNo);
        return lnSeqNo;
    }

    tcViewerHarness& Harness() { return mcHarness; }
    tcMainGuiWindow& Window() const { return mcHarness.Window(); }
    tcPlaybackControl& Panel() const { return *Window().PlaybackPanel(); }
    template <typename tWidget> tWidget& Control(const char* acName) const
    {
        tWidget* lpControl = Panel().findChild<tWidget*>(QLatin1String(acName));
        if (!lpControl) qFatal("the playback panel has no %s", acName);
        return *lpControl;
    }
    // Every status bar message since Start: a loaded machine's queue warnings may follow the one a
    // test looks for before it looks.
    QStringList StatusTexts;
    bool ShowedStatus(const QString& acPart) const
    {
        return std::any_of(StatusTexts.cbegin(), StatusTexts.cend(),
                           [&acPart](const QString& acText) { return acText.contains(acPart); });
    }

    // The images the window showed while it was in NORMAL mode, and those while it replayed.
    QList<tcIntCamImage> LiveImages;
    QList<tcIntCamImage> ReplayedImages;

private:
    void OnImage(const tcIntCamImage& acImage)
    {
        const tePlaybackCmd leMode = Panel().Mode();
        if (leMode == PLAYBACK_PLAY || leMode == PLAYBACK_PAUSED)
            ReplayedImages << acImage;
        else
            LiveImages << acImage;
    }

    tcViewerHarness mcHarness;
    QObject mcWatch; // ends the window connection before the harness closes the window
};
} // namespace

Q_DECLARE_METATYPE(tsFrameId)

namespace QTest
{
template <> char* toString(const tsFrameId& arId)
{
    return qstrdup(qPrintable(DescribeIds({arId})));
}
} // namespace QTest

class tcRecordingViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void RecordReopenAndReplay_data()
    {
        QTest::addColumn<QString>("type");   // the panel's file type
        QTest::addColumn<QString>("format"); // the frames' suffix
        QTest::newRow("pvi") << "PVI"
                             << "pvi";
        QTest::newRow("tif") << "TIFF"
                             << "tif";
    }

    void RecordReopenAndReplay()
    {
        QFETCH(QString, type);
        QFETCH(QString, format);
        QTemporaryDir lcFolder;
        const QString lcRecording = lcFolder.filePath("session.one.rec");
        const QString lcFrames = lcFolder.filePath("session.d");

        tcRecordingRig lcRig;
        const QString lcStarted = lcRig.Start();
        QVERIFY2(lcStarted.isEmpty(), qPrintable(lcStarted));
        QTRY_VERIFY_WITH_TIMEOUT(lcRig.LiveImages.size() >= 2, kRecordingWaitMs);

        // A new recording file, the file type, Record, while the camera streams.
        lcRig.Harness().Prompt().AnswerSaveFile(lcRecording);
        lcRig.Control<QAbstractButton>("mpNewFile").click();
        QCOMPARE(lcRig.Panel().RecordingFile(), lcRecording);
        lcRig.Control<QComboBox>("mpFileType").setCurrentText(type);
        lcRig.Control<QAbstractButton>("recordButton").click();
        QCOMPARE(lcRig.Panel().Mode(), PLAYBACK_RECORD);
        QTRY_VERIFY_WITH_TIMEOUT(RecordingFiles::FrameFiles(lcFrames, format).size() >= kFramesPerSession,
                                 kRecordingWaitMs);

        // The camera disconnected and connected again: its image numbers start from 1 again and
        // the recording goes on.
        const int lnFirstHandle = lcRig.Window().GetCameraHandle();
        lcRig.Harness()
            .FindIn<QAbstractButton>(QLatin1String(kConnectionDockName), "disconnectButton")
            ->click();
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.Window().GetCameraHandle(), -1, kRecordingWaitMs);
        QCOMPARE(VXisCameraReady(lnFirstHandle), int(VXRC_BAD_HANDLE));
        const int lnFramesBefore = RecordingFiles::FrameFiles(lcFrames, format).size();
        QVERIFY2(lcRig.Harness().ConnectThroughDock() >= 0, qPrintable(lcRig.Harness().ConnectFailure()));
        const QString lcRestarted = lcRig.StartStream();
        QVERIFY2(lcRestarted.isEmpty(), qPrintable(lcRestarted));
        QCOMPARE(lcRig.Panel().Mode(), PLAYBACK_RECORD);
        QTRY_VERIFY_WITH_TIMEOUT(RecordingFiles::FrameFiles(lcFrames, format).size() >=
                                     lnFramesBefore + kFramesPerSession,
                                 kRecordingWaitMs);
        lcRig.Control<QAbstractButton>("stopButton").click();
        QCOMPARE(lcRig.Panel().Mode(), PLAYBACK_NORMAL);
        QVERIFY2(!lcRig.ShowedStatus(QStringLiteral("could not be written")),
                 qPrintable(lcRig.StatusTexts.join('\n')));

        // What was recorded: the recording file names the frame folder and format; frames of the
        // first session are named by their image numbers, those after the reopening (whose numbers
        // restart at 1) take the numbers after the last one, so none was overwritten.
        QSettings lcRecordingFile(lcRecording, QSettings::IniFormat);
        QCOMPARE(lcRecordingFile.value("dir").toString(), lcFrames);
        QCOMPARE(lcRecordingFile.value("format").toString(), format);
        const QStringList lcNames = RecordingFiles::FrameFiles(lcFrames, format);
        QCOMPARE(QDir(lcFrames).entryList(QDir::Files).size(), lcNames.size());
        QList<tcIntCamImage> lcRecorded;
        int lnReopenedAt = -1;
        for (int lnIndex = 0; lnIndex < lcNames.size(); ++lnIndex)
        {
            const tcIntCamImage lcImage = ReadFrameFile(lcFrames + QLatin1Char('/') + lcNames.at(lnIndex));
            const QString lcMismatch = PatternMismatch(lcImage);
            QVERIFY2(lcMismatch.isEmpty(),
                     qPrintable(lcNames.at(lnIndex) + QStringLiteral(": ") + lcMismatch));
            const qint64 lnNameNo = lcNames.at(lnIndex).left(RecordingFiles::kFrameNumberDigits).toLongLong();
            if (lnIndex > 0 && lcImage.ImageNo <= lcRecorded.last().ImageNo)
            {
                QCOMPARE(lnReopenedAt, -1); // the camera restarted its numbers once
                lnReopenedAt = lnIndex;
                QCOMPARE(int(lcImage.ImageNo), 1);
            }
            if (lnReopenedAt < 0)
            {
                QCOMPARE(lnNameNo, qint64(lcImage.ImageNo));
            }
            else
            {
                const qint64 lnLastBefore =
                    lcNames.at(lnReopenedAt - 1).left(RecordingFiles::kFrameNumberDigits).toLongLong();
                QCOMPARE(lnNameNo, lnLastBefore + lnIndex - lnReopenedAt + 1);
            }
            if (lnIndex > 0 && lnIndex != lnReopenedAt)
                QCOMPARE(int(lcImage.ImageNo), int(lcRecorded.last().ImageNo) + 1); // none missing
            lcRecorded << lcImage;
        }
        QVERIFY2(lnReopenedAt >= kFramesPerSession && lcNames.size() - lnReopenedAt >= kFramesPerSession,
                 qPrintable(lcNames.join(' ')));
        QVERIFY(lcRecorded.first().ImageNo > 1); // the recording began while the camera streamed

        // The replay, with the camera still streaming: exactly the recorded frames, in order,
        // once, each the simulator's picture, and no camera image in between.
        const int lnProgressBefore = lcRig.ReadProgress();
        lcRig.ReplayedImages.clear();
        lcRig.Harness().Prompt().AnswerOpenFile(lcRecording);
        lcRig.Control<QAbstractButton>("mpChooseFile").click();
        lcRig.Control<QAbstractButton>("playButton").click();
        QCOMPARE(lcRig.Panel().Mode(), PLAYBACK_PLAY);
        QTRY_COMPARE_WITH_TIMEOUT(lcRig.Panel().Mode(), PLAYBACK_NORMAL, kRecordingWaitMs);
        QVERIFY2(lcRig.ReadProgress() >= lnProgressBefore + kLiveImagesDuringReplay,
                 qPrintable(QStringLiteral("%1 -> %2").arg(lnProgressBefore).arg(lcRig.ReadProgress())));
        QCOMPARE(FrameIds(lcRig.ReplayedImages), FrameIds(lcRecorded));
        for (int lnIndex = 0; lnIndex < lcRig.ReplayedImages.size(); ++lnIndex)
        {
            const tcIntCamImage& lrReplayed = lcRig.ReplayedImages.at(lnIndex);
            const QString lcMismatch = PatternMismatch(lrReplayed);
            QVERIFY2(lcMismatch.isEmpty(),
                     qPrintable(QStringLiteral("replayed %1: %2").arg(lnIndex).arg(lcMismatch)));
            QCOMPARE(lrReplayed.Pixels, lcRecorded.at(lnIndex).Pixels);
        }

        // Afterwards the camera's images are shown again.
        const int lnLiveBefore = lcRig.LiveImages.size();
        QTRY_VERIFY_WITH_TIMEOUT(lcRig.LiveImages.size() > lnLiveBefore, kRecordingWaitMs);
        QCOMPARE(VXAbortRead(lcRig.Window().GetCameraHandle()), int(VXRC_OK));
    }

    // Recordings broken in one way each, in a folder beside others that hold frame-named files:
    // replaying gives a clear message (a broken frame is skipped, the others come; an unusable file
    // leaves the viewer showing the camera), and recording over the file afterwards removes nothing
    // outside the recording's own folder.
    void BadRecordings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing frame") << "missing frame"
                                       << "0000000002.pvi, skipped";
        QTest::newRow("truncated frame") << "truncated frame"
                                         << "0000000002.pvi, skipped";
        QTest::newRow("not an INI file") << "not ini"
                                         << "is not a recording file";
        QTest::newRow("missing file") << "missing file"
                                      << "not found";
        QTest::newRow("dir elsewhere") << "dir elsewhere"
                                       << "names the folder %OTHER%, not its own folder %OWN%";
        QTest::newRow("format star") << "format *"
                                     << "names an unknown format \"*\"";
        QTest::newRow("format ../x") << "format ../x"
                                     << "names an unknown format \"../x\"";
    }

    void BadRecordings()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        QTemporaryDir lcRoot;
        // Outside the recording: another recording's frames (where a bad "dir" points), frame-named
        // files in the parent folder and a file "x" where "../x" would lead from the frame folder.
        const QString lcOther = MakeRecording(lcRoot.path(), "other.rec", "pvi", SpacedFrames(2, 40));
        const QString lcOtherFrames = RecordingFiles::FrameDirectory(lcOther);
        QVERIFY(QDir().mkpath(lcRoot.filePath("rec")));
        const QString lcFile = MakeRecording(lcRoot.filePath("rec"), "bad.rec", "pvi", SpacedFrames(3, 40));
        const QString lcOwnFrames = RecordingFiles::FrameDirectory(lcFile);
        QVERIFY(
            WriteBytes(lcRoot.filePath("rec/0000000001.pvi"), FileBytes(lcOwnFrames + "/0000000001.pvi")));
        QVERIFY(WriteBytes(lcRoot.filePath("rec/x"), "not a frame"));
        QVERIFY(WriteBytes(lcRoot.filePath("rec/keep.pvi"), "kept"));
        QMap<QString, QByteArray> lcOutside;
        for (const QString& lrPath : {lcOtherFrames + "/0000000001.pvi", lcOtherFrames + "/0000000002.pvi",
                                      lcOther, lcRoot.filePath("rec/0000000001.pvi"),
                                      lcRoot.filePath("rec/x"), lcRoot.filePath("rec/keep.pvi")})
            lcOutside.insert(lrPath, FileBytes(lrPath));

        const QString lcFrame2 = lcOwnFrames + "/0000000002.pvi";
        if (kind == QLatin1String("missing frame"))
        {
            // Listed, but nothing can be read: a link whose file is gone.
            QVERIFY(QFile::remove(lcFrame2));
            QVERIFY(QFile::link(lcRoot.filePath("gone.pvi"), lcFrame2));
        }
        else if (kind == QLatin1String("truncated frame"))
        {
            const QByteArray lcBytes = FileBytes(lcFrame2);
            QVERIFY(WriteBytes(lcFrame2, lcBytes.left(lcBytes.size() - 5)));
        }
        else if (kind == QLatin1String("not ini"))
        {
            QVERIFY(WriteBytes(lcFile, QByteArray("\x00\x01\x02\xff binary\n=\n", 14)));
        }
        else if (kind == QLatin1String("missing file"))
        {
            QVERIFY(QFile::remove(lcFile));
        }
        else
        {
            QSettings lcSettings(lcFile, QSettings::IniFormat);
            if (kind == QLatin1String("dir elsewhere")) lcSettings.setValue("dir", lcOtherFrames);
            if (kind.startsWith(QLatin1String("format "))) lcSettings.setValue("format", kind.mid(7));
        }
        message.replace("%OTHER%", lcOtherFrames).replace("%OWN%", lcOwnFrames);
        const bool lbFrameFault = kind.endsWith(QLatin1String("frame"));

        tcRecordingRig lcRig;
        const QString lcStarted = lcRig.Start();
        QVERIFY2(lcStarted.isEmpty(), qPrintable(lcStarted));
        lcRig.Harness().Prompt().AnswerOpenFile(lcFile);
        lcRig.Control<QAbstractButton>("mpChooseFile").click();
        QCOMPARE(lcRig.Panel().RecordingFile(), lcFile);
        // A file that is there but cannot be used is refused when chosen, and play is not offered;
        // a missing one (a recording yet to be made) is refused when play is pressed.
        const bool lbRefusedWhenChosen = !lbFrameFault && kind != QLatin1String("missing file");
        if (lbRefusedWhenChosen)
        {
            QVERIFY(!lcRig.Control<QAbstractButton>("playButton").isEnabled());
        }
        else
        {
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(message)));
            lcRig.Control<QAbstractButton>("playButton").click();
        }
        if (lbFrameFault)
        {
            QCOMPARE(lcRig.Panel().Mode(), PLAYBACK_PLAY);
            QTRY_COMPARE_WITH_TIMEOUT(lcRig.Panel().Mode(), PLAYBACK_NORMAL, kRecordingWaitMs);
            QCOMPARE(FrameIds(lcRig.ReplayedImages), (QList<tsFrameId>{{1, 1}, {3, 3}}));
            QVERIFY2(lcRig.ShowedStatus(message), qPrintable(lcRig.StatusTexts.join('\n')));
        }
        else
        {
            QCOMPARE(lcRig.Panel().Mode(), PLAYBACK_NORMAL);
            QCOMPARE(lcRig.ReplayedImages.size(), 0);
            const int lnLiveBefore = lcRig.LiveImages.size();
            QTRY_VERIFY_WITH_TIMEOUT(lcRig.LiveImages.size() > lnLiveBefore, kRecordingWaitMs);
            const QStringList lcWarnings = lcRig.Harness().Prompt().Lines(tcScriptedPrompt::eWarning);
            QCOMPARE(lcWarnings.size(), 1);
            QVERIFY2(lcWarnings.at(0).contains(message), qPrintable(lcWarnings.at(0)));
            if (!lbRefusedWhenChosen)
                QVERIFY2(lcRig.ShowedStatus(message), qPrintable(lcRig.StatusTexts.join('\n')));
        }

        // Recording over it: only the recording's own frames go.
        if (QFileInfo::exists(lcFile)) lcRig.Harness().Prompt().AnswerQuestion(true);
        lcRig.Control<QAbstractButton>("recordButton").click();
        QCOMPARE(lcRig.Panel().Mode(), PLAYBACK_RECORD);
        QTRY_VERIFY_WITH_TIMEOUT(!RecordingFiles::FrameFiles(lcOwnFrames, "pvi").isEmpty(), kRecordingWaitMs);
        lcRig.Control<QAbstractButton>("stopButton").click();
        QCOMPARE(lcRig.Panel().Mode(), PLAYBACK_NORMAL);
        QCOMPARE(VXAbortRead(lcRig.Window().GetCameraHandle()), int(VXRC_OK));
        for (auto lcIt = lcOutside.cbegin(); lcIt != lcOutside.cend(); ++lcIt)
            QVERIFY2(FileBytes(lcIt.key()) == lcIt.value(), qPrintable(lcIt.key()));
        // The old frames went (the new ones are the camera's), and the recording names its own
        // folder. Without a recording file nobody was asked, and frames left in the folder stay.
        if (kind != QLatin1String("missing file"))
            for (const QString& lrName : RecordingFiles::FrameFiles(lcOwnFrames, "pvi"))
                QCOMPARE(ReadFrameFile(lcOwnFrames + QLatin1Char('/') + lrName).Rows, int(kRecordedRows));
        QCOMPARE(QSettings(lcFile, QSettings::IniFormat).value("dir").toString(), lcOwnFrames);
        QCOMPARE(lcRig.Harness().Prompt().Errors(), QStringList());
    }
};

VX_VIEWER_TEST_MAIN(tcRecordingViewerTest, {"connectdock"}, {"Connection"})

#include "recording_viewer_e2e_test.moc"
