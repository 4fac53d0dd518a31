// Register dump files of the CMV calibration dock against the simulated camera: a full save of
// 128 lines, a cancelled save, files that cannot be opened, and loads of files as an operator or a
// text editor leaves them: every line written when all are good, none when any line is bad.
#include "BadTargets.h"
#include "CmvCalibrationRig.h"
#include "CmvRegisterLine.h"

#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace
{
// The top bit is set, so a save must print this value as unsigned hex "80000001" and the log as
// 2147483649.
constexpr uint32_t kHighValue = 0x80000001; // a register value from 80000000 up

using tmWrites = QList<QPair<uint, uint>>;

// Register r gets r * 3 and register 5 gets kHighValue, so a save shows both small and high
// values; register 127 holds 381, which is 0x17d, as the last saved line expects.
void FillRegisters(tcRig& arRig)
{
    arRig.Change(
        [](tsSimState& arState)
        {
            for (uint32_t r = 0; r < 128; ++r) arState.Registers[r] = r * 3;
            arState.Registers[5] = kHighValue;
        });
}

// Gives an empty array when the file cannot be opened, so a missing file fails the content
// comparison that follows instead of reading nothing silently.
QByteArray ReadFile(const QString& acPath)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::ReadOnly) ? lcFile.readAll() : QByteArray();
}

// Every call writes the same load.txt in the rig's folder and truncates it, so the file holds only
// the bytes of the current test.
QString WriteFile(const tcRig& arRig, const QByteArray& acBytes)
{
    const QString lcPath = arRig.mcDir.filePath(QStringLiteral("load.txt"));
    QFile lcFile(lcPath);
    lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    lcFile.write(acBytes);
    return lcPath;
}

// Saves the registers through the dock's button into a file of the rig's folder; its path.
QString SaveRegisters(tcRig& arRig)
{
    const QString lcPath = arRig.mcDir.filePath(QStringLiteral("regs.txt"));
    // The answer has to be in place before the click that asks for the file name.
    arRig.mPrompt.AnswerSaveFile(lcPath);
    arRig.Click("saveRegsPB");
    return lcPath;
}

// Collects each register write the simulated camera received, in the order it was sent, as
// (register, value) taken from payload words 0 and 1, so comparisons also check the order of the
// writes.
tmWrites Writes(const tcRig& arRig)
{
    tmWrites lcWrites;
    for (const tsSimReceivedFrame& lrFrame : arRig.Sent(kSimWrite32Data))
        lcWrites.append({PayloadWord(lrFrame, 0), PayloadWord(lrFrame, 1)});
    return lcWrites;
}
} // namespace

class tcRegisterFileTest : public QObject
{
    Q_OBJECT

private slots:
    void SaveWritesAllRegisters()
    {
        tcRig lcRig(kCmv2000);
        FillRegisters(lcRig);
        lcRig.LoadAndForget();
        const QString lcPath = SaveRegisters(lcRig);
        const QList<QByteArray> lcLines = ReadFile(lcPath).split('\n');
        // A split on LF gives one more piece than there are line ends, and the last piece is
        // empty.
        QCOMPARE(lcLines.size(), 129); // 128 lines, each ended by LF
        QVERIFY(lcLines.last().isEmpty());
        for (int r = 0; r < 128; ++r)
        {
            const QList<QByteArray> lcFields = lcLines[r].split('\t');
            QCOMPARE(lcFields.size(), 2);
            // QByteArray::number with base 16 gives lower case without leading zeros, so register
            // 127 must appear as "7f".
            QCOMPARE(lcFields[0], QByteArray::number(r, 16));
        }
        QCOMPARE(lcLines[0], QByteArray("0\t0"));
        QCOMPARE(lcLines[5], QByteArray("5\t80000001"));
        QCOMPARE(lcLines[127], QByteArray("7f\t17d"));
        // Each recorded prompt reads as title|text; the save dialog has an empty text part, and
        // its detail holds the file filter.
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eSaveFile), QStringList{"Save Registers|"});
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eSaveFile).first().Detail, QStringLiteral("*.txt"));
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eProgress), QStringList{"Reading Registers...|Abort"});
        // The progress range runs over register numbers 0..128, not over bytes as it does for a
        // load.
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eProgress).first().Detail, QStringLiteral("0..128"));
        // Each register read logs one entry with the value in decimal and status 0, so 0x17d for
        // register 127 shows as 381.
        QCOMPARE(lcRig.Log().size(), 128);
        QCOMPARE(lcRig.Log()[5], QStringLiteral("Peek (5, 2147483649) : 0"));
        QCOMPARE(lcRig.Log()[127], QStringLiteral("Peek (127, 381) : 0"));
    }

    void ASaveCancelledAfterRegister9()
    {
        tcRig lcRig(kCmv2000);
        FillRegisters(lcRig);
        lcRig.LoadAndForget();
        // Cancelling at progress value 9 still completes register 9, so the file holds ten lines
        // (0 to 9) and exactly ten reads reach the camera.
        lcRig.mPrompt.CancelProgressAt(9);
        const QString lcPath = SaveRegisters(lcRig);
        // Values are r * 3 in hex: 12 is c, 18 is 12, 27 is 1b, and register 5 holds the high
        // value.
        QCOMPARE(ReadFile(lcPath), QByteArray("0\t0\n1\t3\n2\t6\n3\t9\n4\tc\n5\t80000001\n6\t12\n7\t15\n8\t18\n9\t1b\n"));
        QCOMPARE(lcRig.SentCount(kSimRead32Data), 10);
    }

    void SaveWithoutANameOrWithoutAFile()
    {
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        // An empty answer stands for a cancelled dialog; nothing is read from the camera.
        lcRig.mPrompt.AnswerSaveFile(QString());
        lcRig.Click("saveRegsPB");
        QCOMPARE(lcRig.SentCount(kSimRead32Data), 0);
        lcRig.mPrompt.AnswerSaveFile(lcRig.mcDir.filePath(QStringLiteral("no/such/folder/regs.txt")));
        lcRig.Click("saveRegsPB");
        const QString lcMissing = lcRig.mcDir.filePath(QStringLiteral("no/such/folder/regs.txt"));
        // The folder is missing, so the file cannot be opened; the warning names the full path,
        // and no read is sent, which shows the file is opened before any register is read.
        QCOMPARE(lcRig.Warnings(), QStringList{"Unable to Open File|Nothing was saved to " + lcMissing + "."});
        QCOMPARE(lcRig.SentCount(kSimRead32Data), 0);
    }

    // A name typed without an extension is written as a text file.
    void ABareNameIsSavedAsText()
    {
        tcRig lcRig(kCmv2000);
        FillRegisters(lcRig);
        lcRig.LoadAndForget();
        lcRig.mPrompt.AnswerSaveFile(lcRig.mcDir.filePath(QStringLiteral("regs")));
        lcRig.Click("saveRegsPB");
        // A name without an extension gets ".txt" added, so no file appears under the bare name.
        QVERIFY(!QFile::exists(lcRig.mcDir.filePath(QStringLiteral("regs"))));
        QVERIFY(ReadFile(lcRig.mcDir.filePath(QStringLiteral("regs.txt"))).startsWith("0\t0\n1\t3\n"));
        QVERIFY(lcRig.Warnings().isEmpty());
    }

    // A save never opens its target for writing: a target that is no regular file is refused
    // before a register is read, naming what it is, and a failed write (a full disk) says why and
    // leaves the old file as it was.
    void BadSaveTargetsKeepTheOldFile_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<bool>("Saved");
        // Each row pairs a kind of target with whether the save is expected to succeed.
        AddBadTargetRows();
    }
    void BadSaveTargetsKeepTheOldFile()
    {
        QFETCH(int, Target);
        QFETCH(bool, Saved);
        tcRig lcRig(kCmv2000);
        FillRegisters(lcRig);
        lcRig.LoadAndForget();
        // The folder is separate from the rig's folder and is removed when the test function ends.
        QTemporaryDir lcFolder;
        QString lcPath;
        bool lbUnchanged = false;
        {
            // The old content "0\t7\n" differs from a save's first line "0\t0", so any write to
            // the target shows up in Unchanged.
            tcBadTarget lcTarget(teBadTarget(Target), lcFolder.path(), QStringLiteral("regs.txt"), "0\t7\n");
            QVERIFY(lcTarget.IsMade());
            lcPath = lcTarget.Path();
            lcRig.mPrompt.AnswerSaveFile(lcPath);
            lcRig.Click("saveRegsPB");
            // Unchanged is read inside the block, while the target still exists; only the path is
            // carried past the block for the checks below.
            lbUnchanged = lcTarget.Unchanged();
        }
        // Rows that expect a save need no warning and the new register lines at the start of the
        // file.
        if (Saved)
        {
            QVERIFY(lcRig.Warnings().isEmpty());
            QVERIFY(ReadFile(lcPath).startsWith("0\t0\n1\t3\n"));
            return;
        }
        QVERIFY(lbUnchanged);
        QCOMPARE(lcRig.Warnings().size(), 1);
        const QString lcWarning = lcRig.Warnings().first();
        // Whatever the reason, the warning must name the target's path.
        QVERIFY2(lcWarning.contains(lcPath), qPrintable(lcWarning));
        const QString lcDetail = lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning).first().Detail;
        switch (teBadTarget(Target))
        {
        case eTargetFifo:
        case eTargetDevice:
        // A device that always reports a full disk is still a device, so it is refused by kind
        // before any write is tried.
        case eTargetDevFull:
            // Refused before the camera is asked for anything.
            QVERIFY(lcWarning.startsWith(QStringLiteral("Unable to Open File|")));
            // The detail names the kind, "a FIFO" for the FIFO and "a device" for both device
            // rows.
            QVERIFY2(lcDetail.contains(Target == eTargetFifo ? "a FIFO" : "a device"), qPrintable(lcDetail));
            QCOMPARE(lcRig.SentCount(kSimRead32Data), 0);
            break;
        case eTargetFullDisk:
            QVERIFY(lcWarning.startsWith(QStringLiteral("Unable to Write File|")));
            // The write fails only after the registers are read, so the warning has a different
            // title, and its detail carries the C library's text for EFBIG.
            QVERIFY2(lcDetail.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(lcDetail));
            break;
        default:
            // Other kinds need only some detail that explains the refusal.
            QVERIFY2(!lcDetail.isEmpty(), qPrintable(lcWarning));
            break;
        }
    }

    void Load_data()
    {
        QTest::addColumn<QByteArray>("File");
        QTest::addColumn<tmWrites>("Written");
        QTest::addColumn<QString>("LastLog");
        // Each row gives the file bytes, the (register, value) writes expected in file order, and
        // the last log entry, which shows both numbers in decimal.
        QTest::newRow("as saved") << QByteArray("0\t1a\n7f\tff\n") << tmWrites{{0, 0x1A}, {0x7F, 0xFF}}
                                  << "Poke (127, 255) : 0";
        // Runs of blanks may stand for the tab, and leading and trailing blanks are allowed; 0x11
        // and 0x21 are logged as 17 and 33.
        QTest::newRow("blanks for the tab") << QByteArray("  10   20\n11 21  \n") << tmWrites{{0x10, 0x20}, {0x11, 0x21}}
                                            << "Poke (17, 33) : 0";
        QTest::newRow("CRLF") << QByteArray("1\t2\r\n3\t4\r\n") << tmWrites{{1, 2}, {3, 4}} << "Poke (3, 4) : 0";
        QTest::newRow("no final line end") << QByteArray("1\t2\n3\t4") << tmWrites{{1, 2}, {3, 4}} << "Poke (3, 4) : 0";
        // Registers beyond 127 are accepted, and lines are written in file order, not sorted.
        QTest::newRow("any order and register") << QByteArray("200\t1\n2\t2\n") << tmWrites{{0x200, 1}, {2, 2}}
                                                << "Poke (2, 2) : 0";
        // 0xffffffff is logged unsigned as 4294967295.
        QTest::newRow("80000000 and up")
            << QByteArray("5\t80000000\n6\tffffffff\n") << tmWrites{{5, 0x80000000u}, {6, 0xFFFFFFFFu}}
            << "Poke (6, 4294967295) : 0";
    }
    void Load()
    {
        QFETCH(QByteArray, File);
        QFETCH(tmWrites, Written);
        QFETCH(QString, LastLog);
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        lcRig.mPrompt.AnswerOpenFile(WriteFile(lcRig, File));
        lcRig.Click("loadRegsPB");
        QCOMPARE(Writes(lcRig), Written);
        QCOMPARE(lcRig.Log().last(), LastLog);
        QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eProgress), QStringList{"Writing Registers...|Abort"});
        // Progress for a load counts bytes, so its last value equals the file size; for example
        // "1\t2\n3\t4" ends at 7.
        QCOMPARE(lcRig.mPrompt.ProgressValues().last(), int(File.size()));
        // Each written value must also reach the simulated camera's registers, not just appear as
        // a sent frame.
        for (const auto& lrWrite : Written) QCOMPARE(lcRig.State().Registers.at(lrWrite.first), uint32_t(lrWrite.second));
        QVERIFY(lcRig.Warnings().isEmpty());
    }

    // The whole file is parsed before a register is written: a bad or over-long line anywhere, the
    // last among them, writes nothing, logs and warns with its line number, and shows no progress.
    void ABadLineWritesNothing_data()
    {
        QTest::addColumn<QByteArray>("File");
        QTest::addColumn<int>("Line");
        QTest::addColumn<QString>("Why");
        const QString lcNotALine =
            QStringLiteral("is not a register line (a register and a value, both hexadecimal).");
        const QString lcTooLong = QStringLiteral("is longer than 256 characters.");
        QTest::newRow("third field") << QByteArray("1\t2\n3\t4\t5\n6\t7\n") << 2 << lcNotALine;
        QTest::newRow("empty line") << QByteArray("1\t2\n\n6\t7\n") << 2 << lcNotALine;
        QTest::newRow("bad last line") << QByteArray("1\t2\n3\t4\nq\t7\n") << 3 << lcNotALine;
        // The last line is checked even without a line end; the lone "5" has no value.
        QTest::newRow("bad last line without a line end") << QByteArray("1\t2\n3\t4\n5") << 3 << lcNotALine;
        // 100000000 has nine hex digits, which is more than 32 bits.
        QTest::newRow("value beyond 32 bits") << QByteArray("1\t2\n3\t100000000\n") << 2 << lcNotALine;
        // Fields that would parse, padded past the longest line a file may hold.
        QTest::newRow("over-long line")
            << QByteArray("1\t2\n3\t") + QByteArray(int(kLongestCmvRegisterLineChars), ' ') + "4\n5\t6\n"
            << 2 << lcTooLong;
        // The last line is one character over the limit and has no line end.
        QTest::newRow("over-long last line")
            << QByteArray("1\t2\n5\t6\n") + QByteArray(int(kLongestCmvRegisterLineChars) + 1, '0') << 3
            << lcTooLong;
    }
    void ABadLineWritesNothing()
    {
        QFETCH(QByteArray, File);
        QFETCH(int, Line);
        QFETCH(QString, Why);
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        const QString lcPath = WriteFile(lcRig, File);
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("loadRegsPB");
        QVERIFY(Writes(lcRig).isEmpty());
        // The log holds only the error line, so no write was attempted before the parse found the
        // bad line.
        QCOMPARE(lcRig.Log(), QStringList{QStringLiteral("error on line %1").arg(Line)});
        QCOMPARE(lcRig.Warnings(),
                 QStringList{QStringLiteral("Load Registers|Line %1 of %2 %3 No register was written.")
                                 .arg(Line)
                                 .arg(lcPath, Why)});
        // No progress dialog appears, because parsing ends before writing would begin.
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eProgress), 0);
    }

    void LoadOfAnEmptyFile()
    {
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        lcRig.mPrompt.AnswerOpenFile(WriteFile(lcRig, QByteArray()));
        lcRig.Click("loadRegsPB");
        QVERIFY(Writes(lcRig).isEmpty());
        QVERIFY(lcRig.Log().isEmpty());
        // An empty file is not an error: nothing is written or logged, and progress is shown once
        // at 0, its size.
        QCOMPARE(lcRig.mPrompt.ProgressValues(), QList<int>{0});
    }

    // Files that are no register files are refused before anything is read: a FIFO would block the
    // window, /dev/zero would never end.
    void BadFilesAreRefused_data()
    {
        QTest::addColumn<QString>("Kind");
        QTest::addColumn<QString>("Reason");
        // Kind is either a word the test turns into a path or, for the device, the path itself.
        QTest::newRow("FIFO") << "fifo" << "it is a FIFO, not a regular file";
        QTest::newRow("character device") << "/dev/zero" << "it is a device, not a regular file";
        // Only the start of the size message is checked, since the rest carries numbers.
        QTest::newRow("oversize") << "oversize" << "is larger than";
        QTest::newRow("link to an endless file") << "endless" << "is growing or endless";
    }
    void BadFilesAreRefused()
    {
        QFETCH(QString, Kind);
        QFETCH(QString, Reason);
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        QString lcPath = Kind;
        if (Kind == "fifo")
        {
            lcPath = lcRig.mcDir.filePath(QStringLiteral("regs.fifo"));
            // Creating the FIFO must succeed, or the row would test a missing file instead.
            QVERIFY(mkfifo(QFile::encodeName(lcPath).constData(), 0600) == 0);
        }
        else if (Kind == "oversize")
        {
            QByteArray lcBytes;
            while (lcBytes.size() <= tcCMVCalibrationDockWidget::kLargestRegisterFileBytes) lcBytes += "1\t2\n";
            lcPath = WriteFile(lcRig, lcBytes);
        }
        else if (Kind == "endless")
        {
            // Reports size 0 and never ends.
            lcPath = lcRig.mcDir.filePath(QStringLiteral("endless.txt"));
            // The path is a link, so the refusal must hold for a path that leads to an endless
            // file.
            QVERIFY(QFile::link(QStringLiteral("/proc/self/pagemap"), lcPath));
        }
        else if (!QFile::exists(lcPath))
            QSKIP("no such device here");
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("loadRegsPB");
        QCOMPARE(lcRig.Warnings().size(), 1);
        const QString lcWarning = lcRig.Warnings().first();
        // Each refusal is an open failure that names the path and its reason.
        QVERIFY2(lcWarning.startsWith("Unable to Open File|") && lcWarning.contains(lcPath) &&
                     lcWarning.contains(Reason),
                 qPrintable(lcWarning));
        QVERIFY(Writes(lcRig).isEmpty());
        QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eProgress), 0);
    }

    void ALoadCancelledStopsAfterItsLine()
    {
        tcRig lcRig(kCmv2000);
        lcRig.LoadAndForget();
        lcRig.mPrompt.AnswerOpenFile(WriteFile(lcRig, "1\t1\n2\t2\n3\t3\n"));
        lcRig.mPrompt.CancelProgressAt(4); // the second line starts at byte 4
        lcRig.Click("loadRegsPB");
        // Cancelling at byte 4 still writes the line that starts there, then stops before the
        // third line.
        QCOMPARE(Writes(lcRig), (tmWrites{{1, 1}, {2, 2}}));
    }

    void LoadWithoutACameraStopsAtTheFirstLine()
    {
        // The rig has no camera, so the first write fails with status -3 and the load stops; the
        // second line is never tried.
        tcRig lcRig(std::nullopt);
        lcRig.mPrompt.AnswerOpenFile(WriteFile(lcRig, "1\t2\n3\t4\n"));
        lcRig.Click("loadRegsPB");
        QCOMPARE(lcRig.Log(), QStringList{"Poke (1, 2) : -3"});
    }

    void ASavedFileLoadsBackAsSaved()
    {
        tcRig lcRig(kCmv2000);
        FillRegisters(lcRig);
        lcRig.LoadAndForget();
        const QString lcPath = SaveRegisters(lcRig);
        // Registers are cleared so that only the load can bring the values back.
        lcRig.Change([](tsSimState& arState) { arState.Registers.clear(); });
        lcRig.Forget();
        lcRig.mPrompt.AnswerOpenFile(lcPath);
        lcRig.Click("loadRegsPB");
        QCOMPARE(Writes(lcRig).size(), 128);
        const tsSimState lsState = lcRig.State();
        // The round trip must restore register 5's high value as well as r * 3 everywhere else.
        for (uint32_t r = 0; r < 128; ++r) QCOMPARE(lsState.Registers.at(r), r == 5 ? kHighValue : r * 3);
    }
};

QTEST_MAIN(tcRegisterFileTest)
#include "register_file_test.moc"
