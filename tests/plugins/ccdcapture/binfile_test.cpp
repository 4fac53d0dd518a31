// Bin files: the round trip of all sets and both sequence columns, partial files, the names a save
// takes, the files that are refused before anything is taken from them, and a failed write.
#include "BadFiles.h"
#include "BadTargets.h"
#include "BinFile.h"
#include "TableTranslator.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
constexpr int kSampleRows = 12;
constexpr int kSampleCols = 9;

tsBinFileSetup SampleSetup()
{
    // Each set differs from the others so that a round trip which swapped, dropped or reordered
    // entries fails: vertical set n holds n % 7 in every row except row 0, which holds 255 - n,
    // and horizontal set n sums every column but sends column n. Example: set 3 is {252, 3, 3, …}
    // vertically and sends column 3 horizontally.
    tsBinFileSetup lcSetup;
    lcSetup.HasCamera = true;
    lcSetup.Manufacturer = QStringLiteral("Sim");
    lcSetup.Model = QStringLiteral("CCD 1000/B");
    lcSetup.Rows = kSampleRows;
    lcSetup.Cols = kSampleCols;
    for (int lnSet = 0; lnSet < kBinSetCount; ++lnSet)
    {
        const size_t lnIndex = static_cast<size_t>(lnSet);
        lcSetup.Vertical[lnIndex] = tmBinSet(kSampleRows, static_cast<std::uint8_t>(lnSet % 7));
        // Set 0 gets 255 here, the largest byte value, so the round trip also checks the top of
        // the code range.
        lcSetup.Vertical[lnIndex][0] = static_cast<std::uint8_t>(255 - lnSet);
        lcSetup.Horizontal[lnIndex] = tmBinSet(kSampleCols, keBinActionSum);
        lcSetup.Horizontal[lnIndex][static_cast<size_t>(lnSet)] = keBinActionSend;
    }
    // Only the first five steps name values (vertical counts up 1 to 5, horizontal counts down 8
    // to 4); the rest are "NA", so both kinds of item are saved and compared.
    for (int lnRow = 0; lnRow < kBinSequenceSteps; ++lnRow)
    {
        lcSetup.SequenceV << (lnRow < 5 ? QString::number(lnRow + 1) : QStringLiteral("NA"));
        lcSetup.SequenceH << (lnRow < 5 ? QString::number(8 - lnRow) : QStringLiteral("NA"));
    }
    return lcSetup;
}

// Matches SampleSetup: a 12 x 9 descriptor, vertical sets of 12 codes and horizontal sets of 9,
// which is why the "short set" row with one code is refused.
tsBinFileExpect ExpectSample()
{
    tsBinFileExpect lcExpect;
    lcExpect.HasDescriptor = true;
    lcExpect.DescriptorRows = kSampleRows;
    lcExpect.DescriptorCols = kSampleCols;
    lcExpect.VertLength = kSampleRows;
    lcExpect.HorzLength = kSampleCols;
    return lcExpect;
}


// Writes raw bytes, so tests can hand the loader text that SaveBinFile would never produce.
void WriteText(const QString& acPath, const QByteArray& acText)
{
    QFile lcFile(acPath);
    QVERIFY(lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    lcFile.write(acText);
}
} // namespace

class tcBinFileTest : public QObject
{
    Q_OBJECT

private slots:
    void RoundTrip();
    void PartialFiles();
    void EmptyListsAndMarkedTexts();
    void SaveWritesAnew();
    void Names();
    void RefusedFiles_data();
    void RefusedFiles();
    void FailedWrite();
    void BadFilesAreRefused_data();
    void BadFilesAreRefused();
    void BadTargetsKeepTheOldFile_data();
    void BadTargetsKeepTheOldFile();
    void ErrorsInTheDialogsContext();
};

// Saves and reloads the full sample, then opens the same file with QSettings to pin the keys on
// disk as well as the loaded values.
void tcBinFileTest::RoundTrip()
{
    QTemporaryDir lcDir;
    const QString lcPath = lcDir.filePath(QStringLiteral("setup.ini"));
    const tsBinFileSetup lcSaved = SampleSetup();
    QString lcError;
    QVERIFY2(SaveBinFile(lcPath, lcSaved, lcError), qPrintable(lcError));

    tsBinFileSetup lcLoaded;
    QVERIFY2(LoadBinFile(lcPath, ExpectSample(), lcLoaded, lcError), qPrintable(lcError));
    QVERIFY(lcLoaded.HasCamera);
    QCOMPARE(lcLoaded.Model, lcSaved.Model);
    QCOMPARE(lcLoaded.VerticalCount, kBinSetCount);
    QCOMPARE(lcLoaded.HorizontalCount, kBinSetCount);
    QVERIFY(lcLoaded.Vertical == lcSaved.Vertical);
    QVERIFY(lcLoaded.Horizontal == lcSaved.Horizontal);
    QCOMPARE(lcLoaded.SequenceV, lcSaved.SequenceV);
    QCOMPARE(lcLoaded.SequenceH, lcSaved.SequenceH);

    // The file is the settings facility's INI layout, readable by it key by key.
    QSettings lcIni(lcPath, QSettings::IniFormat);
    QCOMPARE(lcIni.value(QStringLiteral("Camera/rows")).toInt(), kSampleRows);
    QCOMPARE(lcIni.value(QStringLiteral("vertical/size")).toInt(), kBinSetCount);
    // Array entries are numbered from 1, as QSettings writes them, and each vertical entry's bins
    // list has one item per sensor row.
    QCOMPARE(lcIni.value(QStringLiteral("vertical/1/bins")).toStringList().size(), kSampleRows);
    QCOMPARE(lcIni.value(QStringLiteral("sequences/horizontal")).toStringList().first(),
             QStringLiteral("8"));
}

void tcBinFileTest::PartialFiles()
{
    // Three vertical entries, no horizontal ones, 20 and 3 sequence items, no camera group.
    QTemporaryDir lcDir;
    const QString lcPath = lcDir.filePath(QStringLiteral("partial.ini"));
    QByteArray lcText = "[vertical]\nsize=3\n";
    for (int lnEntry = 1; lnEntry <= 3; ++lnEntry)
        lcText += QByteArray::number(lnEntry) + "\\bins=0, 4, 5\n";
    lcText += "[sequences]\nvertical=1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4\n"
              "horizontal=NA, 2, 3\n";
    WriteText(lcPath, lcText);

    tsBinFileExpect lcExpect;
    lcExpect.VertLength = 3;
    tsBinFileSetup lcLoaded;
    QString lcError;
    // Only VertLength is set in the expectation, so a file without a Camera group still loads
    // here, while RefusedFiles, which expects 12 x 9, refuses one.
    QVERIFY2(LoadBinFile(lcPath, lcExpect, lcLoaded, lcError), qPrintable(lcError));
    QVERIFY(!lcLoaded.HasCamera);
    QCOMPARE(lcLoaded.VerticalCount, 3);
    QCOMPARE(lcLoaded.HorizontalCount, 0);
    QVERIFY(lcLoaded.Vertical[2] == (tmBinSet{0, 4, 5}));
    // The vertical list has 20 items; the check asserts it comes back cut to kBinSequenceSteps
    // items, while the three horizontal items load as written, "NA" included.
    QCOMPARE(lcLoaded.SequenceV.size(), kBinSequenceSteps);
    QCOMPARE(lcLoaded.SequenceV.last(), QStringLiteral("8"));
    QCOMPARE(lcLoaded.SequenceH, (QStringList{"NA", "2", "3"}));
}

void tcBinFileTest::EmptyListsAndMarkedTexts()
{
    // Empty sets and sequences are written as the empty value, a text starting with the typed-value
    // marker with the marker doubled; both load back.
    QTemporaryDir lcDir;
    const QString lcPath = lcDir.filePath(QStringLiteral("empty.ini"));
    tsBinFileSetup lcSaved = SampleSetup();
    lcSaved.Manufacturer = QStringLiteral("@Sim");
    lcSaved.Vertical[0].clear();
    lcSaved.SequenceV.clear();
    QString lcError;
    QVERIFY2(SaveBinFile(lcPath, lcSaved, lcError), qPrintable(lcError));
    QFile lcFile(lcPath);
    QVERIFY(lcFile.open(QIODevice::ReadOnly));
    const QByteArray lcText = lcFile.readAll();
    // "@Invalid()" is how QSettings writes an empty value, and a leading "@" in text is escaped by
    // doubling it.
    QVERIFY2(lcText.contains("vertical=@Invalid()") && lcText.contains("manufacturer=@@Sim"), lcText.constData());

    tsBinFileSetup lcLoaded;
    // A default expectation is used, so only the contents are checked: the emptied set 0 and
    // sequence load empty, and set 1 and the horizontal sequence are unaffected.
    QVERIFY2(LoadBinFile(lcPath, tsBinFileExpect(), lcLoaded, lcError), qPrintable(lcError));
    QCOMPARE(lcLoaded.Manufacturer, lcSaved.Manufacturer);
    QVERIFY(lcLoaded.Vertical[0].empty());
    QVERIFY(lcLoaded.Vertical[1] == lcSaved.Vertical[1]);
    QVERIFY(lcLoaded.SequenceV.isEmpty());
    QCOMPARE(lcLoaded.SequenceH, lcSaved.SequenceH);
}

void tcBinFileTest::SaveWritesAnew()
{
    // A save without a descriptor leaves no "Camera" group of an earlier save behind.
    QTemporaryDir lcDir;
    const QString lcPath = lcDir.filePath(QStringLiteral("again.ini"));
    tsBinFileSetup lcSetup = SampleSetup();
    QString lcError;
    QVERIFY(SaveBinFile(lcPath, lcSetup, lcError));
    lcSetup.HasCamera = false;
    QVERIFY(SaveBinFile(lcPath, lcSetup, lcError));
    QSettings lcIni(lcPath, QSettings::IniFormat);
    QVERIFY(!lcIni.childGroups().contains(QStringLiteral("Camera")));
    // The folder holds only the target afterwards, so a save leaves no temporary or backup file
    // beside it.
    QCOMPARE(QDir(lcDir.path()).entryList(QDir::Files), QStringList{QStringLiteral("again.ini")});
}

void tcBinFileTest::Names()
{
    // A suffix in any letter case is kept; ".ini" is appended only when there is none.
    QCOMPARE(WithIniSuffix(QStringLiteral("/x/setup.INI")), QStringLiteral("/x/setup.INI"));
    QCOMPARE(WithIniSuffix(QStringLiteral("/x/setup")), QStringLiteral("/x/setup.ini"));
    // Spaces, slashes and runs such as " -- " each become one underscore, while non-ASCII letters
    // stay.
    QCOMPARE(BinFileBaseName(QStringLiteral("CCD 1000/B")), QStringLiteral("CCD_1000_B"));
    QCOMPARE(BinFileBaseName(QStringLiteral("Kamera \u00c4 -- 2")),
             QStringLiteral("Kamera_\u00c4_2"));
    // The default path is the base name under "binfiles" in the application's folder.
    QCOMPARE(DefaultBinFilePath(QStringLiteral("CCD 1000/B")),
             QCoreApplication::applicationDirPath() + QStringLiteral("/binfiles/CCD_1000_B.ini"));
}

void tcBinFileTest::RefusedFiles_data()
{
    // Each row gives the file text and a part of the expected message; an empty text means no file
    // is written at all.
    QTest::addColumn<QByteArray>("Text");
    QTest::addColumn<QString>("Message");

    const QByteArray lcCamera = "[Camera]\nmodel=CCD\nrows=12\ncols=9\n";
    const QByteArray lcTwelve = "0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ";
    QTest::newRow("missing") << QByteArray() << QStringLiteral("does not exist");
    // One byte over the size limit, so the file is refused by size alone.
    QTest::newRow("too large") << QByteArray(kBinFileMaxBytes + 1, ' ')
                               << QStringLiteral("more than a bin file");
    QTest::newRow("rows") << QByteArray("[Camera]\nmodel=CCD\nrows=512\ncols=9\n")
                          << QStringLiteral("Row count mismatch... file says 512, current camera "
                                            "has 12 rows");
    // Both counts differ here, and the expected text is the column mismatch.
    QTest::newRow("cols") << QByteArray("[Camera]\nmodel=CCD\nrows=512\ncols=1\n")
                          << QStringLiteral("Column count mismatch... file says 1, current camera "
                                            "has 9 columns");
    // A missing key reads as 0 in the mismatch message, which then adds a note naming the key and
    // group.
    QTest::newRow("no camera group") << QByteArray("[vertical]\nsize=0\n")
                                     << QStringLiteral("Column count mismatch... file says 0, current camera has 9 "
                                                       "columns The file has no key \"cols\" in the group \"Camera\".");
    QTest::newRow("no rows key") << QByteArray("[Camera]\nmodel=CCD\ncols=9\n")
                                 << QStringLiteral("Row count mismatch... file says 0, current camera has 12 rows The "
                                                   "file has no key \"rows\" in the group \"Camera\".");
    // Not bin files at all: no mismatch of sizes the file never named.
    QTest::newRow("random bytes") << RandomBytes() << QStringLiteral("is not a bin file: byte ");
    QTest::newRow("zero byte") << QByteArray("[Camera]\nmodel=CC\0D\n", 20)
                               << QStringLiteral("is not a bin file: byte 18 (line 2) is not text");
    const QString lcNoGroups =
        QStringLiteral("is not a bin file: it holds none of the groups Camera, vertical, horizontal, sequences");
    // An empty file and a settings file holding only other groups fail the same group check.
    QTest::newRow("empty file") << QByteArray("\n") << lcNoGroups;
    QTest::newRow("other settings file") << QByteArray("[HardwareParams]\nModelNumber=CCD\n") << lcNoGroups;
    // lcTwelve holds eleven zeros, so the appended value is item 12, the last of a 12-row set, and
    // 256 is one past the byte range.
    QTest::newRow("code 256") << lcCamera + "[vertical]\nsize=1\n1\\bins=" + lcTwelve + "256\n"
                              << QStringLiteral("vertical entry 1, bins item 12 \"256\"");
    QTest::newRow("text code") << lcCamera + "[vertical]\nsize=1\n1\\bins=" + lcTwelve + "Bin\n"
                               << QStringLiteral("bins item 12 \"Bin\"");
    QTest::newRow("negative code") << lcCamera + "[vertical]\nsize=1\n1\\bins=" + lcTwelve + "-1\n"
                                   << QStringLiteral("bins item 12 \"-1\"");
    QTest::newRow("short set") << lcCamera + "[horizontal]\nsize=2\n1\\bins=0\n2\\bins=0\n"
                               << QStringLiteral("horizontal entry 1 holds 1 codes, the sets here "
                                                 "hold 9");
    // A sequence item of 9, or "NA" written in lower case, is refused.
    QTest::newRow("sequence 9") << lcCamera + "[sequences]\nvertical=1, 9\n"
                                << QStringLiteral("sequences/vertical item 2 \"9\"");
    QTest::newRow("sequence text") << lcCamera + "[sequences]\nhorizontal=na\n"
                                   << QStringLiteral("sequences/horizontal item 1 \"na\"");
    // Typed values other than the empty list are refused before the settings library decodes them:
    // a list with a damaged count (which it would allocate whole), also behind an escaped marker, and
    // a float in a later list item, which no bin file holds.
    const QString lcTyped = QStringLiteral("holds a value that is not a number, text or list");
    QTest::newRow("damaged typed list")
        << lcCamera + "[sequences]\nvertical=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\n"
        << QStringLiteral("line 6 ") + lcTyped;
    QTest::newRow("escaped typed model")
        << QByteArray("[Camera]\nmodel=\\x40Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\n")
        << QStringLiteral("line 2 ") + lcTyped;
    QTest::newRow("typed float code")
        << lcCamera + "[vertical]\nsize=1\n1\\bins=0, @Variant(\\0\\0\\0\\x87?\\xc0\\0\\0)\n"
        << QStringLiteral("line 7 ") + lcTyped;
}

void tcBinFileTest::RefusedFiles()
{
    QFETCH(QByteArray, Text);
    QFETCH(QString, Message);

    QTemporaryDir lcDir;
    const QString lcPath = lcDir.filePath(QStringLiteral("bad.ini"));
    if (!Text.isEmpty())
        WriteText(lcPath, Text);
    // The load starts from the full sample, so a refused file that was partly copied in would
    // change the sets or sequence checked below.
    tsBinFileSetup lcLoaded = SampleSetup();
    const tsBinFileSetup lcBefore = lcLoaded;
    QString lcError;
    QVERIFY(!LoadBinFile(lcPath, ExpectSample(), lcLoaded, lcError));
    QVERIFY2(lcError.contains(Message), qPrintable(lcError));
    // Size mismatches are reported without the path; every other refusal must name the file.
    if (!lcError.contains(QStringLiteral("mismatch")))
        QVERIFY2(lcError.contains(lcPath), qPrintable(lcError));
    QVERIFY(lcLoaded.Vertical == lcBefore.Vertical);
    QCOMPARE(lcLoaded.SequenceV, lcBefore.SequenceV);
}

void tcBinFileTest::FailedWrite()
{
    QTemporaryDir lcDir;
    // The folders do not exist, so the write must fail, name the path and create nothing.
    const QString lcPath = lcDir.filePath(QStringLiteral("no/such/folder/setup.ini"));
    QString lcError;
    QVERIFY(!SaveBinFile(lcPath, SampleSetup(), lcError));
    QVERIFY2(lcError.contains(lcPath), qPrintable(lcError));
    QVERIFY(!QFile::exists(lcPath));
}

// A file no reader may take is refused at once, the setup unchanged and the cause named.
void tcBinFileTest::BadFilesAreRefused_data()
{
    QTest::addColumn<int>("Kind");
    QTest::addColumn<QString>("Reason");
    AddBadFileRows();
}

void tcBinFileTest::BadFilesAreRefused()
{
    QFETCH(int, Kind);
    QFETCH(QString, Reason);
    QTemporaryDir lcDir;
    const QString lcGood = lcDir.filePath(QStringLiteral("good.ini"));
    QString lcError;
    QVERIFY(SaveBinFile(lcGood, SampleSetup(), lcError));
    const QString lcPath = lcDir.filePath(QStringLiteral("bad.ini"));
    // The last argument is one byte over the size limit, which is why the check below also accepts
    // the size message in place of the kind's reason.
    tcBadFile lcBad(teBadFile(Kind), lcPath, ReadTestFile(lcGood), kBinFileMaxBytes + 1);
    QVERIFY(lcBad.IsMade());
    tsBinFileSetup lcLoaded;
    // For these kinds the same path must first load as a good file, and Swap must succeed, before
    // the refused load is checked.
    if (lcBad.ReadsGoodFirst())
    {
        QVERIFY2(LoadBinFile(lcPath, ExpectSample(), lcLoaded, lcError), qPrintable(lcError));
        QVERIFY(lcBad.Swap());
    }
    lcLoaded = SampleSetup();
    // A one-item sequence differs from the sample's, so any partial overwrite by the refused load
    // would show.
    lcLoaded.SequenceV = QStringList{QStringLiteral("1")};
    const tsBinFileSetup lcBefore = lcLoaded;
    QVERIFY(!LoadBinFile(lcPath, ExpectSample(), lcLoaded, lcError));
    QVERIFY2(lcError.contains(lcPath) && (lcError.contains(Reason) || lcError.contains(QLatin1String("more than"))),
             qPrintable(lcError));
    QCOMPARE(lcLoaded.SequenceV, lcBefore.SequenceV);
}

// A save never reads the old file, refuses a target that is no regular file and leaves the old
// file whole when the write fails.
void tcBinFileTest::BadTargetsKeepTheOldFile_data()
{
    QTest::addColumn<int>("Target");
    QTest::addColumn<bool>("Saved");
    AddBadTargetRows();
}

void tcBinFileTest::BadTargetsKeepTheOldFile()
{
    QFETCH(int, Target);
    QFETCH(bool, Saved);
    QTemporaryDir lcDir;
    QString lcError;
    QString lcPath;
    bool lbSaved = false;
    bool lbUnchanged = false;
    {
        tcBadTarget lcTarget(teBadTarget(Target), lcDir.path(), QStringLiteral("setup.ini"), "[Camera]\nmodel=old\n");
        QVERIFY(lcTarget.IsMade());
        lcPath = lcTarget.Path();
        lbSaved = SaveBinFile(lcPath, SampleSetup(), lcError);
        lbUnchanged = lcTarget.Unchanged();
    }
    QCOMPARE(lbSaved, Saved);
    // A refused target must keep its old content and the error must name the path; an accepted one
    // must load back with the sample's model.
    if (!Saved)
    {
        QVERIFY(lbUnchanged);
        QVERIFY2(lcError.contains(lcPath), qPrintable(lcError));
        return;
    }
    tsBinFileSetup lcLoaded;
    QVERIFY2(LoadBinFile(lcPath, ExpectSample(), lcLoaded, lcError), qPrintable(lcError));
    QCOMPARE(lcLoaded.Model, SampleSetup().Model);
}

// The binning dialog shows the errors; they are translated in its context.
void tcBinFileTest::ErrorsInTheDialogsContext()
{
    // Entries are keyed by the "tcBinSetup" context and source text; the fully translated error
    // shows LoadBinFile translates its messages in that context.
    tcTableTranslator lcTranslator;
    lcTranslator.Add("tcBinSetup", "Row count mismatch... file says %1, current camera has %2 rows",
                     QStringLiteral("Datei %1 Zeilen, Kamera %2"));
    lcTranslator.Add("tcBinSetup", "Error %1 loading file %2", QStringLiteral("Fehler %1: %2"));
    lcTranslator.Install();
    QTemporaryDir lcDir;
    const QString lcPath = lcDir.filePath(QStringLiteral("rows.ini"));
    WriteText(lcPath, "[Camera]\nmodel=CCD\nrows=512\ncols=9\n");
    tsBinFileSetup lcLoaded;
    QString lcError;
    QVERIFY(!LoadBinFile(lcPath, ExpectSample(), lcLoaded, lcError));
    QCOMPARE(lcError, QStringLiteral("Datei 512 Zeilen, Kamera 12"));
    // A file the settings library cannot parse.
    WriteText(lcPath, "[Camera\nmodel=CCD\n");
    QVERIFY(!LoadBinFile(lcPath, ExpectSample(), lcLoaded, lcError));
    QCOMPARE(lcError, QStringLiteral("Fehler 2: %1").arg(lcPath));
}

// Runs on a QCoreApplication without GUI; Names relies on its applicationDirPath.
QTEST_GUILESS_MAIN(tcBinFileTest)
#include "binfile_test.moc"
