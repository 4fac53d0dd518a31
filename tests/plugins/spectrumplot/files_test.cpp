// The plot window's curve files and report: a curve saved as exactly its y values with commas,
// the first of two equal titles saved, files read back as curves that show on the background
// (empty parts skipped, parts that are no numbers counted, the C locale whatever the current one),
// files that are not text refused with where,
// failed writes reported, "Remove plot" on a curve from a file, and the "Plot Data" report.
#include "PlotRig.h"

#include "BadFiles.h"
#include "BadTargets.h"
#include "CurveContrast.h"
#include "CurveFile.h"
#include "PlotProperties.h"
#include "ScriptedPrompt.h"

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_text.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace
{
// A damaged file as the operator tried one: random bytes, the same each run.
constexpr quint32 kRandomSeed = 46;
constexpr int kRandomFileBytes = 3000;
constexpr quint32 kByteValues = 256;

QByteArray ReadAll(const QString& acPath)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::ReadOnly)) return QByteArray("<unreadable>");
    return lcFile.readAll();
}

void WriteFile(const QString& acPath, const QByteArray& acBytes)
{
    QFile lcFile(acPath);
    QVERIFY(lcFile.open(QIODevice::WriteOnly));
    lcFile.write(acBytes);
}
} // namespace

class tcSpectrumFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpRig = std::make_unique<tcPlotRig>();
        mpSource = &mpRig->AddSource(QStringLiteral("Cam"));
        mpSource->SetPlotData(kRow1, {0, 1, 2}, {1.5, 2, 1000000});
        mpSource->SetPlotData(kRow2, {0, 1}, {4, 5});
    }
    void cleanup()
    {
        mpRig.reset();
        QLocale::setDefault(QLocale::c());
    }

    // Saved exactly as "1.5,2,1e+06,", read back as a black curve at x 0 .. 2 titled with the
    // file's name; the save dialog starts in the folder of the last save.
    void SaveAndOpen()
    {
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("row.csv"));
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcPath);
        QVERIFY(mpRig->Window().SaveItem(QStringLiteral("Row 1")));
        QCOMPARE(ReadAll(lcPath), QByteArray("1.5,2,1e+06,"));
        lcPrompt.AnswerSaveFile(QString());
        QVERIFY(!mpRig->Window().SaveItem(QStringLiteral("Row 1")));
        const QList<tcScriptedPrompt::tsPrompt> lcSaves = lcPrompt.Prompts(tcScriptedPrompt::eSaveFile);
        QCOMPARE(lcSaves.size(), 2);
        QCOMPARE(lcSaves[0].Title, QStringLiteral("Save Row 1"));
        QCOMPARE(lcSaves[0].Detail, QStringLiteral("CSV Files (*.csv)"));
        QCOMPARE(lcSaves[1].Text, lcDir.path());
        QVERIFY(!mpRig->Window().SaveItem(QStringLiteral("No such curve")));

        mpRig->Host().ClearRecords();
        QVERIFY(mpRig->Window().OpenFile(lcPath));
        tcPlotCurveData* lpCurve = mpRig->Window().Curves().last();
        QCOMPARE(lpCurve->title().text(), QStringLiteral("row.csv"));
        QCOMPARE(lpCurve->GetKey(), kNoPlotId);
        // Black would be lost on the default black background: the next colour of the cycle,
        // after the row curve's green.
        QCOMPARE(lpCurve->pen().color(), QColor(Qt::cyan));
        QCOMPARE(tcPlotRig::Samples(*lpCurve), (QVector<QPointF>{{0, 1.5}, {1, 2}, {2, 1e6}}));
        QCOMPARE(mpRig->Host().SaveableUpdates().size(), 1);
        QVERIFY(!mpRig->Window().OpenFile(lcDir.filePath(QStringLiteral("missing.csv"))));
        QCOMPARE(mpRig->Window().Curves().size(), 2);
        // A file curve keeps its samples through announcements.
        mpSource->AnnouncePlot(-1);
        QCOMPARE(tcPlotRig::Samples(*mpRig->Window().Curves().last()).size(), 3);
    }

    // A curve from a file names no colour: it is drawn black where black shows, and otherwise in
    // the next colour of the cycle that shows on the background, which it uses up. A curve whose
    // dialog names a colour keeps it, even one lost on the background.
    void FileCurveShowsOnTheBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("first");
        QTest::addColumn<QColor>("second");
        QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::green) << QColor(Qt::cyan);
        QTest::newRow("dark blue") << QColor(0, 0, 90) << QColor(Qt::green) << QColor(Qt::cyan);
        QTest::newRow("dark grey") << QColor(40, 40, 40) << QColor(Qt::green) << QColor(Qt::cyan);
        // Green, cyan and yellow would be lost on white, as white itself would.
        QTest::newRow("white, black shows") << QColor(Qt::white) << QColor(Qt::black) << QColor(Qt::black);
        QTest::newRow("light grey") << QColor(Qt::lightGray) << QColor(Qt::black) << QColor(Qt::black);
        QTest::newRow("yellow") << QColor(Qt::yellow) << QColor(Qt::black) << QColor(Qt::black);
    }
    void FileCurveShowsOnTheBackground()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, first);
        QFETCH(QColor, second);
        tcPlotRig lcRig;
        lcRig.Window().SetBackground(background);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("curve.csv"));
        WriteFile(lcPath, QByteArray("1,2,3,"));
        QVERIFY(lcRig.Window().OpenFile(lcPath));
        QVERIFY(lcRig.Window().OpenFile(lcPath));
        QCOMPARE(lcRig.Window().Curves()[0]->pen().color(), first);
        QCOMPARE(lcRig.Window().Curves()[1]->pen().color(), second);
        for (const tcPlotCurveData* lpCurve : lcRig.Window().Curves())
            QVERIFY(!PenLostOnBackground(lpCurve->pen().color(), background));

        // Named by the dialog: kept as named.
        tcScriptedImageSource& lrSource = lcRig.AddSource(QStringLiteral("Cam"));
        lrSource.SetPlotData(kRow1, {0, 1}, {4, 5});
        tcPlotProperties lcNamed;
        lcNamed.key = kRow1;
        lcNamed.plotPen = QPen(background);
        lcRig.Window().onPlotChanged(lcNamed);
        QCOMPARE(lcRig.Window().Curves().size(), 1);
        QCOMPARE(lcRig.Window().Curves().last()->pen().color(), background);
    }

    // Where no colour of the cycle shows, the next one is taken as it stands.
    void NoShowingColourTakesTheNext()
    {
        const QList<QColor> lcCycle{Qt::white, Qt::yellow};
        QCOMPARE(NextShowingColour(lcCycle, 1, Qt::white), 1);
        QCOMPARE(NextShowingColour(lcCycle, 0, Qt::black), 0);
        QCOMPARE(NextShowingColour(lcCycle, 1, Qt::black), 1);
        QCOMPARE(NextShowingColour(lcCycle, 5, Qt::black), 5);
    }

    // Two curves of one title: the first is saved.
    void FirstOfEqualTitles()
    {
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 2));
        tcPlotProperties lcRetitle(*mpRig->Window().Curves()[1], 1);
        lcRetitle.metaData.insert(QStringLiteral("title"), QStringLiteral("Row 1"));
        mpRig->Window().onPlotChanged(lcRetitle);
        QCOMPARE(mpRig->Titles(), (QStringList{"Row 1", "Row 1"}));
        QTemporaryDir lcDir;
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("a.csv")));
        QVERIFY(mpRig->Window().SaveItem(QStringLiteral("Row 1")));
        QCOMPARE(ReadAll(lcDir.filePath(QStringLiteral("a.csv"))), QByteArray("1.5,2,1e+06,"));
    }

    // What a file's text reads as.
    void ReadsText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QVector<QPointF>>("samples");
        QTest::newRow("empty part skipped") << QByteArray("1,,2") << QVector<QPointF>{{0, 1}, {1, 2}};
        QTest::newRow("letter counted") << QByteArray("1,a,2") << QVector<QPointF>{{0, 1}, {2, 2}};
        QTest::newRow("lines, no final comma") << QByteArray("1,\n 2 ,\n3") << QVector<QPointF>{{0, 1}, {1, 2}, {2, 3}};
        QTest::newRow("not finite") << QByteArray("nan,inf,4") << QVector<QPointF>{{2, 4}};
        QTest::newRow("no numbers") << QByteArray("x,y") << QVector<QPointF>{};
        QTest::newRow("empty") << QByteArray() << QVector<QPointF>{};
    }
    void ReadsText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QVector<QPointF>, samples);
        QCOMPARE(ReadCurveCsvText(QString::fromLatin1(text)), samples);
    }

    // "1.234" is 1.234 under a German locale too, as the writer wrote it.
    void CLocaleOnly()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("de.csv"));
        WriteFile(lcPath, "1.234,");
        QVERIFY(mpRig->Window().OpenFile(lcPath));
        QCOMPARE(tcPlotRig::Samples(*mpRig->Window().Curves().last()), (QVector<QPointF>{{0, 1.234}}));
    }

    // Writes that fail are reported as failures.
    void FailedWrites_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("unwritable folder") << QStringLiteral("/proc/no-such-folder/x.csv");
        QTest::newRow("full device") << QStringLiteral("/dev/full");
    }
    void FailedWrites()
    {
        QFETCH(QString, path);
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(path);
        QVERIFY(!mpRig->Window().SaveItem(QStringLiteral("Row 1")));
        // The operator is told why.
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eWarning), 1);
        QVERIFY(lcPrompt.Lines(tcScriptedPrompt::eWarning).first().contains(path));
        // Never silent: one warning naming the path.
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eWarning),
                 QStringList{QStringLiteral("Save Row 1|Nothing was saved to %1.").arg(path)});
    }

    // A name typed without an extension is written as a CSV file, which the open dialog's filter
    // shows and which reads back as the curve.
    void ABareNameIsSavedAsCsv()
    {
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QTemporaryDir lcDir;
        tcScriptedPrompt lcPrompt;
        lcPrompt.AnswerSaveFile(lcDir.filePath(QStringLiteral("hist")));
        QVERIFY(mpRig->Window().SaveItem(QStringLiteral("Row 1")));
        QCOMPARE(QDir(lcDir.path()).entryList(QDir::Files), QStringList{"hist.csv"});
        QCOMPARE(ReadAll(lcDir.filePath(QStringLiteral("hist.csv"))), QByteArray("1.5,2,1e+06,"));
        QCOMPARE(lcPrompt.Count(tcScriptedPrompt::eWarning), 0);
    }

    // Every save target no writer may damage: refused or reported, the old file as it was.
    void BadSaveTargets_data()
    {
        QTest::addColumn<int>("Target");
        QTest::addColumn<bool>("Saved");
        AddBadTargetRows();
    }
    void BadSaveTargets()
    {
        QFETCH(int, Target);
        QFETCH(bool, Saved);
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QTemporaryDir lcDir;
        tcScriptedPrompt lcPrompt;
        bool lbSaved = false;
        bool lbUnchanged = false;
        QString lcPath;
        {
            tcBadTarget lcTarget(teBadTarget(Target), lcDir.path(), QStringLiteral("row.csv"), "7,8,");
            QVERIFY(lcTarget.IsMade());
            lcPath = lcTarget.Path();
            lcPrompt.AnswerSaveFile(lcPath);
            lbSaved = mpRig->Window().SaveItem(QStringLiteral("Row 1"));
            lbUnchanged = lcTarget.Unchanged();
        }
        QCOMPARE(lbSaved, Saved);
        if (Saved)
            QCOMPARE(ReadAll(lcPath), QByteArray("1.5,2,1e+06,"));
        else
            QVERIFY(lbUnchanged);
    }

    // Every file no reader may take is refused at once, with the cause for Open File's warning, and
    // no curve is added.
    void BadFilesAreRefused_data()
    {
        QTest::addColumn<int>("Kind");
        QTest::addColumn<QString>("Reason");
        AddBadFileRows();
    }
    void BadFilesAreRefused()
    {
        QFETCH(int, Kind);
        QFETCH(QString, Reason);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("bad.csv"));
        tcBadFile lcBad(teBadFile(Kind), lcPath, "1,2,3,", kLargestCurveFileBytes + 1);
        QVERIFY(lcBad.IsMade());
        if (lcBad.ReadsGoodFirst())
        {
            QVERIFY(mpRig->Window().OpenFile(lcPath));
            QVERIFY(lcBad.Swap());
        }
        const int lnCurves = mpRig->Window().Curves().size();
        QVERIFY(!mpRig->Window().OpenFile(lcPath));
        QCOMPARE(mpRig->Window().Curves().size(), lnCurves);
        QVERIFY2(mpRig->Window().OpenFileProblem().contains(Reason), qPrintable(mpRig->Window().OpenFileProblem()));
    }

    // A file that is not text (damaged, binary, another encoding) is refused with where it stops
    // being text, and adds nothing.
    void DamagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("where");
        QRandomGenerator lcRandom(kRandomSeed);
        QByteArray lcRandomBytes(kRandomFileBytes, '\0');
        for (char& lrByte : lcRandomBytes)
            lrByte = static_cast<char>(lcRandom.bounded(kByteValues));
        QTest::newRow("random bytes") << lcRandomBytes << QStringLiteral("byte 0x");
        QTest::newRow("NUL among numbers") << QByteArray("1,2,\0 3,", 8) << QStringLiteral("byte 0x00 at line 1, column 5");
        QTest::newRow("control byte on line 2") << QByteArray("1,\n2\x01,") << QStringLiteral("byte 0x01 at line 2, column 2");
        QTest::newRow("delete") << QByteArray("1,\x7f") << QStringLiteral("byte 0x7f at line 1, column 3");
        QTest::newRow("UTF-16 text") << QByteArray("\xff\xfe" "1\0,\0", 6) << QStringLiteral("byte 0x00 at line 1, column 4");
    }
    void DamagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, where);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("damaged.csv"));
        WriteFile(lcPath, bytes);
        mpRig->Host().ClearRecords();
        QVERIFY(!mpRig->Window().OpenFile(lcPath));
        QVERIFY(mpRig->Window().Curves().isEmpty());
        QVERIFY(mpRig->Host().SaveableUpdates().isEmpty());
        const QString lcProblem = mpRig->Window().OpenFileProblem();
        QVERIFY2(lcProblem.startsWith(QStringLiteral("it is not a curve file: ")) && lcProblem.contains(where),
                 qPrintable(lcProblem));
    }

    // What the savers write is read: a curve file, an empty one, a spectrum file with its comment
    // lines (a date with 8-bit month names among them), and text with other line ends and blanks.
    void SavedFilesAreRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("curve") << QByteArray("1.5,2,1e+06,");
        QTest::newRow("empty curve") << QByteArray();
        QTest::newRow("spectrum") << QByteArray("# Saved \"Mi. M\xc3\xa4rz 4 10:01:02 2026\"\n# Sensor: Orivo8000 SN: 42\n"
                                                "X,WL,WN,Value\n0,800,-312.5,1000\n1,800.14,-310.3,1200\n");
        QTest::newRow("Latin-1 comment") << QByteArray("# Me\xdfwerte\n1,2,");
        QTest::newRow("CR LF, tab, page break") << QByteArray("1,\t2,\r\n3\f,\v");
    }
    void SavedFilesAreRead()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("saved.csv"));
        WriteFile(lcPath, bytes);
        QVERIFY2(mpRig->Window().OpenFile(lcPath), qPrintable(mpRig->Window().OpenFileProblem()));
        QCOMPARE(mpRig->Titles(), QStringList{"saved.csv"});
        QCOMPARE(tcPlotRig::Samples(*mpRig->Window().Curves().last()),
                 ReadCurveCsvText(QString::fromLatin1(bytes)));
    }

    // "Remove plot" on a curve from a file removes that curve alone; on a source curve every curve of
    // its plot id goes.
    void RemovePlot()
    {
        QTemporaryDir lcDir;
        WriteFile(lcDir.filePath(QStringLiteral("a.csv")), "1,2,");
        WriteFile(lcDir.filePath(QStringLiteral("b.csv")), "3,");
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QVERIFY(mpRig->Window().OpenFile(lcDir.filePath(QStringLiteral("a.csv"))));
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QVERIFY(mpRig->Window().OpenFile(lcDir.filePath(QStringLiteral("b.csv"))));
        QCOMPARE(mpRig->Titles(), (QStringList{"Row 1", "a.csv", "Row 1", "b.csv"}));
        RemoveByMenu(mpRig->Window().Curves()[1]);
        QCOMPARE(mpRig->Titles(), (QStringList{"Row 1", "Row 1", "b.csv"}));
        RemoveByMenu(mpRig->Window().Curves()[0]);
        QCOMPARE(mpRig->Titles(), QStringList{"b.csv"});
        // The "Add Plot..." entry offers the menu but is never removed.
        RemoveByMenuAt(mpRig->Window().AddPlotItem());
        QCOMPARE(mpRig->Titles(), QStringList{"b.csv"});
    }

    // The report: a header, one line per sample of the first curve, an empty field where another
    // curve has no sample.
    void Report()
    {
        mpRig->Find<QPushButton>("dataReportButton")->click();
        QCOMPARE(mpRig->Host().Reports().size(), 0); // no curves, no report
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 2));
        mpRig->Find<QPushButton>("dataReportButton")->click();
        QCOMPARE(mpRig->Host().Reports().size(), 1);
        QCOMPARE(mpRig->Host().Reports()[0].Title, QStringLiteral("Plot Data"));
        QCOMPARE(mpRig->Host().Reports()[0].Text,
                 QStringLiteral("x,Row 1,Row 2\n0,1.5,4\n1,2,5\n2,1e+06,\n"));
    }

private:
    void RemoveByMenu(tcPlotCurveData* apCurve) { RemoveByMenuAt(apCurve); }
    void RemoveByMenuAt(QwtPlotItem* apItem)
    {
        mpRig->Window().resize(800, 500);
        if (mpRig->Window().findChild<QWidget*>(QStringLiteral("controlPanel"))->isHidden())
            mpRig->Window().onExpand();
        mpRig->Host().show();
        QVERIFY(QTest::qWaitForWindowExposed(&mpRig->Host()));
        QwtLegend* lpLegend = mpRig->Window().Legend();
        QWidget* lpLabel = lpLegend->legendWidget(mpRig->Window().Plot()->itemToInfo(apItem));
        QVERIFY(lpLabel);
        mpRig->Window().onLegendContextMenu(lpLabel->mapTo(lpLegend, lpLabel->rect().center()));
        QMenu* lpMenu = mpRig->Window().LegendMenu();
        QVERIFY(lpMenu->isVisible());
        lpMenu->actions().first()->trigger();
        lpMenu->hide();
    }

    std::unique_ptr<tcPlotRig> mpRig;
    tcScriptedImageSource* mpSource = nullptr;
};

QTEST_MAIN(tcSpectrumFilesTest)

#include "files_test.moc"
