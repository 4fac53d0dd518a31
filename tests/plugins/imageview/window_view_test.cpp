// What the image window shows: the axis dialog opened from the axes, rubber-band zoom, the pixel
// readout, the colour map drawn with (Range, window and level, "Scale Colors to Data", clip
// colours), the colour bar, and the pause and expand buttons.
#include "AxisLabelCheck.h"
#include "ClippedColorMap.h"
#include "ColorCompare.h"
#include "ColorMapList.h"
#include "ColorPicker.h"
#include "EditAxisDialog.h"
#include "ImageData.h"
#include "ImagePlot.h"
#include "ImageZoomer.h"
#include "WindowRig.h"

#include <qwt_color_map.h>
#include <qwt_plot.h>
#include <qwt_plot_zoomer.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace
{
// Data 0 .. 1000: a 1001 x 1 ramp.
tcIntCamImage Ramp1000()
{
    // Each value is its column index plus the start argument, so this one-row frame covers 0
    // through 1000 exactly; the Z interval checked in RangeColoursTheImage depends on that span.
    return tcScriptedImageSource::RampImage(1001, 1, 0);
}

// An image holding only these values, in a row.
tcIntCamImage ValuesImage(const QVector<int>& acValues)
{
    // The ramp supplies the frame fields, sized to one row of acValues.size() columns; then the
    // pixels and the MinPixel and MaxPixel extremes are overwritten so they agree with the given
    // values. acValues must not be empty, because the min_element and max_element results are
    // dereferenced.
    tcIntCamImage lcImage = tcScriptedImageSource::RampImage(acValues.size(), 1, 0);
    lcImage.Pixels = acValues;
    lcImage.MinPixel = *std::min_element(acValues.cbegin(), acValues.cend());
    lcImage.MaxPixel = *std::max_element(acValues.cbegin(), acValues.cend());
    return lcImage;
}

// Index of Jet in the colorSetCombo list and in ColorMaps(). It is shared by the clip-colour tests
// and ColourJetClipped, so the map they pick and the map they compare against stay the same.
constexpr int kJetIndex = 8;
} // namespace

class tcWindowViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function. Each test gets a new rig with one source, "Cam", chosen on
    // channel 0, so no state carries over between tests.
    void init()
    {
        // mpSource points into the rig, so it stays valid only as long as mpRig does; cleanup()
        // drops both together.
        mpRig = std::make_unique<tcWindowRig>();
        mpSource = &mpRig->AddSource(QStringLiteral("Cam"));
        mpRig->Choose(*mpSource, 0);
        // A window of its own, as the host's MDI sub-window makes it.
        mpRig->Window().setWindowFlags(Qt::Window);
        // 1009 x 611 is also the "default" size in AxisLabelsKeepApart, so the other tests measure
        // the plot at that size.
        mpRig->Window().resize(1009, 611);
        mpRig->Window().show();
        // Waiting until the window is exposed gives the canvas a real geometry, which canvas grabs
        // and axis-widget clicks depend on.
        QVERIFY(QTest::qWaitForWindowExposed(&mpRig->Window()));
    }
    void cleanup() { mpRig.reset(); }

    // Only a left click on the bottom or left axis widget opens the dialog. A right click, a click
    // on the canvas, or a click on the right axis (the colour bar) does not.
    void AxisDialogOpensFromAnAxisOnly_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("opens");
        QTest::newRow("bottom axis, left button") << "bottom" << int(Qt::LeftButton) << true;
        QTest::newRow("left axis, left button") << "left" << int(Qt::LeftButton) << true;
        QTest::newRow("bottom axis, right button") << "bottom" << int(Qt::RightButton) << false;
        QTest::newRow("the canvas") << "canvas" << int(Qt::LeftButton) << false;
        QTest::newRow("the colour bar") << "right" << int(Qt::LeftButton) << false;
    }
    void AxisDialogOpensFromAnAxisOnly()
    {
        QFETCH(QString, where);
        QFETCH(int, button);
        QFETCH(bool, opens);
        mpSource->Announce(0, tcScriptedImageSource::RampImage(640, 48));
        QwtPlot* lpPlot = mpRig->Window().Plot();
        // Any value of "where" other than the three axis names falls through to the plot canvas.
        QWidget* lpTarget = where == QLatin1String("bottom")  ? lpPlot->axisWidget(QwtPlot::xBottom)
                            : where == QLatin1String("left")  ? lpPlot->axisWidget(QwtPlot::yLeft)
                            : where == QLatin1String("right") ? lpPlot->axisWidget(QwtPlot::yRight)
                                                              : lpPlot->canvas();
        // The click lands at the centre of the chosen widget, in that widget's own coordinates.
        QTest::mouseClick(lpTarget, Qt::MouseButton(button), Qt::NoModifier, lpTarget->rect().center());
        tcEditAxisDialog* lpDialog = mpRig->Window().AxisDialog();
        // AxisDialog() can be null when no dialog was ever created, so the pointer is checked
        // before isVisible().
        QCOMPARE(lpDialog && lpDialog->isVisible(), opens);
        if (!opens) return;

        // The dialog holds the present ranges and locks; a change there reaches the axes and boxes.
        const tsAxisSettings lsShown = lpDialog->GetAxisSettings();
        // A 640 x 48 frame gives axis ranges 0..640 and 0..48. A new frame leaves both axes
        // locked, as XLocked and YLocked show.
        QCOMPARE(lsShown.XRange, QwtInterval(0, 640));
        QCOMPARE(lsShown.YRange, QwtInterval(0, 48));
        QVERIFY(lsShown.XLocked && lsShown.YLocked);
        QVERIFY(!lpDialog->findChild<QSlider*>(QStringLiteral("xGridLinesSlider"))->isVisibleTo(lpDialog));
        // The change goes both ways: the dialog's X maximum of 300 must appear in the side panel's
        // xRangeMaxBox and as the upper bound of the bottom axis.
        lpDialog->findChild<QSpinBox*>(QStringLiteral("xMaxBox"))->setValue(300);
        QCOMPARE(mpRig->Find<QSpinBox>("xRangeMaxBox")->value(), 300);
        QCOMPARE(lpPlot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 300.0);
        // Clicking the Y lock box in the dialog unlocks Y, which turns the panel's autoscale check
        // on.
        lpDialog->findChild<QCheckBox*>(QStringLiteral("yLockAxisCheckBox"))->click();
        QVERIFY(mpRig->Find<QCheckBox>("yAutoscaleCheck")->isChecked());
        QVERIFY(!mpRig->Window().YLocked());
    }

    // Axis labels never run into each other: the CMV camera's window at columns 1280 .. 2080 (wide
    // labels, "1,300") at the window's default size, its tiled sizes and its smallest, with the
    // controls shown and hidden; each axis still carries at least two labels.
    void AxisLabelsKeepApart_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("controls");
        QTest::newRow("default") << QSize(1009, 611) << false;
        QTest::newRow("default, controls shown") << QSize(1009, 611) << true;
        QTest::newRow("tiled in two") << QSize(580, 760) << true;
        QTest::newRow("tiled in four") << QSize(580, 380) << true;
        QTest::newRow("smallest") << QSize(1, 1) << true;
    }
    void AxisLabelsKeepApart()
    {
        QFETCH(QSize, size);
        QFETCH(bool, controls);
        // The frame is 3360 x 2496, but its window is 800 x 600 starting at column 1280 and row
        // 948. The bottom axis therefore runs 1280..2080, with four-digit labels.
        tcIntCamImage lcWindow = tcScriptedImageSource::RampImage(3360, 2496);
        lcWindow.Cols = 800;
        lcWindow.Rows = 600;
        lcWindow.StartCol = 1280;
        lcWindow.StartRow = 948;
        mpSource->Announce(0, lcWindow);
        // expandButton toggles the controls panel, which starts hidden (see PauseAndExpand). One
        // click shows it and takes space from the plot.
        if (controls) mpRig->Find<QPushButton>("expandButton")->click();
        mpRig->Window().resize(size);
        // Posted layout requests are sent before the replot. The plot then measures its axes at
        // the new size, not the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        mpRig->Window().Plot()->replot();
        QwtPlot& lrPlot = *mpRig->Window().Plot();
        // Each axis is checked for overlapping labels and must keep at least two. The yRight axis
        // is the colour bar's scale.
        const QStringList lcFaults = AxisLabelFaults(lrPlot, QwtPlot::xBottom, 2) +
                                     AxisLabelFaults(lrPlot, QwtPlot::yLeft, 2) +
                                     AxisLabelFaults(lrPlot, QwtPlot::yRight, 2);
        QVERIFY2(lcFaults.isEmpty(), qPrintable(lcFaults.join(QLatin1Char('\n'))));
        // Thinned, not emptied: the labelled ticks are the round ones of the division.
        const auto* lpDraw = dynamic_cast<const tcSpacedScaleDraw*>(lrPlot.axisScaleDraw(QwtPlot::xBottom));
        // Every labelled tick must lie inside the window's 1280..2080 columns, so thinning keeps
        // ticks of the division and does not invent any outside it.
        for (double lrTick : lpDraw->LabelledTicks(lrPlot.axisWidget(QwtPlot::xBottom)->font()))
            QVERIFY2(lrTick >= 1280 && lrTick <= 2080, qPrintable(QString::number(lrTick)));
    }

    void ZoomLocksTheAxes()
    {
        mpSource->Announce(0, tcScriptedImageSource::RampImage(640, 48));
        // Clicking the autoscale check unlocks X first, so the zoom below is shown to relock it.
        mpRig->Find<QCheckBox>("xAutoscaleCheck")->click();
        QVERIFY(!mpRig->Window().XLocked());
        auto* lpZoomer = mpRig->Window().findChild<QwtPlotZoomer*>();
        QVERIFY(lpZoomer);
        // The zoom rectangle is x 100.7..150.7 and y 10.2..30.2. The range boxes show these
        // truncated: 100, 150 and 10. The axis itself keeps the exact 100.7.
        lpZoomer->zoom(QRectF(100.7, 10.2, 50, 20));
        QVERIFY(!mpRig->Find<QCheckBox>("xAutoscaleCheck")->isChecked());
        QVERIFY(mpRig->Window().XLocked() && mpRig->Window().YLocked());
        QCOMPARE(mpRig->Find<QSpinBox>("xRangeMinBox")->value(), 100);
        QCOMPARE(mpRig->Find<QSpinBox>("xRangeMaxBox")->value(), 150);
        QCOMPARE(mpRig->Find<QSpinBox>("yRangeMinBox")->value(), 10);

        // Images of the same frame keep the zoomed axes, as in continuous capture.
        for (int i = 0; i < 3; ++i)
            mpSource->Announce(0, tcScriptedImageSource::RampImage(640, 48, i));
        QCOMPARE(mpRig->Window().Plot()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 100.7);
        QCOMPARE(mpRig->Find<QSpinBox>("xRangeMaxBox")->value(), 150);

        // An image of another frame takes its extent once; the axes stay locked.
        mpSource->Announce(0, tcScriptedImageSource::RampImage(800, 60));
        // An 800 x 60 image resets the axes once to its full 0..800 and 0..60 extent, yet both
        // locks stay on.
        QCOMPARE(mpRig->Window().Plot()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 0.0);
        QCOMPARE(mpRig->Window().Plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 800.0);
        QCOMPARE(mpRig->Window().Plot()->axisScaleDiv(QwtPlot::yLeft).upperBound(), 60.0);
        QVERIFY(mpRig->Window().XLocked() && mpRig->Window().YLocked());
        // The new zoom covers x 10..30. The next 800 x 60 image, with offset 5, is a same-size
        // frame, so the upper bound stays 30.
        lpZoomer->zoom(QRectF(10, 10, 20, 20));
        mpSource->Announce(0, tcScriptedImageSource::RampImage(800, 60, 5));
        QCOMPARE(mpRig->Window().Plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 30.0);
    }

    void PixelReadout_data()
    {
        // A frame of 1024 x 8 whose every place holds a value: the window is the image, the rest
        // of the frame values of another place (another read's, in a camera's buffer).
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("text");
        // The expected values follow row * 1024 + column over the whole frame. For example, (99,
        // 2) gives 2 * 1024 + 99 = 2147, and (599, 6) gives 6 * 1024 + 599 = 6743.
        QTest::newRow("in a window at the origin") << 0 << 0 << QPoint(99, 2) << "(99, 2, Val=2147)";
        // The window covers columns startCol..startCol+99 and rows startRow..startRow+3. Column
        // 100 falls just outside a window at the origin, so no value is read.
        QTest::newRow("right of a window at the origin") << 0 << 0 << QPoint(100, 2) << "(100, 2, Val=?\?)";
        QTest::newRow("in a window in the middle") << 500 << 3 << QPoint(599, 6) << "(599, 6, Val=6743)";
        QTest::newRow("left of a window in the middle") << 500 << 3 << QPoint(99, 3) << "(99, 3, Val=?\?)";
        QTest::newRow("below a window in the middle") << 500 << 3 << QPoint(550, 2) << "(550, 2, Val=?\?)";
        // Outside the frame the label keeps its text.
        QTest::newRow("left of the frame") << 0 << 0 << QPoint(-1, 0) << "(X, Y, Val=?\?))";
        // Row 8 is past the last row, 7, of the 8-row frame, so this counts as outside the frame.
        QTest::newRow("above the frame") << 0 << 0 << QPoint(5, 8) << "(X, Y, Val=?\?))";
    }
    void PixelReadout()
    {
        QFETCH(int, startCol);
        QFETCH(int, startRow);
        QFETCH(QPoint, point);
        QFETCH(QString, text);
        // The readout's values come from this full 1024 x 8 ramp. Cols, Rows and the start fields
        // then mark only a 100 x 4 window inside it.
        tcIntCamImage lcImage = tcScriptedImageSource::RampImage(1024, 8, 0);
        lcImage.Cols = 100;
        lcImage.Rows = 4;
        lcImage.StartCol = startCol;
        lcImage.StartRow = startRow;
        mpSource->Announce(0, lcImage);
        QLabel* lpTracker = mpRig->Find<QLabel>("trackerLabel");
        QCOMPARE(lpTracker->text(), QStringLiteral("(X, Y, Val=?" "?))"));
        mpRig->Window().onTrackerUpdate(point);
        QCOMPARE(lpTracker->text(), text);
    }

    void NewFrameClearsTheReadout()
    {
        mpSource->Announce(0, tcScriptedImageSource::RampImage(640, 48, 0));
        QLabel* lpTracker = mpRig->Find<QLabel>("trackerLabel");
        mpRig->Window().onTrackerUpdate(QPoint(5, 1));
        // The value is 1 * 640 + 5 = 645, from the ramp with offset 0.
        QCOMPARE(lpTracker->text(), QStringLiteral("(5, 1, Val=645)"));
        mpSource->Announce(0, tcScriptedImageSource::RampImage(640, 48, 7));
        // An image of the same size, even with different pixels (offset 7), leaves the last
        // readout in place.
        QCOMPARE(lpTracker->text(), QStringLiteral("(5, 1, Val=645)"));
        mpSource->Announce(0, tcScriptedImageSource::RampImage(800, 60, 0));
        // A frame of another size, 800 x 60, resets the label to its initial text.
        QCOMPARE(lpTracker->text(), QStringLiteral("(X, Y, Val=?" "?))"));
    }

    void PixelReadoutThroughTheZoomer()
    {
        mpSource->Announce(0, tcScriptedImageSource::RampImage(1024, 4, 0));
        QLabel* lpTracker = mpRig->Find<QLabel>("trackerLabel");

        // Through the zoomer: plot coordinates truncated towards zero.
        auto* lpZoomer = mpRig->Window().findChild<ImageZoomer*>();
        // trackerTextF returns no text for the zoomer to draw; the position goes to the tracker
        // label instead. 3.9 and 1.99 truncate to (3, 1), and 1 * 1024 + 3 = 1027.
        QVERIFY(lpZoomer->trackerTextF(QPointF(3.9, 1.99)).isEmpty());
        QCOMPARE(lpTracker->text(), QStringLiteral("(3, 1, Val=1027)"));
    }

    void RangeColoursTheImage()
    {
        mpSource->Announce(0, Ramp1000());
        mpRig->Find<QComboBox>("colorSetCombo")->setCurrentIndex(8); // Jet
        const QwtLinearColorMap& lrJet = mpRig->Window().ColorMaps().Map(8);
        // With a Range of 200..400 on data 0..1000, the values 100 and 900 fall outside it.
        // Unclipped, they take Jet's two end colours.
        mpRig->Find<QSpinBox>("rangeLowBox")->setValue(200);
        mpRig->Find<QSpinBox>("rangeHighBox")->setValue(400);
        const QwtColorMap* lpMap = mpRig->Window().ImageItem().colorMap();
        QVERIFY(lpMap);
        // The image item's Z interval stays at the data's 0..1000, not the Range. The shown colour
        // is looked up against this interval.
        const QwtInterval lcZ = mpRig->Window().ImageItem().data()->interval(Qt::ZAxis);
        QCOMPARE(lcZ, QwtInterval(0, 1000));
        QCOMPARE(Name(QColor::fromRgba(lpMap->rgb(lcZ, 100))), Name(lrJet.color1()));
        QCOMPARE(Name(QColor::fromRgba(lpMap->rgb(lcZ, 900))), Name(lrJet.color2()));

        // Clip colours.
        mpRig->Window().findChild<QtColorPicker*>(QStringLiteral("clipLowPicker"))->setCurrentColor(Qt::red);
        mpRig->Window()
            .findChild<QtColorPicker*>(QStringLiteral("clipHighPicker"))
            ->setCurrentColor(Qt::blue);
        mpRig->Find<QGroupBox>("clipGroup")->setChecked(true);
        // The map is read again here, so the checks use whatever map the item holds after the clip
        // group is switched on.
        lpMap = mpRig->Window().ImageItem().colorMap();
        QCOMPARE(Name(QColor::fromRgba(lpMap->rgb(lcZ, 100))), Name(Qt::red));
        QCOMPARE(Name(QColor::fromRgba(lpMap->rgb(lcZ, 900))), Name(Qt::blue));

        // The colour bar shows the base map over the Range; the right axis reads the Range.
        QwtScaleWidget* lpBar = mpRig->Window().Plot()->axisWidget(QwtPlot::yRight);
        // The colour bar and the right axis span only the Range, 200..400, not the data.
        QCOMPARE(lpBar->colorBarInterval(), QwtInterval(200, 400));
        QCOMPARE(mpRig->Window().Plot()->axisScaleDiv(QwtPlot::yRight).upperBound(), 400.0);
    }

    // What an operator sees: below the Range the low clip colour, above it the high one, inside it
    // the map over the Range, on data of any span. Jet over the Range, clip colours red and blue.
    void ClipColoursOnAnyData_data()
    {
        QTest::addColumn<int>("dataMin");
        QTest::addColumn<int>("dataMax");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<bool>("clip");
        // Each case is added twice, once clipped and once unclipped, giving 22 rows. The cases
        // include Ranges that lie partly or wholly outside the data, and a Range one unit wide.
        const struct
        {
            const char* Name;
            int DataMin, DataMax, Low, High;
        } kCases[] = {
            {"0..100, inside", 0, 100, 20, 80},
            {"0..100, over the top", 0, 100, 50, 400},
            {"0..100, wholly above", 0, 100, 200, 400},
            {"0..1000, inside", 0, 1000, 200, 400},
            {"0..1000, over the bottom", 300, 1000, 200, 400},
            {"0..60000, inside", 0, 60000, 1000, 50000},
            {"0..60000, one unit wide", 0, 60000, 30000, 30001},
            {"0..60000, over both ends", 0, 60000, 0, 65535},
            {"-500..500, inside", -500, 500, 0, 200},
            {"-500..500, wholly above", -500, 500, 600, 900},
            {"1000..2000, wholly below", 1000, 2000, 200, 400},
        };
        for (const auto& lrCase : kCases)
            for (bool lbClip : {true, false})
                QTest::addRow("%s, %s", lrCase.Name, lbClip ? "clipped" : "unclipped")
                    << lrCase.DataMin << lrCase.DataMax << lrCase.Low << lrCase.High << lbClip;
    }
    void ClipColoursOnAnyData()
    {
        QFETCH(int, dataMin);
        QFETCH(int, dataMax);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(bool, clip);
        // A two-pixel image is enough to set the data's Z interval to dataMin..dataMax.
        mpSource->Announce(0, ValuesImage({dataMin, dataMax}));
        ColourJetClipped(low, high, clip);

        const QwtLinearColorMap& lrJet = mpRig->Window().ColorMaps().Map(kJetIndex);
        const QwtInterval lcRange(low, high);
        const QwtColorMap* lpMap = mpRig->Window().ImageItem().colorMap();
        const QwtInterval lcZ = mpRig->Window().ImageItem().data()->interval(Qt::ZAxis);
        QwtScaleWidget* lpBar = mpRig->Window().Plot()->axisWidget(QwtPlot::yRight);
        QCOMPARE(lpBar->colorBarInterval(), lcRange);

        // With clipping off, values outside the Range take Jet's end colours: color1 below, color2
        // above.
        const QRgb lnBelow = clip ? QColor(Qt::red).rgba() : lrJet.color1().rgba();
        const QRgb lnAbove = clip ? QColor(Qt::blue).rgba() : lrJet.color2().rgba();
        // The probes lie on both sides of each Range edge and at its middle, plus the data's two
        // ends. With low 20 and high 80, they are 18, 19, 20, 21, 50, 79, 80, 81, 82, 0 and 100.
        for (int lnValue : {low - 2, low - 1, low, low + 1, (low + high) / 2, high - 1, high, high + 1, high + 2,
                            dataMin, dataMax})
        {
            // Only values inside the data's Z interval can appear in the image, so probes outside
            // it are skipped. With the "wholly above" Range 200..400 on data 0..100, only 0 and
            // 100 are checked, and both are below the Range.
            if (lnValue < dataMin || lnValue > dataMax) continue;
            // Inside the Range, the expected colour is Jet mapped over the Range itself, not over
            // the data interval.
            QRgb lnExpected = 0;
            if (lnValue < low)
                lnExpected = lnBelow;
            else if (lnValue > high)
                lnExpected = lnAbove;
            else
                lnExpected = lrJet.rgb(lcRange, lnValue);
            const QRgb lnShown = lpMap->rgb(lcZ, lnValue);
            // Near compares the colours within some tolerance, not for exact equality.
            QVERIFY2(Near(lnShown, lnExpected), qPrintable(QStringLiteral("%1: %2 shown, %3 expected")
                                                               .arg(lnValue)
                                                               .arg(Name(QColor::fromRgba(lnShown)))
                                                               .arg(Name(QColor::fromRgba(lnExpected)))));
            // The colour bar is checked only inside the Range, since it spans just low..high.
            if (lnValue >= low && lnValue <= high)
                QVERIFY2(Near(lpBar->colorMap()->rgb(lcRange, lnValue), lnShown),
                         qPrintable(QStringLiteral("colour bar at %1").arg(lnValue)));
        }
    }

    // The drawn picture of a 16-bit frame: every pixel below the Range in the low colour, every one
    // above in the high colour.
    void ClippedFrameOnTheCanvas()
    {
        // The axes run to the last column's left edge, so the last value is repeated past it.
        const QVector<int> lcValues{0, 500, 990, 30000, 50500, 60000, 60000};
        // Seven values give seven columns. Only the first six are sampled, because the axes end at
        // the last column's left edge.
        mpSource->Announce(0, ValuesImage(lcValues));
        ColourJetClipped(1000, 50000, true);
        // The canvas is grabbed as an image, and canvasMap converts plot coordinates to its
        // pixels.
        const QImage lcPicture = mpRig->Window().Plot()->canvas()->grab().toImage();
        const QwtScaleMap lcX = mpRig->Window().Plot()->canvasMap(QwtPlot::xBottom);
        const QwtScaleMap lcY = mpRig->Window().Plot()->canvasMap(QwtPlot::yLeft);
        // 30000 is the only value inside 1000..50000. The values 0, 500 and 990 are below it and
        // should show red; 50500 and 60000 are above it and should show blue.
        const QRgb lnInside = mpRig->Window().ColorMaps().Map(kJetIndex).rgb(QwtInterval(1000, 50000), 30000);
        const QVector<QRgb> lcExpected{QColor(Qt::red).rgba(), QColor(Qt::red).rgba(), QColor(Qt::red).rgba(),
                                       lnInside, QColor(Qt::blue).rgba(), QColor(Qt::blue).rgba()};
        for (int i = 0; i < lcExpected.size(); ++i)
        {
            // Each sample is taken at the centre of its cell, (i + 0.5, 0.5), so neighbouring
            // cells and edge smoothing stay out of it.
            const QPoint lcAt(qRound(lcX.transform(i + 0.5)), qRound(lcY.transform(0.5)));
            QVERIFY(lcPicture.rect().contains(lcAt));
            const QRgb lnShown = lcPicture.pixel(lcAt);
            QVERIFY2(Near(lnShown, lcExpected.at(i)),
                     qPrintable(QStringLiteral("%1: %2").arg(lcValues.at(i)).arg(Name(QColor::fromRgba(lnShown)))));
        }
    }

    void EmptyRangeUsesTheMapUnchanged()
    {
        mpSource->Announce(0, Ramp1000());
        // When the low and high values are equal (500..500), no Range applies.
        mpRig->Find<QSpinBox>("rangeLowBox")->setValue(500);
        mpRig->Find<QSpinBox>("rangeHighBox")->setValue(500);
        const QwtColorMap* lpMap = mpRig->Window().ImageItem().colorMap();
        // Map 0 is read over the data's own 0..1000 interval. The shown colour at 500 must match
        // it, so the item uses the base map without change.
        const QwtLinearColorMap& lrBase = mpRig->Window().ColorMaps().Map(0);
        const QwtInterval lcZ(0, 1000);
        QCOMPARE(Name(QColor::fromRgba(lpMap->rgb(lcZ, 500))), Name(QColor::fromRgba(lrBase.rgb(lcZ, 500))));
        // With no Range, the colour bar spans the full 0..65535. The right axis still reads the
        // degenerate 500..500.
        QCOMPARE(mpRig->Window().Plot()->axisWidget(QwtPlot::yRight)->colorBarInterval(),
                 QwtInterval(0, 65535));
        QCOMPARE(mpRig->Window().Plot()->axisScaleDiv(QwtPlot::yRight).lowerBound(), 500.0);
        QCOMPARE(mpRig->Window().Plot()->axisScaleDiv(QwtPlot::yRight).upperBound(), 500.0);
    }

    void FlatFrameShowsTheFirstColour()
    {
        // Every pixel is 300 and MinPixel equals MaxPixel, so the data interval has zero width.
        tcIntCamImage lcFlat = tcScriptedImageSource::RampImage(8, 8, 0);
        lcFlat.Pixels.fill(300);
        lcFlat.MinPixel = lcFlat.MaxPixel = 300;
        mpSource->Announce(0, lcFlat);
        mpRig->Find<QComboBox>("colorSetCombo")->setCurrentIndex(2); // Hot
        const QImage lcPicture = mpRig->Window().Plot()->canvas()->grab().toImage();
        // The centre of the canvas lies inside the 8 x 8 image. It must show the first colour of
        // Hot (map 2).
        const QColor lcCentre = lcPicture.pixelColor(lcPicture.rect().center());
        QCOMPARE(Name(lcCentre), Name(mpRig->Window().ColorMaps().Map(2).color1()));
    }

    void ScaleColorsToData()
    {
        // This 10 x 10 ramp with offset 37 has data 37..136, which is 37 + 99.
        mpSource->Announce(0, tcScriptedImageSource::RampImage(10, 10, 37));
        mpRig->Find<QCheckBox>("scaleToDataCheck")->click();
        // While "Scale Colors to Data" is on, the Range boxes are disabled and track the data.
        QVERIFY(!mpRig->Find<QSpinBox>("rangeLowBox")->isEnabled());
        QCOMPARE(mpRig->Find<QSpinBox>("rangeLowBox")->value(), 37);
        QCOMPARE(mpRig->Find<QSpinBox>("rangeHighBox")->value(), 136);
        // The next frame (1000..1099) moves the boxes and the colour bar with it.
        mpSource->Announce(0, tcScriptedImageSource::RampImage(10, 10, 1000));
        QCOMPARE(mpRig->Find<QSpinBox>("rangeLowBox")->value(), 1000);
        QCOMPARE(mpRig->Find<QSpinBox>("rangeHighBox")->value(), 1099);
        QCOMPARE(mpRig->Window().Plot()->axisWidget(QwtPlot::yRight)->colorBarInterval(),
                 QwtInterval(1000, 1099));
        mpRig->Find<QCheckBox>("scaleToDataCheck")->click();
        QVERIFY(mpRig->Find<QSpinBox>("rangeLowBox")->isEnabled());
    }

    void WindowAndLevelSetTheRange()
    {
        mpSource->Announce(0, tcScriptedImageSource::RampImage(1001, 1, 100)); // data 100 .. 1100
        // 350..850 is 500 wide, half of the 1000 span, centred on the data's middle value, 600.
        mpRig->Find<QSlider>("windowSlider")->setValue(50);
        QCOMPARE(mpRig->Find<QSpinBox>("rangeLowBox")->value(), 350);
        QCOMPARE(mpRig->Find<QSpinBox>("rangeHighBox")->value(), 850);
        mpRig->Find<QSlider>("windowSlider")->setValue(100);
        mpRig->Find<QSlider>("levelSlider")->setValue(100);
        // At window 100 and level 100, the expected Range is 600..1100. It is 500 wide and ends at
        // the data maximum, 1100.
        QCOMPARE(mpRig->Find<QSpinBox>("rangeLowBox")->value(), 600);
        QCOMPARE(mpRig->Find<QSpinBox>("rangeHighBox")->value(), 1100);
    }

    void PauseAndExpand()
    {
        QPushButton* lpPause = mpRig->Find<QPushButton>("pauseButton");
        // The button's text alternates between the two labels on each click.
        QCOMPARE(lpPause->text(), QStringLiteral("Pause Updating"));
        lpPause->click();
        QCOMPARE(lpPause->text(), QStringLiteral("Resume Updating"));
        lpPause->click();
        QCOMPARE(lpPause->text(), QStringLiteral("Pause Updating"));

        QWidget* lpPanel = mpRig->Find<QWidget>("controlsPanel");
        // The controls panel starts hidden, and expandButton toggles it.
        QVERIFY(!lpPanel->isVisible());
        mpRig->Find<QPushButton>("expandButton")->click();
        QVERIFY(lpPanel->isVisible());
        mpRig->Find<QPushButton>("expandButton")->click();
        QVERIFY(!lpPanel->isVisible());
    }

    void BackgroundButtonColoursTheCanvas()
    {
        mpRig->Window()
            .findChild<QtColorPicker*>(QStringLiteral("backgroundPicker"))
            ->setCurrentColor(Qt::darkBlue);
        // The picker's colour becomes the plot canvas's background brush colour.
        QCOMPARE(mpRig->Window().Plot()->canvasBackground().color(), QColor(Qt::darkBlue));
    }

private:
    // Jet over the Range, with the clip colours red and blue when abClip.
    void ColourJetClipped(int anLow, int anHigh, bool abClip)
    {
        // The map, the clip colours and the clip switch are all set before the Range. The Range
        // values are written last.
        mpRig->Find<QComboBox>("colorSetCombo")->setCurrentIndex(kJetIndex);
        mpRig->Window().findChild<QtColorPicker*>(QStringLiteral("clipLowPicker"))->setCurrentColor(Qt::red);
        mpRig->Window().findChild<QtColorPicker*>(QStringLiteral("clipHighPicker"))->setCurrentColor(Qt::blue);
        mpRig->Find<QGroupBox>("clipGroup")->setChecked(abClip);
        mpRig->Find<QSpinBox>("rangeLowBox")->setValue(anLow);
        mpRig->Find<QSpinBox>("rangeHighBox")->setValue(anHigh);
    }

    // The rig owns the window and the source. It is created again in init() and released in
    // cleanup().
    std::unique_ptr<tcWindowRig> mpRig;
    // This pointer is not owned here. It points into mpRig and is reassigned in every init().
    tcScriptedImageSource* mpSource = nullptr;
};

// QTEST_MAIN creates the application object and runs each private slot as a test, with init()
// before and cleanup() after each one.
QTEST_MAIN(tcWindowViewTest)

#include "window_view_test.moc"
