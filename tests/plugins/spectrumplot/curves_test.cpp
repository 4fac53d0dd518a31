// The plot window's curves: the colour cycle, the curve dialog creating one curve and then editing
// it (recolouring, retargeting), a dialog whose curve was removed, the properties read from and
// applied to a curve, records for positions no curve holds, the statistics panel, and the settings
// with the curves they restore.
#include "PlotRig.h"

#include "ColorPicker.h"
#include "EditAxisDialog.h"

#include <qwt_curve_fitter.h>
#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

namespace
{
const int kRow0 = ComposePlotId(tcSource::kRowKind, 0);
const int kCol1 = ComposePlotId(tcSource::kColumnKind, 1);
// Sixteen curves: the whole cycle of fifteen and one more.
constexpr int kCurvesPastCycle = 16;
} // namespace

class tcSpectrumCurvesTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpRig = std::make_unique<tcPlotRig>();
        mpSource = &mpRig->AddSource(QStringLiteral("Cam"));
        for (int lnIndex = 0; lnIndex < kCurvesPastCycle; ++lnIndex)
            mpSource->SetPlotData(ComposePlotId(tcSource::kRowKind, lnIndex), {0, 1, 2}, {1.0 * lnIndex, 2, 3});
        mpSource->SetPlotData(kCol1, {0, 1}, {9, 8});
    }
    void cleanup() { mpRig.reset(); }

    // Each new curve takes the next colour; the sixteenth is green again.
    void ColourCycle()
    {
        for (int i = 0; i < kCurvesPastCycle; ++i)
            QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, i));
        const QList<tcPlotCurveData*> lcCurves = mpRig->Window().Curves();
        QCOMPARE(lcCurves.size(), kCurvesPastCycle);
        QCOMPARE(lcCurves[0]->pen().color(), QColor(Qt::green));
        QCOMPARE(lcCurves[1]->pen().color(), QColor(Qt::cyan));
        QCOMPARE(lcCurves[14]->pen().color(), QColor(Qt::darkCyan));
        QCOMPARE(lcCurves[15]->pen().color(), QColor(Qt::green));
    }

    // The dialog's first emission (its chooser already names a plot) adds the curve; a new line
    // colour recolours that curve; choosing another plot retargets it with its title and axes.
    void DialogCreatesThenEdits()
    {
        mpSource->SetPlotData(kRow0, {0, 1}, {5, 6});
        tcPlotChooser* lpDialog = mpRig->AddPlot();
        QVERIFY(lpDialog);
        QCOMPARE(mpRig->Titles(), QStringList()); // the chooser names no plot yet
        mpSource->LastChooser()->Choose(tcSource::kRowKind, 0);
        QCOMPARE(mpRig->Titles(), QStringList{"Row 0"});
        QCOMPARE(lpDialog->CurveIndex(), 0);
        QCOMPARE(mpRig->Host().SaveableUpdates().size(), 1);

        lpDialog->findChild<QtColorPicker*>(QStringLiteral("lineColorPicker"))->setCurrentColor(Qt::red);
        QCOMPARE(mpRig->Window().Curves().size(), 1);
        QCOMPARE(mpRig->Window().Curves()[0]->pen().color(), QColor(Qt::red));

        mpSource->LastChooser()->Choose(tcSource::kColumnKind, 1);
        tcPlotCurveData* lpCurve = mpRig->Window().Curves()[0];
        QCOMPARE(mpRig->Window().Curves().size(), 1);
        QCOMPARE(lpCurve->GetKey(), kCol1);
        QCOMPARE(lpCurve->title().text(), QStringLiteral("Col 1"));
        QCOMPARE(lpDialog->findChild<QLineEdit*>(QStringLiteral("plotTitleEdit"))->text(), QStringLiteral("Col 1"));
        QCOMPARE(tcPlotRig::Samples(*lpCurve), (QVector<QPointF>{{0, 9}, {1, 8}}));
        QCOMPARE(mpRig->Window().Plot()->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Row"));
        QCOMPARE(mpRig->Window().Plot()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Intensity"));
    }

    // A dialog knows its curve by position: after an earlier curve goes, its changes edit the curve
    // now at that position; with no curve there any more they are ignored.
    void DialogAfterRemoval()
    {
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        tcPlotChooser* lpSecond = mpRig->AddCurve(*mpSource, tcSource::kRowKind, 2);
        QVERIFY(lpSecond);
        QCOMPARE(lpSecond->CurveIndex(), 1);
        QCOMPARE(mpRig->Window().Curves().size(), 2);
        tcPlotCurveData* lpFirst = mpRig->Window().Curves()[0];
        RemoveByMenu(lpFirst);
        QCOMPARE(mpRig->Titles(), QStringList{"Row 2"});
        auto* lpSize = lpSecond->findChild<QSpinBox*>(QStringLiteral("symbolSizeBox"));
        lpSize->setValue(9); // position 1: no curve there now
        QCOMPARE(mpRig->Window().Curves().size(), 1);
        QCOMPARE(mpRig->Window().Curves()[0]->symbol()->size().width(), tcPlotProperties::kDefaultSymbolSizePx);
        lpSecond->SetCurveIndex(0);
        lpSize->setValue(11);
        QCOMPARE(mpRig->Window().Curves()[0]->symbol()->size().width(), 11);
    }

    // Records whose curve index is neither -1 nor a present position change nothing.
    void StrayRecordIgnored_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("past the end") << 1;
        QTest::newRow("below -1") << -2;
    }
    void StrayRecordIgnored()
    {
        QFETCH(int, index);
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        tcPlotProperties lcRecord;
        lcRecord.curveIndex = index;
        lcRecord.key = kRow5;
        mpRig->Window().onPlotChanged(lcRecord);
        QCOMPARE(mpRig->Titles(), QStringList{"Row 1"});
        QCOMPARE(mpRig->Window().Curves()[0]->GetKey(), ComposePlotId(tcSource::kRowKind, 1));
    }

    // Properties applied to a curve and read back: styles, fits and symbols.
    void PropertiesRoundTrip_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("fit");
        QTest::addColumn<int>("symbol");
        QTest::addColumn<bool>("filled");
        QTest::newRow("lines, no fit, no symbol") << 0 << -1 << -1 << false;
        QTest::newRow("no curve, ellipse filled") << -1 << -1 << 0 << true;
        QTest::newRow("sticks, auto fit, hexagon") << 1 << 0 << 14 << false;
        QTest::newRow("steps, spline") << 2 << 1 << 9 << true;
        QTest::newRow("dots, parametric spline") << 3 << 2 << 3 << false;
        QTest::newRow("no symbol but filled") << 0 << -1 << -1 << true;
    }
    void PropertiesRoundTrip()
    {
        QFETCH(int, style);
        QFETCH(int, fit);
        QFETCH(int, symbol);
        QFETCH(bool, filled);
        tcPlotProperties lcIn;
        lcIn.key = kRow5;
        lcIn.metaData.insert(QStringLiteral("title"), QStringLiteral("Row 5"));
        lcIn.plotPen = QPen(Qt::blue, 3);
        lcIn.curveStyle = style;
        lcIn.curveFit = fit;
        lcIn.symbol = symbol;
        lcIn.symbolPen = QPen(Qt::red, 3);
        lcIn.symbolFilled = filled;
        lcIn.symbolSize = 7;
        tcPlotCurveData lcCurve;
        lcIn.ApplyTo(lcCurve);
        QCOMPARE(lcCurve.testCurveAttribute(QwtPlotCurve::Fitted), fit != -1);
        QCOMPARE(lcCurve.symbol()->brush().style(), filled ? Qt::SolidPattern : Qt::NoBrush);

        const tcPlotProperties lcOut(lcCurve, 4);
        QCOMPARE(lcOut.curveIndex, 4);
        QCOMPARE(lcOut.key, kRow5);
        QCOMPARE(lcOut.Title(), QStringLiteral("Row 5"));
        QCOMPARE(lcOut.plotPen, QPen(Qt::blue, 3));
        QCOMPARE(lcOut.curveStyle, style);
        QCOMPARE(lcOut.curveFit, fit);
        QCOMPARE(lcOut.symbol, symbol);
        QCOMPARE(lcOut.symbolPen.color(), QColor(Qt::red));
        QCOMPARE(lcOut.symbolSize, 7);
        QCOMPARE(lcOut.symbolFilled, filled);
    }

    // A stored element lacking keys: no line ("curveStyle" -1), filled symbols, no fit, no symbol.
    void StoredElementDefaults()
    {
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        lcSettings.beginWriteArray(QStringLiteral("plots"), 1);
        lcSettings.setArrayIndex(0);
        lcSettings.setValue(QStringLiteral("key"), kRow5);
        lcSettings.endArray();
        lcSettings.beginReadArray(QStringLiteral("plots"));
        lcSettings.setArrayIndex(0);
        tcPlotProperties lcRead;
        lcRead.Load(lcSettings);
        lcSettings.endArray();
        QCOMPARE(lcRead.key, kRow5);
        QCOMPARE(lcRead.curveStyle, -1);
        QCOMPARE(lcRead.symbolFilled, true);
        QCOMPARE(lcRead.curveFit, -1);
        QCOMPARE(lcRead.symbol, -1);
        QCOMPARE(lcRead.symbolSize, -1);
        QCOMPARE(lcRead.plotPen, QPen(Qt::black, 0, Qt::SolidLine));
    }

    // The statistics of the curve chosen in the panel, over values and over none.
    void Statistics()
    {
        mpRig->Find<QGroupBox>("statsGB")->setChecked(true);
        mpSource->SetPlotData(kRow5, {0, 1, 2, 3}, {2, 4, 4, 6});
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 5));
        mpSource->AnnouncePlot(-1);
        QCOMPARE(mpRig->Find<QLineEdit>("meanLE")->text(), QStringLiteral("4"));
        QCOMPARE(mpRig->Find<QLineEdit>("stdLE")->text(), QStringLiteral("1.41421"));
        mpSource->SetPlotData(kRow5, {}, {});
        mpSource->AnnouncePlot(-1);
        QCOMPARE(mpRig->Find<QLineEdit>("meanLE")->text(), QString());
        QCOMPARE(mpRig->Find<QLineEdit>("stdLE")->text(), QString());
        QCOMPARE(mpRig->Window().Curves()[0]->dataSize(), size_t(0));
    }

    // Unequal x and y: the curve takes as many samples as the shorter.
    void UnequalArrays()
    {
        mpSource->SetPlotData(kRow5, {0, 1, 2}, {4, 5});
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 5));
        QCOMPARE(tcPlotRig::Samples(*mpRig->Window().Curves()[0]), (QVector<QPointF>{{0, 4}, {1, 5}}));
    }

    // Settings: written in the window's own group and read back by a new window with the same
    // source: controls, background (stored as a brush, read as a colour), curves, and the colour
    // cycle positioned after the restored curves.
    void SettingsRoundTrip()
    {
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 2));
        mpSource->AnnouncePlot(-1); // names the source for the settings
        mpRig->Window().SetBackground(Qt::darkBlue);
        mpRig->Find<QCheckBox>("yLockAxisCheckBox")->setChecked(false);
        mpRig->Find<QSpinBox>("yMaxBox")->setValue(777);
        mpRig->Window().SaveSettings(lcSettings);
        QCOMPARE(lcSettings.group(), QString());
        QVERIFY(lcSettings.childGroups().contains(QStringLiteral("Plot Display 0")));
        QCOMPARE(lcSettings.value(QStringLiteral("Plot Display 0/background")).userType(), int(QMetaType::QBrush));
        QCOMPARE(lcSettings.value(QStringLiteral("Plot Display 0/source")).toString(), QStringLiteral("Cam"));

        tcSpectrumWidget lcSecond(&mpRig->Host(), 0, 1);
        emit mpRig->Host().NewPluginLoaded(mpSource);
        lcSettings.beginGroup(QStringLiteral("Plot Display 0"));
        lcSecond.LoadSettings(lcSettings);
        lcSettings.endGroup();
        QCOMPARE(lcSecond.GetSaveNames(), (QStringList{"Row 1", "Row 2"}));
        QCOMPARE(tcPlotRig::Samples(*lcSecond.Curves()[1]).first().y(), 2.0);
        QCOMPARE(lcSecond.Plot()->canvasBackground().color(), QColor(Qt::darkBlue));
        QCOMPARE(lcSecond.findChild<QSpinBox*>(QStringLiteral("yMaxBox"))->value(), 777);
        QVERIFY(!lcSecond.findChild<QCheckBox*>(QStringLiteral("yLockAxisCheckBox"))->isChecked());
        QCOMPARE(lcSecond.NextColourIndex(), 2);

        // The second window writes its own group, the first's stays as it was.
        lcSecond.SaveSettings(lcSettings);
        QVERIFY(lcSettings.childGroups().contains(QStringLiteral("Plot Display 1")));
        QCOMPARE(lcSettings.value(QStringLiteral("Plot Display 0/plots/size")).toInt(), 2);
    }

    // An empty "source" selects the source whose name contains "Snapshot Control".
    void EmptySourceSelectsSnapshotControl()
    {
        mpRig->AddSource(QStringLiteral("My snapshot control"));
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        mpRig->Window().LoadSettings(lcSettings);
        QCOMPARE(mpRig->Window().SourceCombo()->currentText(), QStringLiteral("My snapshot control"));
    }

    // The window's axis dialog goes with the window.
    void AxisDialogGoesWithWindow()
    {
        QPointer<tcEditAxisDialog> lpDialog;
        {
            tcSpectrumWidget lcWindow(&mpRig->Host(), 0, 1);
            lcWindow.resize(600, 400);
            mpRig->Host().show();
            QVERIFY(QTest::qWaitForWindowExposed(&mpRig->Host()));
            QWidget* lpAxis = lcWindow.Plot()->axisWidget(QwtPlot::xBottom);
            QTest::mouseClick(lpAxis, Qt::LeftButton, Qt::NoModifier, lpAxis->rect().center());
            lpDialog = lcWindow.AxisDialog();
            QVERIFY(lpDialog);
            QVERIFY(lpDialog->isVisible());
        }
        QVERIFY(lpDialog.isNull());
    }

private:
    void RemoveByMenu(tcPlotCurveData* apCurve);

    std::unique_ptr<tcPlotRig> mpRig;
    tcScriptedImageSource* mpSource = nullptr;
};

void tcSpectrumCurvesTest::RemoveByMenu(tcPlotCurveData* apCurve)
{
    // The legend's labels get their places once the window and its panel are shown.
    mpRig->Window().resize(800, 500);
    if (mpRig->Window().findChild<QWidget*>(QStringLiteral("controlPanel"))->isHidden()) mpRig->Window().onExpand();
    mpRig->Host().show();
    QVERIFY(QTest::qWaitForWindowExposed(&mpRig->Host()));
    QwtLegend* lpLegend = mpRig->Window().Legend();
    QWidget* lpLabel = lpLegend->legendWidget(mpRig->Window().Plot()->itemToInfo(apCurve));
    QVERIFY(lpLabel);
    mpRig->Window().onLegendContextMenu(lpLabel->mapTo(lpLegend, lpLabel->rect().center()));
    QMenu* lpMenu = mpRig->Window().LegendMenu();
    lpMenu->actions().first()->trigger();
    lpMenu->hide();
}

QTEST_MAIN(tcSpectrumCurvesTest)

#include "curves_test.moc"
