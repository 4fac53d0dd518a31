// Compiling a timing source with the stand-in compiler (tests/support/timingcompiler), as a table:
// clean compiles (the compiled name, the table, the output in the log), error counts, a compiler
// that hangs (killed, none left) or crashes, unusable compiler settings, and a source in a folder
// whose name holds ".tim".
#include "BadFiles.h"
#include "TimingRig.h"

#include <QApplication>
#include <QFileDevice>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cerrno>
#include <sys/stat.h>

namespace
{
// A short start limit for the tests; the compiler that hangs gets a short finish limit, which the
// test waits out, and every other case the program's own.
constexpr int kTestStartMs = 5000;
constexpr int kHangFinishMs = 1500;

enum teCompilerSetting
{
    eStandIn,      // the absolute path of the stand-in
    eUnset,        // no setting
    eRelative,     // the stand-in's file name alone
    eNotExecutable // an absolute path to a file without execute permission
};

struct tsCompileCase
{
    const char* Name;
    const char* Source;   // relative to the test folder
    const char* Content;  // the source text
    teCompilerSetting Setting;
    const char* Compiled; // the file read after a clean compile; null: none
    const char* Warning;  // "title|text" of the warning; null: none
    const char* ShownName; // the table's Name afterwards
    bool Hangs = false;    // the compiler never finishes
};

const tsCompileCase kCases[] = {
    {"upper-case suffix", "PROG.TIM", "name=PROG\nversion=3\n", eStandIn, "PROG.ctf", nullptr, "PROG"},
    {"lower-case suffix with values", "dark.tim", "name=DARK\nNumRows=2048\nGainCtrl=255\nP=1.5\nModelNum=VX-1\n",
     eStandIn, "dark.ctf", nullptr, "DARK"},
    {"only the final suffix", "x.tim.d/x.tim", "name=INNER\n", eStandIn, "x.tim.d/x.ctf", nullptr, "INNER"},
    {"three errors", "bad.tim", "errors=3\n", eStandIn, nullptr,
     "Compile Failed|The timing file compiled with 3 errors", "BEFORE"},
    {"hangs", "hang.tim", "hang\n", eStandIn, nullptr, "Compile Failed|There was a problem running the compiler",
     "BEFORE", true},
    {"crashes", "crash.tim", "crash\n", eStandIn, nullptr, "Compile Failed|There was a problem running the compiler",
     "BEFORE"},
    {"unset compiler", "a.tim", "name=A\n", eUnset, nullptr, "Compile Failed|Unable to launch timing compiler",
     "BEFORE"},
    {"relative compiler", "a.tim", "name=A\n", eRelative, nullptr, "Compile Failed|Unable to launch timing compiler",
     "BEFORE"},
    {"not executable", "a.tim", "name=A\n", eNotExecutable, nullptr,
     "Compile Failed|Unable to launch timing compiler", "BEFORE"},
};

void WriteText(const QString& acPath, const char* acText)
{
    QDir().mkpath(QFileInfo(acPath).absolutePath());
    WriteBytes(acPath, QByteArray(acText));
}
} // namespace

class tcTimingCompileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TimingCompilerLimits().StartMs = kTestStartMs;
        QVERIFY(QFileInfo(QStringLiteral(VX_TIMING_COMPILER)).isExecutable());
    }

    void Compile_data()
    {
        QTest::addColumn<int>("index");
        for (int lnCase = 0; lnCase < int(std::size(kCases)); ++lnCase)
            QTest::newRow(kCases[lnCase].Name) << lnCase;
    }

    void Compile()
    {
        QFETCH(int, index);
        const tsCompileCase& lrCase = kCases[index];
        TimingCompilerLimits().FinishMs = lrCase.Hangs ? kHangFinishMs : kTimingCompilerFinishMs;
        QTemporaryDir lcDir;
        switch (lrCase.Setting)
        {
        case eStandIn: SetTimingCompiler(QStringLiteral(VX_TIMING_COMPILER)); break;
        case eUnset: SetTimingCompiler(QString()); break;
        case eRelative: SetTimingCompiler(QFileInfo(QStringLiteral(VX_TIMING_COMPILER)).fileName()); break;
        case eNotExecutable:
        {
            const QString lcCopy = lcDir.filePath("compiler-copy");
            QVERIFY(QFile::copy(QStringLiteral(VX_TIMING_COMPILER), lcCopy));
            QFile::setPermissions(lcCopy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            SetTimingCompiler(lcCopy);
            break;
        }
        }
        const QString lcSource = lcDir.filePath(QLatin1String(lrCase.Source));
        WriteText(lcSource, lrCase.Content);

        tcFactoryRig lcRig(false);
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        // A block loaded before, which a failed compile leaves in place.
        WriteBytes(lcDir.filePath("before.ctf"), SampleTimingBlock(100, "BEFORE"));
        lcRig.mPrompt.AnswerOpenFile(lcDir.filePath("before.ctf"));
        lrDock.OnLoadTimingFile(false);
        const QByteArray lcBefore = lrDock.TimingBuffer();
        lcRig.mHost.ClearRecords();
        lcRig.mPrompt.ClearRecords();

        // The busy cursor is up while the compiler runs, and gone afterwards whatever the outcome.
        QProcess* lpCompiler = lrDock.findChild<QProcess*>();
        QVERIFY(lpCompiler);
        QList<int> lcCursorsAtStart;
        QObject::connect(lpCompiler, &QProcess::started, &lrDock,
                         [&lcCursorsAtStart]()
                         {
                             const QCursor* lpCursor = QApplication::overrideCursor();
                             lcCursorsAtStart.append(lpCursor ? int(lpCursor->shape()) : -1);
                         });
        lcRig.mPrompt.AnswerOpenFile(lcSource);
        lrDock.OnLoadTimingFile(false);
        QCOMPARE(lcCursorsAtStart, lrCase.Setting == eStandIn ? QList<int>{int(Qt::WaitCursor)} : QList<int>());
        QVERIFY(!QApplication::overrideCursor());

        QCOMPARE(TimingValue(lrDock, "Name").toString(), QString::fromLatin1(lrCase.ShownName));
        QCOMPARE(lpCompiler->state(), QProcess::NotRunning);
        if (lrCase.Compiled)
        {
            QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eInformation),
                     QStringList{"Compile OK|The timing file compiled without error"});
            QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eWarning), 0);
            const QString lcCompiled = lcDir.filePath(QLatin1String(lrCase.Compiled));
            QCOMPARE(lrDock.TimingBuffer(), ReadBytes(lcCompiled));
            QCOMPARE(lpCompiler->arguments(), (QStringList{lcSource, lcCompiled}));
        }
        else
        {
            QCOMPARE(lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning), QStringList{QString::fromLatin1(lrCase.Warning)});
            QCOMPARE(lcRig.mPrompt.Count(tcScriptedPrompt::eInformation), 0);
            QCOMPARE(lrDock.TimingBuffer(), lcBefore);
        }
    }

    void ValuesReachTheTableAndOutputTheLog()
    {
        QTemporaryDir lcDir;
        SetTimingCompiler(QStringLiteral(VX_TIMING_COMPILER));
        const QString lcSource = lcDir.filePath("PROG.TIM");
        WriteText(lcSource, "name=PROG\nNumRows=2048\n");
        tcFactoryRig lcRig(false);
        lcRig.mPrompt.AnswerOpenFile(lcSource);
        lcRig.mpDock->OnLoadTimingFile(false);
        // Two lines, each ended by a line feed: the two and an empty one.
        const QStringList lcLog = lcRig.mHost.LogLines();
        const int lnAt = lcLog.indexOf(QStringLiteral("name = PROG"));
        QVERIFY2(lnAt >= 0, qPrintable(lcLog.join('\n')));
        QCOMPARE(lcLog.mid(lnAt, 3), (QStringList{"name = PROG", "NumRows = 2048", ""}));
        QCOMPARE(TimingValue(*lcRig.mpDock, "NumRows").toString(), QStringLiteral("2048"));
        // The folder of the source is the next dialog's start; the compiled file is beside it.
        lcRig.mPrompt.AnswerOpenFile(QString());
        lcRig.mpDock->OnLoadTimingFile(false);
        QCOMPARE(lcRig.mPrompt.Prompts(tcScriptedPrompt::eOpenFile).last().Text, QFileInfo(lcSource).absolutePath());
        QVERIFY(QFile::exists(lcDir.filePath("PROG.ctf")));
    }

    // A source no reader may take goes to no compiler: refused at once, naming what it is, with the
    // block and table as they were.
    void BadSourcesAreNotCompiled_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    void BadSourcesAreNotCompiled()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        TimingCompilerLimits().FinishMs = kTimingCompilerFinishMs;
        SetTimingCompiler(QStringLiteral(VX_TIMING_COMPILER));
        QTemporaryDir lcDir;
        const QString lcSource = lcDir.filePath("bad.tim");
        tcBadFile lcBad(teBadFile(Kind), lcSource, "name=GOOD\n", kLargestTimingSourceBytes + 1);
        QVERIFY(lcBad.IsMade());
        tcFactoryRig lcRig(false);
        tcFactoryConfigDockWidget& lrDock = *lcRig.mpDock;
        QProcess* lpCompiler = lrDock.findChild<QProcess*>();
        int lnStarts = 0;
        QObject::connect(lpCompiler, &QProcess::started, &lrDock, [&lnStarts] { ++lnStarts; });
        if (lcBad.ReadsGoodFirst())
        {
            lcRig.mPrompt.AnswerOpenFile(lcSource);
            lrDock.OnLoadTimingFile(false);
            QCOMPARE(TimingValue(lrDock, "Name").toString(), QStringLiteral("GOOD"));
            QVERIFY(lcBad.Swap());
        }
        const QByteArray lcBefore = lrDock.TimingBuffer();
        const int lnStartsBefore = lnStarts;
        lcRig.mPrompt.ClearRecords();
        lcRig.mPrompt.AnswerOpenFile(lcSource);
        lrDock.OnLoadTimingFile(false);
        QCOMPARE(lnStarts, lnStartsBefore);
        const QList<tcScriptedPrompt::tsPrompt> lcWarnings = lcRig.mPrompt.Prompts(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QCOMPARE(lcWarnings.first().Title, QStringLiteral("Compile Failed"));
        QVERIFY2(lcWarnings.first().Text.contains(lcSource) && lcWarnings.first().Text.contains(Reason),
                 qPrintable(lcWarnings.first().Text));
        QCOMPARE(lcWarnings.first().Detail, QStringLiteral("The timing compiler was not started."));
        QCOMPARE(lrDock.TimingBuffer(), lcBefore);
    }

    // The compiler writes its output by name: a FIFO or a device there is refused before it starts.
    void ACompiledTargetThatIsNoFileIsRefused_data()
    {
        QTest::addColumn<bool>("Fifo"); // else a link to /dev/full
        QTest::addColumn<QString>("Reason");
        QTest::newRow("FIFO") << true << "it is a FIFO, not a regular file";
        QTest::newRow("link to /dev/full") << false << "it is a device, not a regular file";
    }
    void ACompiledTargetThatIsNoFileIsRefused()
    {
        QFETCH(bool, Fifo);
        QFETCH(QString, Reason);
        SetTimingCompiler(QStringLiteral(VX_TIMING_COMPILER));
        QTemporaryDir lcDir;
        const QString lcSource = lcDir.filePath("PROG.tim");
        const QString lcCompiled = lcDir.filePath("PROG.ctf");
        WriteText(lcSource, "name=PROG\n");
        if (Fifo)
            QVERIFY(::mkfifo(QFile::encodeName(lcCompiled).constData(), 0600) == 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), lcCompiled));
        tcFactoryRig lcRig(false);
        QProcess* lpCompiler = lcRig.mpDock->findChild<QProcess*>();
        int lnStarts = 0;
        QObject::connect(lpCompiler, &QProcess::started, lcRig.mpDock, [&lnStarts] { ++lnStarts; });
        lcRig.mPrompt.AnswerOpenFile(lcSource);
        lcRig.mpDock->OnLoadTimingFile(false);
        QCOMPARE(lnStarts, 0);
        const QStringList lcWarnings = lcRig.mPrompt.Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.first().startsWith("Compile Failed|") && lcWarnings.first().contains(lcCompiled) &&
                     lcWarnings.first().contains(Reason),
                 qPrintable(lcWarnings.first()));
    }

    void AHungCompilerIsGone()
    {
        QTemporaryDir lcDir;
        SetTimingCompiler(QStringLiteral(VX_TIMING_COMPILER));
        const QString lcSource = lcDir.filePath("hang.tim");
        WriteText(lcSource, "hang\n");
        tcFactoryRig lcRig(false);
        QProcess* lpCompiler = lcRig.mpDock->findChild<QProcess*>();
        qint64 lnPid = 0;
        QObject::connect(lpCompiler, &QProcess::started, [&] { lnPid = lpCompiler->processId(); });
        lcRig.mPrompt.AnswerOpenFile(lcSource);
        lcRig.mpDock->OnLoadTimingFile(false);
        QVERIFY(lnPid > 0);
        QCOMPARE(::kill(pid_t(lnPid), 0), -1);
        QCOMPARE(errno, ESRCH);
        QVERIFY(!QFile::exists(lcDir.filePath("hang.ctf")));
    }
};

QTEST_MAIN(tcTimingCompileTest)
#include "timing_compile_test.moc"
