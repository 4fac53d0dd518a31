// The plot display in the viewer's main window against the simulated camera: the connection dock
// connects the camera, "New Plot Display" opens "Plot Display 0" following the snapshot control,
// "Add Plot..." opens the curve dialog around the dock's chooser, whose first choice adds "Row 0";
// row 5 retargets that curve; every captured image refreshes it to row 5 of that image in the
// simulator's pattern; the curve saved through the main window's Save and opened again is a
// curve of equal values drawn in a colour that shows on the background; the data report shows
// both. The window comes from the loaded module, so the test reaches it only through the
// framework's PravixWidget, Qwt and controls by object name.
#include "DrainedFramePeriod.h"
#include "PravixWidget.h"
#include "ReportForm.h"
#include "SimPixelPattern.h"
#include "ViewerHarness.h"

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include <memory>

namespace
{
constexpr uint16_t kSimRows = 16;
constexpr uint16_t kSimCols = 64;
constexpr int kWaitMs = 10000; // upper bound for events on loopback
constexpr int kChosenRow = 5;
constexpr int kFramesInRead = 3;
constexpr char kDockName[] = "Snapshot Control";
constexpr char kNewWindowAction[] = "New Plot Display";

QwtPlotCurve* CurveTitled(QwtPlot* apPlot, const QString& acTitle)
{
    for (QwtPlotItem* lpItem : apPlot->itemList(QwtPlotItem::Rtti_PlotCurve))
        if (lpItem->title().text() == acTitle) return static_cast<QwtPlotCurve*>(lpItem);
    return nullptr;
}

QVector<double> Values(const QwtPlotCurve& arCurve)
{
    QVector<double> lcValues;
    for (size_t i = 0; i < arCurve.dataSize(); ++i)
        lcValues.append(arCurve.sample(static_cast<int>(i)).y());
    return lcValues;
}

QVector<double> PatternRow(uint32_t anImageNo, int anRow)
{
    QVector<double> lcValues;
    for (int lnCol = 0; lnCol < kSimCols; ++lnCol)
        lcValues.append(SimPixel16(anImageNo, anRow, lnCol));
    return lcValues;
}
} // namespace

class tcSpectrumViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpHarness =
            std::make_unique<tcViewerHarness>(tsSimCcdCamera{kSimRows, kSimCols, kDrainedFramePeriodMs});
        QCOMPARE(mpHarness->OpenAndConnect(), QString());
    }
    void cleanup() { mpHarness.reset(); }

    void RowProfileFollowsCapturedImages()
    {
        tcMainGuiWindow& lrWindow = mpHarness->Window();
        QAction* lpNew = nullptr;
        for (QAction* lpAction : lrWindow.MainToolBar()->actions())
            if (lpAction->text() == QLatin1String(kNewWindowAction)) lpNew = lpAction;
        QVERIFY2(lpNew, "the toolbar offers a new plot window");
        QVERIFY(!lpNew->icon().isNull());
        lpNew->trigger();
        PravixWidget* lpPlotWindow = mpHarness->FindPlugin(QStringLiteral("Plot Display 0"));
        QVERIFY(lpPlotWindow);
        QCOMPARE(lpPlotWindow->windowTitle(), QStringLiteral("Plot: Snapshot Control"));
        lpPlotWindow->GetSubWindow()->showMaximized();
        lpPlotWindow->findChild<QAbstractButton*>(QStringLiteral("expandButton"))->click();
        QVERIFY(QTest::qWaitForWindowExposed(&lrWindow));
        QwtPlot* lpPlot = lpPlotWindow->findChild<QwtPlot*>();
        QVERIFY(lpPlot);

        // "Add Plot..." in the legend opens the curve dialog; the dock's chooser names row 0.
        QwtPlotCurve* lpAdd = CurveTitled(lpPlot, QStringLiteral("Add Plot..."));
        QVERIFY(lpAdd);
        QWidget* lpAddLabel = lpPlotWindow->findChild<QwtLegend*>()->legendWidget(lpPlot->itemToInfo(lpAdd));
        QVERIFY(lpAddLabel);
        QTest::mouseClick(lpAddLabel, Qt::LeftButton);
        QDialog* lpDialog = lpPlotWindow->findChild<QDialog*>(QStringLiteral("PlotChooser"));
        QVERIFY(lpDialog);
        QVERIFY(lpDialog->findChild<QGroupBox*>(QStringLiteral("dataSourceBox")));
        QCOMPARE(lpPlotWindow->GetSaveNames(), QStringList{"Row 0"});

        // Row 5 retargets that curve.
        lpDialog->findChild<QSpinBox*>(QStringLiteral("mpSpinBox1"))->setValue(kChosenRow);
        QCOMPARE(lpPlotWindow->GetSaveNames(), QStringList{"Row 5"});
        QCOMPARE(lpPlot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Column"));
        QCOMPARE(lpPlot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Intensity"));
        lpDialog->accept();

        // Each image of a read of three refreshes the curve to row 5 of that image.
        QList<QVector<double>> lcSeen;
        QObject::connect(&lrWindow, &tcMainGuiWindow::PlotReady, lpPlot,
                         [&lcSeen, lpPlot] {
                             if (QwtPlotCurve* lpCurve = CurveTitled(lpPlot, QStringLiteral("Row 5")))
                                 lcSeen.append(Values(*lpCurve));
                         });
        mpHarness->FindIn<QSpinBox>(QLatin1String(kDockName), QStringLiteral("numframesSpinbox"))
            ->setValue(kFramesInRead);
        mpHarness->FindIn<QAbstractButton>(QLatin1String(kDockName), QStringLiteral("captureButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(lcSeen.size(), kFramesInRead, kWaitMs);
        for (int i = 0; i < kFramesInRead; ++i)
            QCOMPARE(lcSeen[i], PatternRow(i + 1, kChosenRow));

        // Saved through the main window's Save, opened again: a curve of equal values, in the
        // cycle's next colour after the row's green, as black would be lost on the black background.
        QTemporaryDir lcDir;
        const QString lcPath = lcDir.filePath(QStringLiteral("row5.csv"));
        mpHarness->Prompt().AnswerSaveFile(lcPath);
        lrWindow.MdiArea()->setActiveSubWindow(lpPlotWindow->GetSubWindow());
        lrWindow.SaveFile(QStringLiteral("Row 5"));
        QVERIFY(QFile::exists(lcPath));
        QVERIFY(lpPlotWindow->OpenFile(lcPath));
        QwtPlotCurve* lpLoaded = CurveTitled(lpPlot, QStringLiteral("row5.csv"));
        QVERIFY(lpLoaded);
        QCOMPARE(lpLoaded->pen().color(), QColor(Qt::cyan));
        QCOMPARE(Values(*lpLoaded), PatternRow(kFramesInRead, kChosenRow));
        for (size_t i = 0; i < lpLoaded->dataSize(); ++i)
            QCOMPARE(lpLoaded->sample(static_cast<int>(i)).x(), double(i));

        // The report shows both.
        lpPlotWindow->findChild<QAbstractButton*>(QStringLiteral("dataReportButton"))->click();
        tcReportForm* lpReport = nullptr;
        for (QWidget* lpTop : QApplication::topLevelWidgets())
            if (auto* lpForm = qobject_cast<tcReportForm*>(lpTop)) lpReport = lpForm;
        QVERIFY(lpReport);
        const QStringList lcLines = lpReport->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lcLines.size(), kSimCols + 1);
        QCOMPARE(lcLines[0], QStringLiteral("x,Row 5,row5.csv"));
        const double lrFirst = SimPixel16(kFramesInRead, kChosenRow, 0);
        QCOMPARE(lcLines[1], QStringLiteral("0,%1,%1").arg(lrFirst));

        const QString lcPictures = qEnvironmentVariable("VX_SPECTRUMPLOT_PICTURES");
        if (!lcPictures.isEmpty())
        {
            QCoreApplication::processEvents();
            lrWindow.grab().save(lcPictures + QStringLiteral("/viewer-with-plot.png"));
        }
    }

private:
    std::unique_ptr<tcViewerHarness> mpHarness;
};

VX_VIEWER_TEST_MAIN(tcSpectrumViewerTest, {"connectdock", "ccdcapture", "spectrumplot"},
                    {"Connection", "Snapshot Control", "Plot Display"})

#include "e2e_viewer_test.moc"
