// Loading a heartbeat log back into the dock's history: good, bad and hostile lines, the header
// checks, line ends, cancelling, a missing file, a log above the history cap through a chooser's
// file button, and a chooser that goes while its load runs.
#include "BadFiles.h"
#include "ConnectTestRig.h"
#include "HBLogFile.h"
#include "HeartBeatRecords.h"
#include "StatusPlotChooser.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace
{
// A well-formed log start: the tag line naming the model and serial, then the nine column names;
// the rows below either append body lines to it or take one of its two lines and spoil the other.
const QByteArray kHeader = "# PRAVIX Camera Heartbeat info for SIM-1024 serial number 1\n"
                           "time,errorByte,cameraFlags,boardTemp,CCDTemp,offsetSetting,substrateSetting,"
                           "computedMean,coolingUsed\n";

// Every call writes to the same name, log.csv, in the given folder and truncates it, so one folder
// holds one log at a time.
QString WriteFile(const QTemporaryDir& arDir, const QByteArray& acContent)
{
    const QString lcPath = arDir.filePath(QStringLiteral("log.csv"));
    QFile lcFile(lcPath);
    lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
    lcFile.write(acContent);
    return lcPath;
}

// Runs a step at a chosen progress value (to close a chooser while the load runs).
class tcSteppingPrompt : public tcScriptedPrompt
{
public:
    // Wraps the scripted prompt's own progress so that Step, if set, runs at the first SetValue
    // and before the inner progress sees that value; the load is then mid-run when the step acts.
    std::unique_ptr<tcPromptProgress> Progress(QWidget* apParent, const QString& acLabel, const QString& acCancel,
                                               int anMinimum, int anMaximum) override
    {
        class tcStep : public tcPromptProgress
        {
        public:
            tcStep(std::unique_ptr<tcPromptProgress> apInner, std::function<void()> afStep)
                : mpInner(std::move(apInner)), mfStep(std::move(afStep))
            {
            }
            void SetValue(int anValue) override
            {
                // std::exchange empties mfStep before calling it, so the step runs only once, even
                // if it causes further SetValue calls.
                if (mfStep) std::exchange(mfStep, nullptr)();
                mpInner->SetValue(anValue);
            }
            // Cancelling is still decided by the scripted prompt underneath, so CancelProgressAt
            // keeps working through the wrapper.
            bool WasCancelled() const override { return mpInner->WasCancelled(); }

        private:
            std::unique_ptr<tcPromptProgress> mpInner;
            std::function<void()> mfStep;
        };
        return std::unique_ptr<tcPromptProgress>(
            new tcStep(tcScriptedPrompt::Progress(apParent, acLabel, acCancel, anMinimum, anMaximum), Step));
    }
    // Left empty, the wrapper only passes values through.
    std::function<void()> Step;
};
} // namespace

class tcHbLoadTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives body lines after kHeader, the expected entry count and the last entry's
    // fields; temperatures are in tenths, so "23.5" gives 235 and "-10.26" in the rounded row
    // gives -102.6, which rounds to -103.
    void Lines_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("ccd");
        QTest::addColumn<float>("cooling");
        QTest::addColumn<qint64>("time");
        QTest::newRow("example") << QByteArray("1000,0,1,23.5,-10.5,0,0,0,0.5\n") << 1 << 235 << -105 << 0.5f
                                 << qint64(1000);
        QTest::newRow("rounded") << QByteArray("1,0,0,-10.2,-10.26,0,0,0,0\n") << 1 << -102 << -103 << 0.0f
                                 << qint64(1);
        QTest::newRow("crlf") << QByteArray("7,0,0,1.5,2.5,0,0,0,1\r\n") << 1 << 15 << 25 << 1.0f << qint64(7);
        // Only the last line is valid, so one entry: 3276.7 and -3276.8 are exactly the 16-bit
        // limits in tenths, 32767 and -32768, while 1e30 and the other marked lines are dropped
        // without failing the load.
        QTest::newRow("skipped") << QByteArray("abc,0,0,1,1,0,0,0,0\n"      // time not a number
                                               "-5,0,0,1,1,0,0,0,0\n"       // negative time
                                               "9,0,0,x,1,0,0,0,0\n"        // temperature not a number
                                               "9,0,0,1e30,1,0,0,0,0\n"     // beyond 16-bit tenths
                                               "9,0,0,1,nan,0,0,0,0\n"      // NaN
                                               "9,0,0,1,1,0,0,0,inf\n"      // cooling not finite
                                               "9,0,0,1,1,0,0,0,1e300\n"    // beyond float
                                               "9,0,0,1,1,0,0,0\n"          // eight fields
                                               "9,0,0,1,1,0,0,0,0,0\n"      // ten fields
                                               "\n"
                                               "42,0,0,3276.7,-3276.8,0,0,0,0.25\n")
                                 << 1 << 32767 << -32768 << 0.25f << qint64(42);
    }

    // The progress range is the file size in bytes; for the example row that is kHeader's size
    // plus the 30 bytes of "1000,0,1,23.5,-10.5,0,0,0,0.5\n".
    void Lines()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, entries);
        QFETCH(int, board);
        QFETCH(int, ccd);
        QFETCH(float, cooling);
        QFETCH(qint64, time);
        tsDockRig lsRig;
        QTemporaryDir lcDir;
        const QString lcPath = WriteFile(lcDir, kHeader + body);
        QVERIFY(lsRig.Dock->LoadHBData(lcPath));
        QCOMPARE(lsRig.Dock->History().size(), entries);
        const HistoryEntry& lrEntry = lsRig.Dock->History().last();
        QCOMPARE(int(lrEntry.BoardTemp), board);
        QCOMPARE(int(lrEntry.CCDTemp), ccd);
        QCOMPARE(lrEntry.Cooling, cooling);
        QCOMPARE(qint64(lrEntry.Time), time);
        QVERIFY(lsRig.Host.StatusTexts().join('\n').contains(
            QStringLiteral("tcConnectionDock::LoadHBData:Loaded %1 lines from %2").arg(entries).arg(lcPath)));
        const QList<tcScriptedPrompt::tsPrompt> lcProgress = lsRig.Prompt.Prompts(tcScriptedPrompt::eProgress);
        QCOMPARE(lcProgress.size(), 1);
        // The test expects the progress label in Title, the cancel button text in Text and the
        // "min..max" range in Detail.
        QCOMPARE(lcProgress.first().Title, QStringLiteral("Loading Camera Status Log file..."));
        QCOMPARE(lcProgress.first().Text, QStringLiteral("Abort"));
        QCOMPARE(lcProgress.first().Detail, QStringLiteral("0..%1").arg(kHeader.size() + body.size()));
    }

    void BadHeadersKeepTheHistory_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("warning");
        // The tag row puts printf-style text where the tag line goes, so the warning must repeat
        // it literally; the 8 columns row keeps the tag and gives eight column names.
        QTest::newRow("tag") << QByteArray("%s%n%s%n\n") + kHeader.split('\n').at(1) + "\n1,0,0,1,1,0,0,0,0\n"
                             << "Invalid HB tag %s%n%s%n\n";
        QTest::newRow("8 columns") << kHeader.split('\n').at(0) + "\na,b,c,d,e,f,g,h\n1,0,0,1,1,0,0,0,0\n"
                                   << "Bad column count in csv file - 8 entries";
    }

    // One heartbeat first fills the history with one entry; a refused header must leave that
    // entry, open no progress window and raise exactly one warning.
    void BadHeadersKeepTheHistory()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, warning);
        tsDockRig lsRig;
        tsHeartBeatData lsData = MakeHeartBeat(5, 6, 0.0f);
        emit lsRig.Host.HeartBeatReceived(&lsData);
        QTemporaryDir lcDir;
        // QTest::ignoreMessage also fails the test if the exact warning text never arrives.
        QTest::ignoreMessage(QtWarningMsg, warning.toLatin1().constData());
        QVERIFY(!lsRig.Dock->LoadHBData(WriteFile(lcDir, content)));
        QCOMPARE(lsRig.Dock->History().size(), 1);
        QCOMPARE(lsRig.Prompt.Count(tcScriptedPrompt::eProgress), 0);
        QCOMPARE(lsRig.Prompt.Count(tcScriptedPrompt::eWarning), 1);
        QVERIFY(lsRig.Prompt.Lines(tcScriptedPrompt::eWarning).first().contains(QLatin1String("no camera status log")));
    }

    void BadFilesAreRefusedWithTheirCause_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    // For kinds that read well first, a good load runs, then Swap puts the bad file at the same
    // path, so the second load meets it after a good read; that load must fail, keep the history
    // size and name both the reason and the path in its single warning.
    void BadFilesAreRefusedWithTheirCause()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        tsDockRig lsRig;
        tsHeartBeatData lsData = MakeHeartBeat(5, 6, 0.0f);
        emit lsRig.Host.HeartBeatReceived(&lsData);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("bad.csv"));
        tcBadFile lcBad(teBadFile(Kind), lcPath, kHeader + "1,0,0,1,1,0,0,0,0\n2,0,0,1,1,0,0,0,0\n",
                        kHBLogLoadLimitBytes + 1);
        QVERIFY(lcBad.IsMade());
        if (lcBad.ReadsGoodFirst())
        {
            QVERIFY(lsRig.Dock->LoadHBData(lcPath));
            QVERIFY(lcBad.Swap());
        }
        const int lnBefore = lsRig.Dock->History().size();
        QVERIFY(!lsRig.Dock->LoadHBData(lcPath));
        QCOMPARE(lsRig.Dock->History().size(), lnBefore);
        const QStringList lcWarnings = lsRig.Prompt.Lines(tcScriptedPrompt::eWarning);
        QCOMPARE(lcWarnings.size(), 1);
        QVERIFY2(lcWarnings.first().contains(Reason) && lcWarnings.first().contains(lcPath), qPrintable(lcWarnings.first()));
    }

    // Only the result is checked: a path that does not exist makes the load return false.
    void MissingFileFails()
    {
        tsDockRig lsRig;
        QTemporaryDir lcDir;
        QVERIFY(!lsRig.Dock->LoadHBData(lcDir.filePath(QStringLiteral("none.csv"))));
    }

    // The scripted prompt cancels once progress reaches half the file's bytes; the load still
    // returns true and keeps the lines read so far, so the count lies between 1000 and 5000 and
    // the status reports that exact count.
    void CancelKeepsEntries()
    {
        tsDockRig lsRig;
        QByteArray lcBody;
        for (int lnLine = 0; lnLine < 5000; ++lnLine)
            lcBody += QByteArray::number(lnLine) + ",0,0,1,1,0,0,0,0\n";
        QTemporaryDir lcDir;
        const QString lcPath = WriteFile(lcDir, kHeader + lcBody);
        lsRig.Prompt.CancelProgressAt(int(QFileInfo(lcPath).size() / 2));
        QVERIFY(lsRig.Dock->LoadHBData(lcPath));
        const int lnLoaded = lsRig.Dock->History().size();
        QVERIFY(lnLoaded > 1000 && lnLoaded < 5000);
        QVERIFY(lsRig.Host.StatusTexts().join('\n').contains(QStringLiteral(":Loaded %1 lines").arg(lnLoaded)));
    }

    // The chooser's spin box starts with kHistoryCap as its maximum; loading kHistoryCap + 5 lines
    // through the file button must raise the maximum and the value to that count and emit
    // PlotReady once.
    void FileButtonAboveTheCap()
    {
        tsDockRig lsRig;
        QByteArray lcBody;
        const int lnLines = kHistoryCap + 5;
        for (int lnLine = 0; lnLine < lnLines; ++lnLine)
            lcBody += QByteArray::number(lnLine) + ",0,0,1,1,0,0,0,0\n";
        QTemporaryDir lcDir;
        const QString lcPath = WriteFile(lcDir, kHeader + lcBody);
        std::unique_ptr<PlotChooserWidget> lpChooser(lsRig.Dock->CreatePlotChooser(kNoPlotId));
        auto* lpSpin = lpChooser->findChildren<QSpinBox*>().value(0);
        QCOMPARE(lpSpin->maximum(), kHistoryCap);
        QSignalSpy lcReady(lsRig.Dock, SIGNAL(PlotReady(PravixWidget*, int)));
        lsRig.Prompt.AnswerOpenFile(lcPath);
        lpChooser->findChild<QPushButton*>(QStringLiteral("filebutton"))->click();
        const QList<tcScriptedPrompt::tsPrompt> lcFiles = lsRig.Prompt.Prompts(tcScriptedPrompt::eOpenFile);
        QCOMPARE(lcFiles.size(), 1);
        // The open-file prompt must offer the csv filter and start in a folder ending in hblogs.
        QCOMPARE(lcFiles.first().Title, QStringLiteral("Load Camera HB Log file..."));
        QCOMPARE(lcFiles.first().Detail, QStringLiteral("csv Files (*.csv)"));
        QVERIFY(lcFiles.first().Text.endsWith(QStringLiteral("hblogs")));
        QCOMPARE(lsRig.Dock->History().size(), lnLines);
        QCOMPARE(lpSpin->maximum(), lnLines);
        QCOMPARE(lpSpin->value(), lnLines);
        QCOMPARE(lcReady.size(), 1);
        // A cancelled dialog loads nothing.
        lsRig.Prompt.AnswerOpenFile(QString());
        lpChooser->findChild<QPushButton*>(QStringLiteral("filebutton"))->click();
        QCOMPARE(lsRig.Dock->History().size(), lnLines);
        QCOMPARE(lcReady.size(), 1);
    }

    // The stepping prompt deletes the chooser at the first progress value, as a closed window
    // would; the load must still take both lines, and the QPointer must show the chooser gone.
    void ChooserDeletedDuringLoad()
    {
        tsDockRig lsRig;
        // Installed after the rig's, so it answers.
        tcSteppingPrompt lcPrompt;
        QTemporaryDir lcDir;
        const QString lcPath = WriteFile(lcDir, kHeader + "1,0,0,1,1,0,0,0,0\n2,0,0,1,1,0,0,0,0\n");
        // A QPointer becomes null when the chooser is deleted, which both the step's delete and
        // the isNull check rely on.
        QPointer<PlotChooserWidget> lpChooser = lsRig.Dock->CreatePlotChooser(kNoPlotId);
        lcPrompt.AnswerOpenFile(lcPath);
        // As when the operator closes the chooser's window while the progress window runs events.
        lcPrompt.Step = [&lpChooser] { delete lpChooser.data(); };
        lpChooser->findChild<QPushButton*>(QStringLiteral("filebutton"))->click();
        QVERIFY(lpChooser.isNull());
        QCOMPARE(lsRig.Dock->History().size(), 2);
    }
};

// QTEST_MAIN runs each private slot in turn, feeding each slot that has a _data function once per
// row.
QTEST_MAIN(tcHbLoadTest)
#include "hb_load_test.moc"
