// The hardware params file: save and load restore the seven service rows; a missing key empties its
// row and rows without a key are untouched; a file in the older program's float form loads; files
// the reader refuses (special files, oversize, damaged) change nothing; a save that cannot write is
// reported; the file dialogs and the folder they start in.
#include "BadFiles.h"
#include "BadTargets.h"
#include "FactoryRig.h"
#include "HardwareParamsValues.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A params file as the older program wrote it: PID values in the settings object's float form
// (type 0x87, then the big-endian float: 1.5, 0.25, -2), and two keys the page has no rows for.
constexpr char kOldParamsFile[] = "[HardwareParams]\n"
                                  "ModelNumber=OLD-CAM\n"
                                  "SerialNumber=42\n"
                                  "Manufacturer=Old Maker\n"
                                  "ThermistorBeta=3900\n"
                                  "P=@Variant(\\0\\0\\0\\x87?\\xc0\\0\\0)\n"
                                  "I=@Variant(\\0\\0\\0\\x87>\\x80\\0\\0)\n"
                                  "D=@Variant(\\0\\0\\0\\x87\\xc0\\0\\0\\0)\n"
                                  "ThermFeedback=1\n"
                                  "Gain Setting=2\n";
constexpr char kFilter[] = "Params File (*.ini)";
constexpr char kFifo[] = "fifo"; // the file is a FIFO

void WriteFile(const QString& acPath, const QByteArray& acBytes)
{
    QFile lcFile(acPath);
    QVERIFY(lcFile.open(QIODevice::WriteOnly));
    lcFile.write(acBytes);
}

// The page as a camera read leaves it: the record and PID rows filled.
void FillPage(tcFactoryRig& arRig)
{
    TVXCameraHardware lsRecord{};
    std::strcpy(lsRecord.ModelNumber, "CAM-1");
    lsRecord.SerialNumber = 77;
    std::strcpy(lsRecord.Manufacturer, "Maker");
    lsRecord.NumRows = 512;
    lsRecord.ThermistorBeta = 3950;
    ShowHardwareRecord(arRig.Hardware(), lsRecord);
    ShowPidValues(arRig.Hardware(), tsPidValues{1.5f, 0.25f, -2.0f});
}
} // namespace

class tcParamsFileTest : public QObject
{
    Q_OBJECT

private slots:
    void SaveAndLoadRestoreTheServiceRows()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath("params.ini");
        tcFactoryRig lcRig(false);
        FillPage(lcRig);
        QList<QVariant> lcSaved;
        for (int lnRow = 0; lnRow < eHardwareRowCount; ++lnRow)
            lcSaved << lcRig.Value(lnRow);
        lcRig.mPrompt.AnswerSaveFile(lcPath);
        lcRig.Click("FileSaveButton");
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eSaveFile), QStringList{"Save Hardware Parameters|"});
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eSaveFile).first().Detail, QString(kFilter));
        QFile lcFile(lcPath);
        QVERIFY(lcFile.open(QIODevice::ReadOnly));
        const QByteArray lcText = lcFile.readAll();
        // PID values in the float form older files carry, so files go both ways.
        QVERIFY2(lcText.contains("P=@Variant(\\0\\0\\0\\x87?\\xc0\\0\\0)"), lcText.constData());
        QVERIFY(!lcText.contains("NumRows") && !lcText.contains("Total"));

        for (int lnRow : ServiceRows())
            lcRig.SetCell(lnRow, QVariant());
        lcRig.SetCell(eTotalRowsRow, 999);
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("FileLoadButton");
        // The second dialog starts in the folder of the first file.
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eOpenFile).first().Text, lcDir.path());
        for (int lnRow : ServiceRows())
            QCOMPARE(lcRig.Cell(lnRow)->text(), lcSaved.at(lnRow).toString());
        QCOMPARE(lcRig.Value(ePRow), QVariant(1.5f));
        QCOMPARE(lcRig.Value(eTotalRowsRow), QVariant(999)); // no key: untouched
    }

    // A name typed without an extension is saved as a params file and loads back.
    void ABareNameIsSavedAsAParamsFile()
    {
        QTemporaryDir lcDir;
        tcFactoryRig lcRig(false);
        FillPage(lcRig);
        lcRig.mPrompt.AnswerSaveFile(lcDir.filePath("hw"));
        lcRig.Click("FileSaveButton");
        QCOMPARE(QDir(lcDir.path()).entryList(QDir::Files), QStringList{"hw.ini"});
        lcRig.SetCell(eModelNumberRow, QStringLiteral("changed"));
        lcRig.mPrompt.AnswerOpenFile(lcDir.filePath("hw.ini"));
        lcRig.Click("FileLoadButton");
        QCOMPARE(lcRig.Cell(eModelNumberRow)->text(), QStringLiteral("CAM-1"));
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 0);
    }

    void AMissingKeyEmptiesItsRow()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath("partial.ini");
        WriteFile(lcPath, "[HardwareParams]\nModelNumber=ONLY\n");
        tcFactoryRig lcRig(false);
        FillPage(lcRig);
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("FileLoadButton");
        QCOMPARE(lcRig.Cell(eModelNumberRow)->text(), QString("ONLY"));
        for (int lnRow : {eSerialNumberRow, eManufacturerRow, eThermistorBetaRow, ePRow, eIRow, eDRow})
            QCOMPARE(lcRig.Cell(lnRow)->text(), QString());
        QCOMPARE(lcRig.Cell(eTotalRowsRow)->text(), QString("512"));
    }

    void AnOlderFileLoads()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath("old.ini");
        WriteFile(lcPath, kOldParamsFile);
        tcFactoryRig lcRig(false); // outside admin mode too
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("FileLoadButton");
        QCOMPARE(lcRig.Cell(eModelNumberRow)->text(), QString("OLD-CAM"));
        QCOMPARE(lcRig.Cell(eSerialNumberRow)->text(), QString("42"));
        QCOMPARE(lcRig.Cell(eManufacturerRow)->text(), QString("Old Maker"));
        QCOMPARE(lcRig.Cell(eThermistorBetaRow)->text(), QString("3900"));
        QCOMPARE(lcRig.Value(ePRow), QVariant(1.5f));
        QCOMPARE(lcRig.Value(eIRow), QVariant(0.25f));
        QCOMPARE(lcRig.Value(eDRow), QVariant(-2.0f));
    }

    // Empty rows are written as the empty value and a text starting with the typed-value marker
    // with the marker doubled; both load back.
    void EmptyRowsAndMarkedTextsLoad()
    {
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath("empty.ini");
        tcFactoryRig lcRig(false);
        FillPage(lcRig);
        lcRig.SetCell(eManufacturerRow, QStringLiteral("@Maker"));
        lcRig.SetCell(eIRow, QVariant());
        lcRig.mPrompt.AnswerSaveFile(lcPath);
        lcRig.Click("FileSaveButton");
        QFile lcFile(lcPath);
        QVERIFY(lcFile.open(QIODevice::ReadOnly));
        const QByteArray lcText = lcFile.readAll();
        QVERIFY2(lcText.contains("I=@Invalid()") && lcText.contains("Manufacturer=@@Maker"), lcText.constData());

        lcRig.SetCell(eManufacturerRow, QStringLiteral("other"));
        lcRig.SetCell(eIRow, 3.0f);
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("FileLoadButton");
        QCOMPARE(lcRig.mPrompt.Errors(), QStringList());
        QCOMPARE(lcRig.Cell(eManufacturerRow)->text(), QString("@Maker"));
        QVERIFY(!lcRig.Value(eIRow).isValid());
        QCOMPARE(lcRig.Value(ePRow), QVariant(1.5f));
    }

    // A file the reader refuses changes no row and says why in a warning.
    void RefusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("Text"); // empty: no file
        QTest::addColumn<QString>("Reason");
        const QByteArray lcModel = "[HardwareParams]\nModelNumber=NEW\n";
        QTest::newRow("missing") << QByteArray() << "does not exist";
        QTest::newRow("too large") << lcModel + QByteArray(int(kHardwareParamsMaxBytes), ';') << "larger than";
        // A list whose count is damaged: the settings library would try to allocate it whole.
        const QString lcTyped = QStringLiteral("holds a value that is not a number or text");
        QTest::newRow("damaged typed list") << lcModel + "P=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\n"
                                            << QStringLiteral("line 3 ") + lcTyped;
        QTest::newRow("escaped typed list") << lcModel + "I=1, \\x40Variant(\\0\\0\\0\\t\\xff\\xff)\n"
                                            << QStringLiteral("line 3 ") + lcTyped;
        QTest::newRow("byte array") << lcModel + "Manufacturer=@ByteArray(Maker)\n" << QStringLiteral("line 3 ") + lcTyped;
        QTest::newRow("unclosed group") << QByteArray("[HardwareParams\nModelNumber=NEW\n") << "not a valid params file";
        // Not params files at all: loading one would empty every service row.
        QTest::newRow("random bytes") << RandomBytes() << "is not a params file: byte ";
        QTest::newRow("zero byte in a params file")
            << lcModel + QByteArray("SerialNumber=4\0" "2\n", 17) << "is not a params file: byte 48 (line 3) is not text";
        const QString lcNoKeys = QStringLiteral("is not a params file: its group [HardwareParams] holds none of the keys "
                                                "ModelNumber, SerialNumber, Manufacturer, ThermistorBeta, P, I, D");
        QTest::newRow("empty file") << QByteArray("\n") << lcNoKeys;
        QTest::newRow("other settings file") << QByteArray("[General]\nstyle=Fusion\n") << lcNoKeys;
        QTest::newRow("keys outside the group") << QByteArray("ModelNumber=NEW\nP=1\n") << lcNoKeys;
        QTest::newRow("keys in another letter case") << QByteArray("[HardwareParams]\nmodelnumber=NEW\n") << lcNoKeys;
        QTest::newRow("FIFO") << QByteArray(kFifo) << "it is a FIFO, not a regular file";
        QTest::newRow("character device") << QByteArray("/dev/zero") << "it is a device, not a regular file";
    }
    void RefusedFilesChangeNothing()
    {
        QFETCH(QByteArray, Text);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        QString lcPath = lcDir.filePath("bad.ini");
        if (Text == kFifo)
            QVERIFY(mkfifo(QFile::encodeName(lcPath).constData(), 0600) == 0);
        else if (Text.startsWith("/dev/"))
            lcPath = QString::fromLatin1(Text);
        else if (!Text.isEmpty())
            WriteFile(lcPath, Text);
        tcFactoryRig lcRig(false);
        FillPage(lcRig);
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("FileLoadButton");
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 1);
        const tcScriptedPrompt::tsPrompt lsBox = lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).at(0);
        QCOMPARE(lsBox.Title, QStringLiteral("Load Hardware Parameters"));
        QVERIFY2(lsBox.Text.contains(lcPath) && lsBox.Text.contains(Reason), qPrintable(lsBox.Text));
        QCOMPARE(lcRig.Cell(eModelNumberRow)->text(), QString("CAM-1"));
        QCOMPARE(lcRig.Value(ePRow), QVariant(1.5f));
    }

    // Every file no reader may take is refused at once, the rows unchanged and the cause named.
    void BadFilesAreRefusedAtOnce_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    void BadFilesAreRefusedAtOnce()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath("bad.ini");
        tcBadFile lcBad(teBadFile(Kind), lcPath, "[HardwareParams]\nModelNumber=GOOD\n", kHardwareParamsMaxBytes + 1);
        QVERIFY(lcBad.IsMade());
        tcFactoryRig lcRig(false);
        if (lcBad.ReadsGoodFirst())
        {
            lcRig.mPrompt.AnswerOpenFile(lcPath);
            lcRig.Click("FileLoadButton");
            QCOMPARE(lcRig.Cell(eModelNumberRow)->text(), QString("GOOD"));
            QVERIFY(lcBad.Swap());
        }
        FillPage(lcRig);
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("FileLoadButton");
        const QStringList lcWarnings = lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.first().contains(lcPath) && lcWarnings.first().contains(Reason), qPrintable(lcWarnings.first()));
        QCOMPARE(lcRig.Cell(eModelNumberRow)->text(), QString("CAM-1"));
        QCOMPARE(lcRig.Value(ePRow), QVariant(1.5f));
    }

    // A save never reads the old file, refuses a target that is no regular file, and leaves the
    // old file whole when the write fails.
    void BadSaveTargetsKeepTheOldFile_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<bool>("Saved");
        AddBadTargetRows();
    }
    void BadSaveTargetsKeepTheOldFile()
    {
        QFETCH(int, Target);
        QFETCH(bool, Saved);
        QTemporaryDir lcDir;
        tcFactoryRig lcRig(false);
        FillPage(lcRig);
        QString lcPath;
        bool lbUnchanged = false;
        {
            tcBadTarget lcTarget(teBadTarget(Target), lcDir.path(), "params.ini", "[HardwareParams]\nModelNumber=OLD\n");
            QVERIFY(lcTarget.IsMade());
            lcPath = lcTarget.Path();
            lcRig.mPrompt.AnswerSaveFile(lcPath);
            lcRig.Click("FileSaveButton");
            lbUnchanged = lcTarget.Unchanged();
        }
        const QStringList lcWarnings = lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning);
        if (!Saved)
        {
            QVERIFY(lbUnchanged);
            QCOMPARE(lcWarnings.size(), 1);
            QVERIFY2(lcWarnings.first().contains(lcPath), qPrintable(lcWarnings.first()));
            return;
        }
        QCOMPARE(lcWarnings, QStringList());
        QVector<QVariant> lcValues;
        QString lcReason;
        QVERIFY2(ReadHardwareParams(lcPath, lcValues, lcReason), qPrintable(lcReason));
        QCOMPARE(lcValues.first().toString(), QString("CAM-1"));
    }

    // A save that cannot write says so, naming the file.
    void ASaveThatCannotWriteIsReported_data()
    {
        QTest::addColumn<bool>("ReadOnlyFolder"); // else the folder's path is a file
        QTest::newRow("read-only folder") << true;
        QTest::newRow("folder that is a file") << false;
    }
    void ASaveThatCannotWriteIsReported()
    {
        QFETCH(bool, ReadOnlyFolder);
        if (ReadOnlyFolder && geteuid() == 0) QSKIP("root writes into read-only folders");
        QTemporaryDir lcDir;
        QString lcPath;
        if (ReadOnlyFolder)
        {
            QVERIFY(QDir(lcDir.path()).mkdir("locked"));
            QVERIFY(chmod(QFile::encodeName(lcDir.filePath("locked")).constData(), 0555) == 0);
            lcPath = lcDir.filePath("locked/params.ini");
        }
        else
        {
            WriteFile(lcDir.filePath("plain"), "x");
            lcPath = lcDir.filePath("plain/params.ini");
        }
        tcFactoryRig lcRig(false);
        FillPage(lcRig);
        lcRig.mPrompt.AnswerSaveFile(lcPath);
        lcRig.Click("FileSaveButton");
        const QStringList lcWarnings = lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.first().startsWith("Save Hardware Parameters|") && lcWarnings.first().contains(lcPath),
                 qPrintable(lcWarnings.first()));
        if (ReadOnlyFolder) chmod(QFile::encodeName(lcDir.filePath("locked")).constData(), 0755);
    }

    void ACancelledDialogChangesNothing()
    {
        tcFactoryRig lcRig(false);
        FillPage(lcRig);
        lcRig.mPrompt.AnswerOpenFile(QString());
        lcRig.Click("FileLoadButton");
        lcRig.mPrompt.AnswerSaveFile(QString());
        lcRig.Click("FileSaveButton");
        QCOMPARE(lcRig.Cell(eModelNumberRow)->text(), QString("CAM-1"));
        QCOMPARE(lcRig.mPrompt.Errors(), QStringList());
        QSettings lcSettings;
        lcSettings.beginGroup(QLatin1String(kFactoryConfigGroup));
        lcRig.mpDock->SaveSettings(lcSettings);
        QCOMPARE(lcSettings.value("HardwareParamsPath").toString(), QString());
    }
};

QTEST_MAIN(tcParamsFileTest)
#include "params_file_test.moc"
