// The timing page against the simulated camera: the values the table shows, reading and sending
// the block, ".ctf" files saved and loaded (short and long ones, and files that are none: a FIFO, a
// device, an oversize file), Send refused before a whole block came, a failed read, and a camera
// change that forgets the block.
#include "TimingRig.h"

#include "SimFaults.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace
{
constexpr uint32_t kShortTimingReplyBytes = 100;

// Used as the rig's camera setup: the simulated camera holds a 2048-row "CAMPROG" sample block,
// which the dock reads when it is built.
void PutSampleTiming(tcSimCamera& arCamera)
{
    const QByteArray lcBlock = SampleTimingBlock(2048, "CAMPROG");
    // The block's bytes are copied into the camera's state inside UpdateState rather than by
    // writing the field directly.
    arCamera.UpdateState([&](tsSimState& arState)
                         { arState.TimingData.assign(lcBlock.constBegin(), lcBlock.constEnd()); });
}

// Loads a ".ctf" holding the block through the page's File Load.
void LoadBlock(tcFactoryRig& arRig, const QTemporaryDir& acDir, const QByteArray& acBlock)
{
    // Every call writes the same "loaded.ctf" in the given folder, so a second call in one test
    // overwrites the first file.
    const QString lcPath = acDir.filePath("loaded.ctf");
    WriteBytes(lcPath, acBlock);
    // The answer must be queued before OnLoadTimingFile, because the load asks the scripted prompt
    // for the path to open.
    arRig.mPrompt.AnswerOpenFile(lcPath);
    arRig.mpDock->OnLoadTimingFile(false);
}
} // namespace

class tcTimingPageTest : public QObject
{
    Q_OBJECT

private slots:
    void TheDockReadsTheCamerasBlockAtConstruction()
    {
        // With true the rig opens a camera, so the handle must be non-negative; tests without a
        // camera pass false.
        tcFactoryRig lcRig(true, PutSampleTiming);
        QVERIFY(lcRig.mnHandle >= 0);
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        // One row per timing value, even for values the sample block leaves at zero.
        QCOMPARE(lrDock.TimingPage()->Table()->rowCount(), kTimingRowCount);
        QCOMPARE(TimingValue(lrDock, "Name").toString(), QStringLiteral("CAMPROG"));
        QCOMPARE(TimingValue(lrDock, "Version").toString(), QStringLiteral("258")); // bytes 02 01
        QCOMPARE(TimingValue(lrDock, "NumRows").toString(), QStringLiteral("2048"));
        // GainCtrl is shown as lowercase hexadecimal text, not decimal like NumRows.
        QCOMPARE(TimingValue(lrDock, "GainCtrl").toString(), QStringLiteral("ff"));
        QCOMPARE(TimingValue(lrDock, "ModelNum").toString(), QString());
        // The host log records the camera call with its return code; 0 is the successful read the
        // table was filled from.
        QVERIFY(lcRig.mHost.LogLines().contains(QStringLiteral("Called VXGetTimingData() : 0")));
        // No cell is editable.
        for (int lnRow = 0; lnRow < kTimingRowCount; ++lnRow)
            for (int lnColumn : {kLabelColumn, kValueColumn})
                QVERIFY(!(lrDock.TimingPage()->Table()->item(lnRow, lnColumn)->flags() & Qt::ItemIsEditable));
        // A read that succeeds raises no dialog at all.
        QCOMPARE(lcRig.mPrompt.Prompts().size(), 0);
    }

    void SaveLoadAndSendRoundTrip()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath("camera.ctf");
        tcFactoryRig lcRig(true, PutSampleTiming);
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        const QStringList lcShown = TimingValues(lrDock);

        lcRig.mPrompt.AnswerSaveFile(lcPath);
        // Saving writes the dock's buffer, which must equal the camera's block byte for byte.
        lrDock.OnSaveTimingFile(false);
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eInformation),
                 QStringList{"Compiled File Generated|The Compiled File image has been saved"});
        QCOMPARE(ReadBytes(lcPath), SimTiming(lcRig.Camera()));

        // Another block from a file: loading shows it; the camera gets it only at Send Data.
        const QString lcOther = lcDir.filePath("other.ctf");
        WriteBytes(lcOther, SampleTimingBlock(512, "OTHER"));
        lcRig.mPrompt.AnswerOpenFile(lcOther);
        lrDock.OnLoadTimingFile(false);
        QCOMPARE(TimingValue(lrDock, "Name").toString(), QStringLiteral("OTHER"));
        QCOMPARE(TimingValue(lrDock, "NumRows").toString(), QStringLiteral("512"));
        // Loading changes only the dock's buffer and table; the camera still holds its own block.
        QVERIFY(SimTiming(lcRig.Camera()) != SampleTimingBlock(512, "OTHER"));
        lrDock.OnSendTimingFile(false);
        // Send reaches the simulated camera asynchronously, so the test first waits for the
        // command and then polls until the camera's state holds the new block.
        QVERIFY(lcRig.AwaitReceived(kSimSetTimingData, 1));
        QTRY_COMPARE_WITH_TIMEOUT(SimTiming(lcRig.Camera()), SampleTimingBlock(512, "OTHER"), kRigWaitMs);

        // The saved file back: the same 29 values as the camera's block showed.
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lrDock.OnLoadTimingFile(false);
        // lcShown was taken before any load, so reloading the saved file must rebuild exactly the
        // camera's table.
        QCOMPARE(TimingValues(lrDock), lcShown);
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 0);
    }

    void ShortAndLongFiles()
    {
        QTemporaryDir lcDir;
        // No camera is needed: loading a file fills the buffer and table on its own.
        tcFactoryRig lcRig(false);
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        const QByteArray lcLoaded = SampleTimingBlock(300, "FIRST");
        LoadBlock(lcRig, lcDir, lcLoaded);
        QCOMPARE(lrDock.TimingBuffer(), lcLoaded);

        // A short file: the message, the buffer and the table as they were.
        WriteBytes(lcDir.filePath("short.ctf"), SampleTimingBlock(400, "SHORT").left(4000));
        lcRig.mPrompt.AnswerOpenFile(lcDir.filePath("short.ctf"));
        // 4000 bytes is short of a whole block, so the load is refused.
        lrDock.OnLoadTimingFile(false);
        // A refusal is a warning that says where the file ends.
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{"Read of Data File Failed|There was a problem reading the data file"});
        // The detail names the file, the byte where it ends (4000) and the size a whole file must
        // have (4356).
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).first().Detail,
                 QStringLiteral("The file %1 ends after byte 4000; a compiled timing file holds 4356 bytes.")
                     .arg(lcDir.filePath("short.ctf")));
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation), 0);
        // After a refused load the previous buffer and table stay in place, here the 300-row
        // "FIRST" block.
        QCOMPARE(lrDock.TimingBuffer(), lcLoaded);
        QCOMPARE(TimingValue(lrDock, "NumRows").toString(), QStringLiteral("300"));

        // A longer file: its first 4356 bytes, no message.
        lcRig.mPrompt.ClearRecords();
        const QByteArray lcLong = SampleTimingBlock(500, "LONG");
        // 100 extra bytes follow a whole block; only the first block's worth is taken.
        WriteBytes(lcDir.filePath("long.ctf"), lcLong + QByteArray(100, 'x'));
        lcRig.mPrompt.AnswerOpenFile(lcDir.filePath("long.ctf"));
        lrDock.OnLoadTimingFile(false);
        QCOMPARE(lrDock.TimingBuffer(), lcLong);
        QCOMPARE(TimingValue(lrDock, "Name").toString(), QStringLiteral("LONG"));
        // The records were cleared just before, so the single prompt is the open dialog itself: no
        // warning and no information box.
        QCOMPARE(lcRig.mPrompt.Prompts().size(), 1); // the open dialog only

        // A file that cannot be opened.
        lcRig.mPrompt.AnswerOpenFile(lcDir.filePath("missing.ctf"));
        lrDock.OnLoadTimingFile(false);
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{"Read of Data File Failed|There was a problem opening the data file"});
        QVERIFY(lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).first().Detail.contains("does not exist"));
        // A failed open also leaves the last good buffer, the "LONG" block.
        QCOMPARE(lrDock.TimingBuffer(), lcLong);
    }

    // Refused before the open, the buffer and table as they were: a FIFO would block the window,
    // /dev/zero would fill the block with zeros.
    void FilesThatAreNoTimingFilesAreRefused_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<QString>("Reason");
        // Kind is either a marker that the test turns into a prepared file or, for the device row,
        // a real path used as it stands.
        QTest::newRow("FIFO") << "fifo" << "it is a FIFO, not a regular file";
        QTest::newRow("character device") << "/dev/zero" << "it is a device, not a regular file";
        QTest::newRow("oversize") << "oversize" << "is larger than";
        QTest::newRow("link to an endless file") << "endless" << "is growing or endless";
    }
    void FilesThatAreNoTimingFilesAreRefused()
    {
        QFETCH(QString, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        tcFactoryRig lcRig(false);
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        const QByteArray lcLoaded = SampleTimingBlock(300, "FIRST");
        LoadBlock(lcRig, lcDir, lcLoaded);
        // Kind is taken as the path unless one of the markers below replaces it.
        QString lcPath = Kind;
        if (Kind == "fifo")
        {
            lcPath = lcDir.filePath("pipe.ctf");
            // A FIFO with no writer would block any attempt to read it, so the dock has to refuse
            // it before opening.
            QVERIFY(mkfifo(QFile::encodeName(lcPath).constData(), 0600) == 0);
        }
        else if (Kind == "oversize")
        {
            lcPath = lcDir.filePath("big.ctf");
            // A whole sample block plus 1 MiB of filler, so the size alone marks the file as too
            // large.
            WriteBytes(lcPath, SampleTimingBlock(400, "BIG") + QByteArray(1024 * 1024, 'x'));
        }
        else if (Kind == "endless")
        {
            // Reports size 0 and never ends.
            lcPath = lcDir.filePath("endless.ctf");
            QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), lcPath));
        }
        else if (!QFile::exists(lcPath))
            QSKIP("no such device here");
        // Clearing drops the records of LoadBlock's open dialog, so the counts below see only this
        // load.
        lcRig.mPrompt.ClearRecords();
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lrDock.OnLoadTimingFile(false);
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation), 0);
        const QStringList lcBoxes = lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcBoxes.size(), 1);
        // VERIFY2 prints the whole warning line when the title, path or reason is missing.
        QVERIFY2(lcBoxes.first().startsWith("Read of Data File Failed|") && lcBoxes.first().contains(lcPath) &&
                     lcBoxes.first().contains(Reason),
                 qPrintable(lcBoxes.first()));
        QCOMPARE(lrDock.TimingBuffer(), lcLoaded);
        // The table still shows the block loaded before the refused file.
        QCOMPARE(TimingValue(lrDock, "Name").toString(), QStringLiteral("FIRST"));
    }

    // One camera's block never goes to another: after the handle changes and the new camera's read
    // fails, the buffer is zero, the table empty, and Send refuses.
    void ACameraChangeForgetsTheBlock()
    {
        tcFactoryRig lcRig(true, PutSampleTiming);
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        QCOMPARE(TimingValue(lrDock, "Name").toString(), QStringLiteral("CAMPROG"));
        tcSimCameraRig lcOther("OTHER-CAM", kRigSensorRows, kRigSensorCols,
                               [](tcSimCamera& arCamera)
                               {
                                   // The other camera's heartbeats are stopped, and its first
                                   // timing reply is cut to 100 bytes, so the dock's read after
                                   // the change fails.
                                   StopSimHeartbeats(arCamera);
                                   arCamera.AddReplyFault(
                                       {teSimReplyFault::Resize, kSimGetTimingData, 1, kShortTimingReplyBytes});
                               });
        // The other camera's block is taken before the change, to prove later that nothing
        // overwrote it.
        const QByteArray lcOtherBlock = SimTiming(lcOther.Camera());
        const int lnOther = lcOther.mnHandle;
        QVERIFY(lnOther >= 0);
        // Switching the handle makes the dock read the new camera; that read gets the short reply.
        lcRig.ChangeHandle(lnOther);
        // The old camera's block is dropped: the buffer is a whole block of zeros and every cell
        // is empty.
        QCOMPARE(lrDock.TimingBuffer(), QByteArray(int(kTimingImageBytes), '\0'));
        for (const QString& lcValue : TimingValues(lrDock))
            QCOMPARE(lcValue, QString());
        lcRig.mPrompt.ClearRecords();
        // With no whole block read from this camera, Send shows one warning instead of sending.
        lrDock.OnSendTimingFile(false);
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        QVERIFY(lcOther.Close() == 0);
        // The other camera never received a set command and still holds its original block.
        QCOMPARE(lcOther.Camera().ReceivedCount(kSimSetTimingData), size_t(0));
        QCOMPARE(SimTiming(lcOther.Camera()), lcOtherBlock);
    }

    void SendIsRefusedBeforeAWholeBlockAndAFailedReadWarns()
    {
        tcFactoryRig lcRig(true,
                           [](tcSimCamera& arCamera)
                           {
                               PutSampleTiming(arCamera);
                               // The first GetTimingData reply is cut to 100 bytes, so the read
                               // the dock makes at construction is incomplete.
                               arCamera.AddReplyFault({teSimReplyFault::Resize, kSimGetTimingData, 1,
                                                       kShortTimingReplyBytes});
                           });
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        // The incomplete read is reported when the dock is built.
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{"GetTimingData Failed|There was a problem reading the timing information from the camera"});
        // Nothing from the short reply is kept; the buffer is a whole block of zeros.
        QCOMPARE(lrDock.TimingBuffer(), QByteArray(int(kTimingImageBytes), '\0'));

        lcRig.mPrompt.ClearRecords();
        lrDock.OnSendTimingFile(false);
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).at(0).Title, QStringLiteral("SetTimingData Failed"));
        // Commands reach the camera asynchronously, so a short wait gives any wrongly sent block
        // time to arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(lcRig.Camera().ReceivedCount(kSimSetTimingData), size_t(0));
        // The camera's own block is unchanged by the refused Send.
        QCOMPARE(SimTiming(lcRig.Camera()), SampleTimingBlock(2048, "CAMPROG"));

        // A whole read later makes Send possible.
        lrDock.OnGetTimingData(false);
        // This second read returns the whole block, as the Name cell shows.
        QCOMPARE(TimingValue(lrDock, "Name").toString(), QStringLiteral("CAMPROG"));
        lrDock.OnSendTimingFile(false);
        // Now Send goes through and the camera receives one set command.
        QVERIFY(lcRig.AwaitReceived(kSimSetTimingData, 1));
    }

    void NoCameraReadsAndSendsNothing()
    {
        tcFactoryRig lcRig(false);
        // Without a camera, reading and sending both do nothing, not even show a warning.
        lcRig.mpDock->OnGetTimingData(false);
        lcRig.mpDock->OnSendTimingFile(false);
        QCOMPARE(lcRig.mPrompt.Prompts().size(), 0);
        QCOMPARE(TimingValue(*lcRig.mpDock, "Name").toString(), QString());
    }

    // A bare name is saved as a compiled timing file; a file in place of the folder is a save that
    // writes nothing, said with the path.
    void SaveCompletesABareNameAndWarnsWhenItCannotWrite()
    {
        QTemporaryDir lcDir;
        tcFactoryRig lcRig(true, PutSampleTiming);
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        lcRig.mPrompt.AnswerSaveFile(lcDir.filePath("camera"));
        // The bare path "camera" is saved with ".ctf" appended.
        lrDock.OnSaveTimingFile(false);
        QCOMPARE(ReadBytes(lcDir.filePath("camera.ctf")), SimTiming(lcRig.Camera()));
        // No file is written under the bare name itself.
        QVERIFY(!QFile::exists(lcDir.filePath("camera")));

        // "plain" is a regular file, so no file can be created below it as if it were a folder.
        WriteBytes(lcDir.filePath("plain"), QByteArray("x"));
        const QString lcUnwritable = lcDir.filePath("plain/camera.ctf");
        lcRig.mPrompt.ClearRecords();
        lcRig.mPrompt.AnswerSaveFile(lcUnwritable);
        lrDock.OnSaveTimingFile(false);
        const QList<tcScriptedPrompt::tsPrompt> lcWarnings = lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        // The failed save is reported under the title "Listing Failed", with the path in the text
        // and a non-empty detail.
        QCOMPARE(lcWarnings.first().Title, QStringLiteral("Listing Failed"));
        QVERIFY(lcWarnings.first().Text.contains(lcUnwritable));
        QVERIFY(!lcWarnings.first().Detail.isEmpty());
        // A failed save shows no "Compiled File Generated" box.
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation), 0);
    }

    void CancelledDialogsDoNothing()
    {
        tcFactoryRig lcRig(false);
        // An empty answer is a cancelled dialog: no load and no save happen.
        lcRig.mPrompt.AnswerOpenFile(QString());
        lcRig.mpDock->OnLoadTimingFile(false);
        lcRig.mPrompt.AnswerSaveFile(QString());
        lcRig.mpDock->OnSaveTimingFile(false);
        // The two prompts are the two dialogs themselves, so neither action showed a message.
        QCOMPARE(lcRig.mPrompt.Prompts().size(), 2);
    }
};

// QTEST_MAIN gives the test an application object, which the dock's widgets need.
QTEST_MAIN(tcTimingPageTest)
#include "timing_page_test.moc"
