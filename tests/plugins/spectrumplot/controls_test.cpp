// The plot window's controls: the contrast colour over the background, zoom locking the axes,
// axis bounds written into the range fields, point tracking, mouse modes, log scales, and the
// axis dialog.
#include "PlotRig.h"

#include "AxisLabelCheck.h"
#include "CurveZoomer.h"
#include "EditAxisDialog.h"

#include <qwt_plot.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_picker.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <cmath>

namespace
{
} // namespace

class tcSpectrumControlsTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mpRig = std::make_unique<tcPlotRig>();
        mpSource = &mpRig->AddSource(QStringLiteral("Cam"));
    }
    void cleanup() { mpRig.reset(); }

    // White over dark backgrounds (value below 100), black otherwise; hue and saturation play no part.
    void ContrastColour_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("contrast");
        QTest::newRow("grey 99") << QColor::fromHsv(0, 0, 99) << QColor(Qt::white);
        QTest::newRow("grey 100") << QColor::fromHsv(0, 0, 100) << QColor(Qt::black);
        QTest::newRow("pure blue") << QColor(Qt::blue) << QColor(Qt::black);
        QTest::newRow("dark blue 90") << QColor::fromHsv(240, 255, 90) << QColor(Qt::white);
    }
    void ContrastColour()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, contrast);
        tcSpectrumWidget& lrWindow = mpRig->Window();
        lrWindow.SetBackground(background);
        QCOMPARE(lrWindow.Plot()->canvasBackground().color(), background);
        QCOMPARE(lrWindow.Picker()->rubberBandPen().color(), contrast);
        QCOMPARE(lrWindow.Picker()->trackerPen().color(), contrast);
        QCOMPARE(lrWindow.Zoomer()->rubberBandPen().color(), contrast);
        QCOMPARE(lrWindow.Zoomer()->trackerPen().color(), contrast);
        QCOMPARE(lrWindow.Marker()->symbol()->pen().color(), contrast);
    }

    // Zooming locks both axes and clears both "Autoscale" boxes; curve updates keep the zoomed
    // range; "Autoscale" checked again rescales that axis at once.
    void ZoomLocks()
    {
        mpSource->SetPlotData(kRow1, {0, 100}, {0, 1000});
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        tcSpectrumWidget& lrWindow = mpRig->Window();
        lrWindow.Zoomer()->zoom(QRectF(10, 20, 30, 40));
        QVERIFY(lrWindow.XLocked());
        QVERIFY(lrWindow.YLocked());
        QVERIFY(!mpRig->Find<QCheckBox>("xLockAxisCheckBox")->isChecked());
        QVERIFY(!mpRig->Find<QCheckBox>("yLockAxisCheckBox")->isChecked());
        QCOMPARE(mpRig->Find<QSpinBox>("xMinBox")->value(), 10);
        QCOMPARE(mpRig->Find<QSpinBox>("yMaxBox")->value(), 60);

        mpSource->AnnouncePlot(-1);
        QCOMPARE(lrWindow.Plot()->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(10, 40));

        mpRig->Find<QCheckBox>("xLockAxisCheckBox")->click();
        QVERIFY(!lrWindow.XLocked());
        QCOMPARE(lrWindow.Plot()->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, 100));
        QCOMPARE(mpRig->Find<QSpinBox>("xMaxBox")->value(), 100);
    }

    // The range fields show the axis bounds truncated toward zero, limited to the fields first.
    void BoundsInFields_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("yMin");
        QTest::addColumn<int>("yMax");
        QTest::newRow("fractions") << -0.7 << 3.9 << 0 << 3;
        QTest::newRow("past int") << -1e12 << 1e12 << std::numeric_limits<int>::min()
                                  << std::numeric_limits<int>::max();
    }
    void BoundsInFields()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, yMin);
        QFETCH(int, yMax);
        mpSource->SetPlotData(kRow1, {0, 1}, {low, high});
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QCOMPARE(mpRig->Find<QSpinBox>("yMinBox")->value(), yMin);
        QCOMPARE(mpRig->Find<QSpinBox>("yMaxBox")->value(), yMax);
    }

    // Point tracking shows the nearest sample of the nearest curve; on a tie the earlier curve
    // wins. Switching the mode clears the label.
    void PointTracking()
    {
        mpSource->SetPlotData(kRow1, {0, 10}, {0, 10});
        mpSource->SetPlotData(kRow2, {0, 10}, {0, 10});
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 2));
        tcSpectrumWidget& lrWindow = mpRig->Window();
        lrWindow.Plot()->resize(400, 300);
        lrWindow.Plot()->replot();
        mpRig->Find<QPushButton>("mouseCrossHair")->click();
        QCOMPARE(lrWindow.MouseMode(), int(tcSpectrumWidget::eMousePoint));
        QVERIFY(lrWindow.Marker()->isVisible());
        QCOMPARE(lrWindow.Marker()->plot(), lrWindow.Plot());

        const QwtScaleMap lcX = lrWindow.Plot()->canvasMap(QwtPlot::xBottom);
        const QwtScaleMap lcY = lrWindow.Plot()->canvasMap(QwtPlot::yLeft);
        // Plain mouse movement over the canvas reaches the tracking through the picker.
        QWidget* lpCanvas = lrWindow.Plot()->canvas();
        const QPoint lcNear(qRound(lcX.transform(9)), qRound(lcY.transform(9)));
        for (const QPoint& lcAt : {lcNear - QPoint(1, 1), lcNear})
        {
            QMouseEvent lcMove(QEvent::MouseMove, lcAt, lpCanvas->mapToGlobal(lcAt), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
            QApplication::sendEvent(lpCanvas, &lcMove);
        }
        QCOMPARE(lrWindow.Marker()->value(), QPointF(10, 10));
        auto* lpLabel = mpRig->Find<QLabel>("trackerTextLabel");
        QCOMPARE(lpLabel->text(), QStringLiteral("Curve: Row 1 (10, 10)"));

        mpRig->Find<QPushButton>("mouseTrack")->click();
        QCOMPARE(lpLabel->text(), QString());
        QVERIFY(!lrWindow.Marker()->plot());
        // Cross-hair tracking moves no marker and writes no label.
        lrWindow.onTrackerUpdate(QPoint(qRound(lcX.transform(0)), qRound(lcY.transform(0))));
        QCOMPARE(lpLabel->text(), QString());
    }

    // Mouse modes enable zoomer and picker as they should; a stored mode outside 0 .. 3 leaves the
    // buttons as they are.
    void MouseModes()
    {
        tcSpectrumWidget& lrWindow = mpRig->Window();
        QCOMPARE(lrWindow.MouseMode(), int(tcSpectrumWidget::eMouseZoom));
        QVERIFY(lrWindow.Zoomer()->isEnabled());
        mpRig->Find<QPushButton>("mouseOff")->click();
        QVERIFY(!lrWindow.Zoomer()->isEnabled());
        QVERIFY(!lrWindow.Picker()->isEnabled());
        QTemporaryDir lcDir;
        QSettings lcSettings(lcDir.filePath(QStringLiteral("s.ini")), QSettings::IniFormat);
        lcSettings.setValue(QStringLiteral("crosshairs"), 7);
        lrWindow.LoadSettings(lcSettings);
        QVERIFY(mpRig->Find<QPushButton>("mouseOff")->isChecked());
        QCOMPARE(lrWindow.MouseMode(), int(tcSpectrumWidget::eMouseOff));
        lcSettings.setValue(QStringLiteral("crosshairs"), 2);
        lrWindow.LoadSettings(lcSettings);
        QCOMPARE(lrWindow.MouseMode(), int(tcSpectrumWidget::eMouseCrossHair));
        QVERIFY(lrWindow.Picker()->isEnabled());
        QVERIFY(!lrWindow.Zoomer()->isEnabled());
    }

    // "Log Scale" makes the axis logarithmic: ticks at decades and a logarithmic mapping; unchecked
    // it is linear again.
    void LogScale()
    {
        tcSpectrumWidget& lrWindow = mpRig->Window();
        mpRig->Find<QCheckBox>("yLockAxisCheckBox")->click(); // lock y at the fields
        mpRig->Find<QSpinBox>("yMinBox")->setValue(1);
        mpRig->Find<QSpinBox>("yMaxBox")->setValue(1000);
        mpRig->Find<QCheckBox>("yGridLogCheckBox")->click();
        QVERIFY(dynamic_cast<QwtLogScaleEngine*>(lrWindow.Plot()->axisScaleEngine(QwtPlot::yLeft)));
        QVERIFY(lrWindow.Plot()->axisScaleEngine(QwtPlot::yLeft)->testAttribute(QwtScaleEngine::Floating));
        const QList<double> lcTicks = lrWindow.Plot()->axisScaleDiv(QwtPlot::yLeft).ticks(QwtScaleDiv::MajorTick);
        const QList<double> lcDecades{1, 10, 100, 1000};
        QCOMPARE(lcTicks.size(), lcDecades.size());
        for (int i = 0; i < lcDecades.size(); ++i)
            QVERIFY2(qFuzzyCompare(lcTicks[i], lcDecades[i]), qPrintable(QString::number(lcTicks[i])));
        lrWindow.Plot()->resize(400, 300);
        lrWindow.Plot()->replot();
        const QwtScaleMap lcMap = lrWindow.Plot()->canvasMap(QwtPlot::yLeft);
        QVERIFY(std::abs(lcMap.transform(10) - (lcMap.transform(1) + lcMap.transform(100)) / 2) < 1.0);

        mpRig->Find<QCheckBox>("yGridLogCheckBox")->click();
        QVERIFY(!dynamic_cast<QwtLogScaleEngine*>(lrWindow.Plot()->axisScaleEngine(QwtPlot::yLeft)));
    }

    // A log axis never starts at 0 or below: a minimum of 0 or less, typed in the axis dialog or
    // the fields or reached by autoscaling, starts it at the curves' smallest positive value (1
    // when they have none), and a maximum not above that a decade higher.
    void LogAxisStartsAboveZero_data()
    {
        QTest::addColumn<QVector<double>>("values");
        QTest::addColumn<int>("typedMin");
        QTest::addColumn<int>("typedMax");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::newRow("minimum 0") << QVector<double>{0, 0.5, 20, 3000} << 0 << 100000 << 0.5 << 100000.0;
        QTest::newRow("minimum below 0") << QVector<double>{-4, 2, 20} << -10 << 1000 << 2.0 << 1000.0;
        QTest::newRow("positive minimum kept") << QVector<double>{0, 0.5, 20} << 3 << 1000 << 3.0 << 1000.0;
        QTest::newRow("no positive value") << QVector<double>{0, -1} << 0 << 1000 << 1.0 << 1000.0;
        QTest::newRow("maximum 0 too") << QVector<double>{0, 7} << 0 << 0 << 7.0 << 70.0;
    }
    void LogAxisStartsAboveZero()
    {
        QFETCH(QVector<double>, values);
        QFETCH(int, typedMin);
        QFETCH(int, typedMax);
        QFETCH(double, low);
        QFETCH(double, high);
        tcSpectrumWidget& lrWindow = mpRig->Window();
        QVector<double> lcX;
        for (int i = 0; i < values.size(); ++i)
            lcX.append(i);
        mpSource->SetPlotData(kRow1, lcX, values);
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));

        // The axis dialog's way (a press on the y axis opens it): y locked at the typed range, Log
        // Scale on.
        lrWindow.resize(600, 400);
        mpRig->Host().show();
        QVERIFY(QTest::qWaitForWindowExposed(&mpRig->Host()));
        QWidget* lpAxis = lrWindow.Plot()->axisWidget(QwtPlot::yLeft);
        QTest::mouseClick(lpAxis, Qt::LeftButton, Qt::NoModifier, lpAxis->rect().center());
        QVERIFY(lrWindow.AxisDialog());
        tcEditAxisDialog& lcDialog = *lrWindow.AxisDialog();
        tsAxisSettings lsSettings = lcDialog.GetAxisSettings();
        lsSettings.XRange = QwtInterval(0, 10);
        lsSettings.YRange = QwtInterval(typedMin, typedMax);
        lsSettings.YLocked = true;
        lsSettings.YLog = true;
        lsSettings.XGridLines = lsSettings.YGridLines = 5;
        lcDialog.SetAxisSettings(lsSettings);
        emit lcDialog.AxisChanged();
        const auto lfBounds = [&]() { return lrWindow.Plot()->axisScaleDiv(QwtPlot::yLeft).interval(); };
        QVERIFY2(qFuzzyCompare(lfBounds().minValue(), low),
                 qPrintable(QString::number(lfBounds().minValue())));
        QVERIFY2(qFuzzyCompare(lfBounds().maxValue(), high),
                 qPrintable(QString::number(lfBounds().maxValue())));
        // The range fields' way, which takes minima below 0 too: the field keeps what was typed, the
        // axis starts where the log scale can.
        mpRig->Find<QSpinBox>("yMaxBox")->setValue(typedMax);
        mpRig->Find<QSpinBox>("yMinBox")->setValue(typedMin);
        QCOMPARE(mpRig->Find<QSpinBox>("yMinBox")->value(), typedMin);
        QVERIFY2(qFuzzyCompare(lfBounds().minValue(), low),
                 qPrintable(QString::number(lfBounds().minValue())));
        QVERIFY2(qFuzzyCompare(lfBounds().maxValue(), high),
                 qPrintable(QString::number(lfBounds().maxValue())));

        // Autoscaled over the same curve, the axis starts at its smallest positive value too.
        mpRig->Find<QCheckBox>("yLockAxisCheckBox")->click();
        mpSource->AnnouncePlot(-1);
        QVERIFY(lfBounds().minValue() > 0.0);
        QVERIFY2(lfBounds().minValue() >= low / 10.0, qPrintable(QString::number(lfBounds().minValue())));
    }

    // Axis labels never run into each other: a curve over columns 1280 .. 2080 and counts up to
    // 60000 with the most grid lines, at the window's default size, tiled sizes and its smallest,
    // controls shown; each axis keeps at least two labels.
    void AxisLabelsKeepApart_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << QSize(696, 403);
        QTest::newRow("tiled in two") << QSize(580, 760);
        QTest::newRow("tiled in four") << QSize(580, 380);
        QTest::newRow("smallest") << QSize(1, 1);
    }
    void AxisLabelsKeepApart()
    {
        QFETCH(QSize, size);
        tcSpectrumWidget& lrWindow = mpRig->Window();
        QVector<double> lcX;
        QVector<double> lcY;
        for (int i = 1280; i <= 2080; i += 10)
        {
            lcX.append(i);
            lcY.append(60000.0 * (i - 1280) / 800.0);
        }
        mpSource->SetPlotData(kRow1, lcX, lcY);
        QVERIFY(mpRig->AddCurve(*mpSource, tcSource::kRowKind, 1));
        mpRig->Find<QPushButton>("expandButton")->click();
        // Both axes locked at the curve's range with the most grid lines the sliders give: a major
        // tick, and so a label, every few pixels.
        mpRig->Find<QCheckBox>("xLockAxisCheckBox")->click();
        mpRig->Find<QCheckBox>("yLockAxisCheckBox")->click();
        mpRig->Find<QSlider>("xGridLinesSlider")
            ->setValue(mpRig->Find<QSlider>("xGridLinesSlider")->maximum());
        mpRig->Find<QSlider>("yGridLinesSlider")
            ->setValue(mpRig->Find<QSlider>("yGridLinesSlider")->maximum());
        QCOMPARE(lrWindow.Plot()->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(1280, 2080));
        lrWindow.setWindowFlags(Qt::Window);
        lrWindow.show();
        lrWindow.resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(&lrWindow));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        lrWindow.Plot()->replot();
        const QStringList lcFaults = AxisLabelFaults(*lrWindow.Plot(), QwtPlot::xBottom, 2) +
                                     AxisLabelFaults(*lrWindow.Plot(), QwtPlot::yLeft, 2);
        QVERIFY2(lcFaults.isEmpty(), qPrintable(lcFaults.join(QLatin1Char('\n'))));
    }

    // A press on an axis opens the window's axis dialog loaded from the window; its changes come
    // back into the fields and the axes; a second window's dialog changes that window only.
    void AxisDialog()
    {
        tcSpectrumWidget& lrWindow = mpRig->Window();
        tcSpectrumWidget lcOther(&mpRig->Host(), 0, 1);
        lrWindow.resize(600, 400);
        mpRig->Host().show();
        QVERIFY(QTest::qWaitForWindowExposed(&mpRig->Host()));
        QWidget* lpAxis = lrWindow.Plot()->axisWidget(QwtPlot::yLeft);
        QTest::mouseClick(lpAxis, Qt::RightButton, Qt::NoModifier, lpAxis->rect().center());
        QVERIFY(!lrWindow.AxisDialog());
        QTest::mouseClick(lpAxis, Qt::LeftButton, Qt::NoModifier, lpAxis->rect().center());
        tcEditAxisDialog* lpDialog = lrWindow.AxisDialog();
        QVERIFY(lpDialog);
        tsAxisSettings lsSettings = lpDialog->GetAxisSettings();
        QCOMPARE(lsSettings.XGridLines, 5);
        lsSettings.XRange = QwtInterval(-0.7, 3.9);
        lsSettings.XLocked = true;
        lsSettings.XGridLines = 9;
        lpDialog->SetAxisSettings(lsSettings);
        emit lpDialog->AxisChanged();
        QCOMPARE(mpRig->Find<QSpinBox>("xMinBox")->value(), 0);
        QCOMPARE(mpRig->Find<QSpinBox>("xMaxBox")->value(), 3);
        QCOMPARE(mpRig->Find<QSlider>("xGridLinesSlider")->value(), 9);
        QVERIFY(lrWindow.XLocked());
        QCOMPARE(lrWindow.Plot()->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0, 3));
        QVERIFY(!lcOther.AxisDialog());
        QCOMPARE(lcOther.findChild<QSlider*>(QStringLiteral("xGridLinesSlider"))->value(), 5);
    }

private:
    std::unique_ptr<tcPlotRig> mpRig;
    tcScriptedImageSource* mpSource = nullptr;
};

QTEST_MAIN(tcSpectrumControlsTest)

#include "controls_test.moc"
