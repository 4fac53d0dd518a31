// Which files belong to a recording: its frame folder and frame names, the checks on a recording
// file, and the removal of its frames, which never touches anything outside its own folder.
#include "BadFiles.h"
#include "BadTargets.h"
#include "RecordingFiles.h"
#include "RecordingFixture.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Checks the RecordingFiles functions on real files in temporary folders, so that each case sees
// actual names, links, FIFOs and folders on disk.
class tcRecordingFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void FrameFolderAndName_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("folder");
        // The folder is the file's path up to the first dot of its name, plus ".d":
        // "/data/run.a.rec" gives "/data/run.d", not "/data/run.a.d".
        QTest::newRow("plain") << "/data/test.rec" << "/data/test.d";
        QTest::newRow("two dots") << "/data/run.a.rec" << "/data/run.d";
        // A relative file name yields an absolute folder, resolved against the current directory.
        QTest::newRow("relative") << "rel.rec" << QDir::currentPath() + "/rel.d";
    }

    void FrameFolderAndName()
    {
        QFETCH(QString, file);
        QFETCH(QString, folder);
        QCOMPARE(RecordingFiles::FrameDirectory(file), folder);
        // Numbers are zero-padded to ten digits: 42 becomes "0000000042". The largest uint32_t,
        // 4294967295, already has ten digits and is written unpadded.
        QCOMPARE(RecordingFiles::FrameFileName(42, "pvi"), QStringLiteral("0000000042.pvi"));
        QCOMPARE(RecordingFiles::FrameFileName(4294967295u, "tif"), QStringLiteral("4294967295.tif"));
    }

    void FrameNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("frame");
        // A frame name is exactly ten decimal digits, a dot and exactly the given format. Eleven
        // digits, fewer digits, any letter or a longer or different suffix fails.
        QTest::newRow("frame") << "0000000001.pvi" << true;
        QTest::newRow("other format") << "0000000001.tif" << false;
        QTest::newRow("eleven digits") << "00000000003.pvi" << false;
        QTest::newRow("short") << "123.pvi" << false;
        QTest::newRow("word") << "keep.pvi" << false;
        QTest::newRow("letter inside") << "00000a0001.pvi" << false;
        QTest::newRow("suffix longer") << "0000000001.pvix" << false;
        QTest::newRow("wildcard") << "0000000001.*" << false;
    }

    void FrameNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, frame);
        QCOMPARE(RecordingFiles::IsFrameFileName(name, "pvi"), frame);
    }

    // A recording file that cannot be used says why, naming both folders when "dir" points
    // elsewhere.
    void BadRecordingFiles_data()
    {
        // An empty content makes the test write no file, so the read meets a missing path.
        QTest::addColumn<QString>("content"); // empty: no file at all
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << "" << "not found";
        QTest::newRow("not INI") << "\x01\x02 just bytes\n[[[" << "is not a recording file";
        // The placeholders become real paths inside the test's temporary folder before the
        // comparison.
        QTest::newRow("dir elsewhere") << "dir=%OTHER%\nformat=pvi\n" << "names the folder %OTHER%, not its own folder %OWN%";
        QTest::newRow("format star") << "dir=%OWN%\nformat=*\n" << "unknown format \"*\"";
        QTest::newRow("format path") << "dir=%OWN%\nformat=../x\n" << "unknown format \"../x\"";
        // A typed value whose count is damaged: the settings library would allocate it whole.
        QTest::newRow("typed value") << "dir=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\nformat=pvi\n"
                                     << "is not a recording file";
        // The 70000 padding characters put the file above 64 KiB.
        QTest::newRow("oversize") << "dir=%OWN%\nformat=pvi\n" + QString(70000, ';') << "is larger than";
    }

    void BadRecordingFiles()
    {
        QFETCH(QString, content);
        QFETCH(QString, error);
        QTemporaryDir lcFolder;
        const QString lcFile = lcFolder.filePath("bad.rec");
        const QString lcOwn = lcFolder.filePath("bad.d");
        const QString lcOther = lcFolder.filePath("other.d");
        // Content and expected error both get the same substitution, so the message is matched
        // against the exact paths used.
        content.replace("%OWN%", lcOwn).replace("%OTHER%", lcOther);
        error.replace("%OWN%", lcOwn).replace("%OTHER%", lcOther);
        if (!content.isEmpty())
        {
            QFile lcOut(lcFile);
            QVERIFY(lcOut.open(QIODevice::WriteOnly));
            lcOut.write(content.toLatin1());
        }
        // The second argument true selects the replay's formats; ReplayAlsoReadsCsv shows that csv
        // passes only with true.
        const RecordingFiles::tsRecording lsRecording = RecordingFiles::ReadRecording(lcFile, true);
        QVERIFY(!lsRecording.Ok);
        QVERIFY2(lsRecording.Error.contains(error), qPrintable(lsRecording.Error));
        // Even a refused recording reports its own frame folder, derived from the file name, never
        // the "dir" value it holds.
        QCOMPARE(lsRecording.Directory, lcOwn);
    }

    // A recording file no reader may take is refused at once with its cause, not as "not found".
    void RefusesBadRecordingFiles_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    void RefusesBadRecordingFiles()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcFolder;
        const QString lcFile = lcFolder.filePath("bad.rec");
        const QByteArray lcGood = "dir=" + QFile::encodeName(lcFolder.filePath("bad.d")) + "\nformat=pvi\n";
        // The bad file starts from valid content naming its own folder. 64 * 1024 + 1 is the size
        // handed to tcBadFile.
        tcBadFile lcBad(teBadFile(Kind), lcFile, lcGood, 64 * 1024 + 1);
        QVERIFY(lcBad.IsMade());
        // For kinds that are good at first, the valid file is read once before the swap, so the
        // later failure comes from the swap alone.
        if (lcBad.ReadsGoodFirst())
        {
            QVERIFY(RecordingFiles::ReadRecording(lcFile, true).Ok);
            QVERIFY(lcBad.Swap());
        }
        const RecordingFiles::tsRecording lsRecording = RecordingFiles::ReadRecording(lcFile, true);
        QVERIFY(!lsRecording.Ok);
        // The message must give the cause and "cannot be read", not report the file as missing.
        QVERIFY2(lsRecording.Error.contains(Reason) && lsRecording.Error.contains("cannot be read"),
                 qPrintable(lsRecording.Error));
    }

    // The recording file is saved whole or not at all, and a target that is no regular file stays.
    void WritesRecordingFileSafely_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<bool>("Saved");
        AddBadTargetRows();
    }
    void WritesRecordingFileSafely()
    {
        QFETCH(int, Target);
        QFETCH(bool, Saved);
        QTemporaryDir lcFolder;
        QString lcError;
        QString lcPath;
        bool lbUnchanged = false;
        {
            tcBadTarget lcTarget(teBadTarget(Target), lcFolder.path(), "run.rec", "dir=/elsewhere\nformat=tif\n");
            QVERIFY(lcTarget.IsMade());
            lcPath = lcTarget.Path();
            lcError = RecordingFiles::WriteRecording(lcPath, "pvi");
            lbUnchanged = lcTarget.Unchanged();
        }
        // A refused target must be left as it was, and the error must name its path.
        if (!Saved)
        {
            QVERIFY(lbUnchanged);
            QVERIFY2(lcError.contains(lcPath), qPrintable(lcError));
            return;
        }
        QCOMPARE(lcError, QString());
        // Reading with false, which refuses csv, confirms that the written format "pvi" is back in
        // the file.
        const RecordingFiles::tsRecording lsRecording = RecordingFiles::ReadRecording(lcPath, false);
        QVERIFY2(lsRecording.Ok, qPrintable(lsRecording.Error));
        QCOMPARE(lsRecording.Format, QStringLiteral("pvi"));
    }

    void ReplayAlsoReadsCsv()
    {
        QTemporaryDir lcFolder;
        // A csv recording with no frames is enough, since only the format is judged.
        const QString lcFile = MakeRecording(lcFolder.path(), "c.rec", "csv", {});
        QVERIFY(RecordingFiles::ReadRecording(lcFile, true).Ok);
        QVERIFY(!RecordingFiles::ReadRecording(lcFile, false).Ok);
    }

    // Only regular files are frames: every other entry named like one is listed with what it is,
    // judged without opening it, and is no frame. A link to a regular file is that file (an
    // endless /proc file reports regular and is refused when read). The highest number and the
    // removal take every entry but folders, so a recording never numbers a frame onto a FIFO.
    void ListsOnlyRegularFilesAsFrames()
    {
        QTemporaryDir lcFolder;
        // Name(3) is "0000000003.pvi".
        const auto Name = [](int anNo) { return RecordingFiles::FrameFileName(uint32_t(anNo), "pvi"); };
        const QString lcDir = lcFolder.path();
        Touch(lcDir + "/" + Name(1));
        const QString lcOutside = lcFolder.filePath("outside");
        QDir().mkpath(lcOutside);
        Touch(lcOutside + "/file");
        QVERIFY(QFile::link(lcOutside + "/file", lcDir + "/" + Name(2)));
        QVERIFY(tcBadFile(eBadFifo, lcDir + "/" + Name(3), QByteArray(), 0).IsMade());
        QVERIFY(tcBadFile(eBadDeviceLink, lcDir + "/" + Name(4), QByteArray(), 0).IsMade());
        QVERIFY(tcBadFile(eBadFolder, lcDir + "/" + Name(5), QByteArray(), 0).IsMade());
        QVERIFY(QFile::link(lcOutside, lcDir + "/" + Name(6)));
        QVERIFY(QFile::link(lcFolder.filePath("gone"), lcDir + "/" + Name(7)));
        QVERIFY(tcBadFile(eBadEndlessLink, lcDir + "/" + Name(8), QByteArray(), 0).IsMade());

        QStringList lcKinds;
        for (const RecordingFiles::tsFrameEntry& lrEntry : RecordingFiles::FrameEntries(lcDir, "pvi"))
            lcKinds << lrEntry.Name.left(RecordingFiles::kFrameNumberDigits).right(1) + ":" + lrEntry.NotFrameKind;
        // The link to a folder (6) reports as a folder and the dangling link (7) as a broken link.
        // The endless link (8) counts as a frame because it is judged without being opened.
        QCOMPARE(lcKinds, (QStringList{"1:", "2:", "3:a FIFO", "4:a device", "5:a folder", "6:a folder",
                                       "7:a broken link", "8:"}));
        // Only entries with an empty kind are frames: 1, 2 and 8.
        QCOMPARE(RecordingFiles::FrameFiles(lcDir, "pvi"), (QStringList{Name(1), Name(2), Name(8)}));
        QCOMPARE(RecordingFiles::HighestFrameNumber(lcDir, "pvi"), int64_t(8));
        // The real folder 5 is left out. The link 6 is listed although it reports a folder, as are
        // the FIFO, the device link and the broken link.
        QCOMPARE(RecordingFiles::RemovableFrames(lcDir, "pvi"),
                 (QStringList{Name(1), Name(2), Name(3), Name(4), Name(6), Name(7), Name(8)}));
        // The highest number counts entries that are no frames too, folders aside.
        QVERIFY(QFile::remove(lcDir + "/" + Name(8)));
        // With 8 gone, the FIFO numbered 9 raises the highest number to 9.
        QVERIFY(tcBadFile(eBadFifo, lcDir + "/" + Name(9), QByteArray(), 0).IsMade());
        QCOMPARE(RecordingFiles::HighestFrameNumber(lcDir, "pvi"), int64_t(9));
        // A folder numbered 10 leaves the highest at 9.
        QVERIFY(tcBadFile(eBadFolder, lcDir + "/" + Name(10), QByteArray(), 0).IsMade());
        QCOMPARE(RecordingFiles::HighestFrameNumber(lcDir, "pvi"), int64_t(9));
    }

    // Only ten-digit frames of the format directly in the recording's own folder go: no other
    // name, no folder, not a link's target, nothing in the folder its "dir" names.
    void RemovalTakesOnlyThisRecordingsFrames()
    {
        QTemporaryDir lcFolder;
        const QString lcOther = lcFolder.filePath("other.d");
        QDir().mkpath(lcOther);
        Touch(lcOther + "/0000000001.pvi");
        const QString lcFile = lcFolder.filePath("run.rec");
        {
            QSettings lcSettings(lcFile, QSettings::IniFormat);
            lcSettings.setValue("dir", lcOther);
            lcSettings.setValue("format", "pvi");
        }
        const QString lcOwn = lcFolder.filePath("run.d");
        QDir().mkpath(lcOwn);
        for (const char* lcName : {"0000000001.pvi", "0000000002.tif", "00000000003.pvi", "keep.pvi", "123.pvi"})
            Touch(lcOwn + "/" + lcName);
        QDir().mkpath(lcOwn + "/0000000004.pvi");
        Touch(lcOwn + "/0000000004.pvi/inside.pvi");
        const QString lcOutside = lcFolder.filePath("outside.pvi");
        Touch(lcOutside);
        QVERIFY(QFile::link(lcOutside, lcOwn + "/0000000005.pvi"));

        // The read fails because "dir" names other.d, yet Directory and Format still come back as
        // run.d and "pvi" for the removal below.
        const RecordingFiles::tsRecording lsRecording = RecordingFiles::ReadRecording(lcFile, false);
        QVERIFY(!lsRecording.Ok);
        QVERIFY(lsRecording.Error.contains(lcOther));
        // The tif, the eleven-digit name, "keep", "123" and the folder 0000000004.pvi are not
        // frames. The link 0000000005.pvi is one.
        QCOMPARE(RecordingFiles::FrameFiles(lsRecording.Directory, lsRecording.Format),
                 (QStringList{"0000000001.pvi", "0000000005.pvi"}));
        const int lnRemoved =
            RecordingFiles::RemoveFrames(lsRecording.Directory, lsRecording.Format, [](int, int) { return true; });
        // Two entries go: frame 1 and the link 5 itself.
        QCOMPARE(lnRemoved, 2);

        // QDir::System lists broken links and special files too, so a leftover entry of any kind
        // would show up.
        QStringList lcLeft = QDir(lcOwn).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        lcLeft.sort();
        QStringList lcKept{"0000000002.tif", "00000000003.pvi", "0000000004.pvi", "123.pvi", "keep.pvi"};
        lcKept.sort();
        QCOMPARE(lcLeft, lcKept);
        // The folder named like a frame, the link's target and the frames "dir" named all survive.
        QVERIFY(QFile::exists(lcOwn + "/0000000004.pvi/inside.pvi"));
        QVERIFY(QFile::exists(lcOutside));
        QVERIFY(QFile::exists(lcOther + "/0000000001.pvi"));
    }

    void RemovalStopsWhenAborted()
    {
        QTemporaryDir lcFolder;
        for (int i = 1; i <= 4; ++i)
            Touch(lcFolder.path() + "/" + RecordingFiles::FrameFileName(uint32_t(i), "tif"));
        const int lnRemoved = RecordingFiles::RemoveFrames(lcFolder.path(), "tif",
                                                           [](int anIndex, int) { return anIndex < 2; });
        QCOMPARE(lnRemoved, 2);
        QCOMPARE(RecordingFiles::FrameFiles(lcFolder.path(), "tif").size(), 2);
        // Frame 4 is among the two left.
        QCOMPARE(RecordingFiles::HighestFrameNumber(lcFolder.path(), "tif"), int64_t(4));
        // With no frame of the format, the highest number is -1.
        QCOMPARE(RecordingFiles::HighestFrameNumber(lcFolder.path(), "pvi"), int64_t(-1));
    }

private:
    // Writes one byte. A failed QVERIFY here returns only from this helper.
    static void Touch(const QString& acPath)
    {
        QFile lcFile(acPath);
        QVERIFY(lcFile.open(QIODevice::WriteOnly));
        lcFile.write("x");
    }
};

QTEST_MAIN(tcRecordingFilesTest)
#include "recording_files_test.moc"
