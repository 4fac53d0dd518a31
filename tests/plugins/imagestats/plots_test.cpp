// The statistics dock as a plot source: box means at the edges, images too small for the box, the
// row deviations' 20-column edge, windows read in sensor coordinates, histograms (bins, positions,
// full scale, values outside the window), plot ids, and the chooser's entries, ranges and presets.
#include "ImgStatsPlotChooser.h"
#include "StatsImages.h"
#include "StatsRig.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>

#include <cmath>

namespace
{
using tmArray = QVarLengthArray<double, 256>;

int Id(int anKind, int anIndex)
{
    return ComposePlotId(anKind, anIndex);
}

// The box mean of P(r, c) = r * 1000 + c over rows r0 .. r0 + 10 and columns c0 .. c0 + 10.
double RampBox(int r0, int c0)
{
    return (r0 + 5) * 1000.0 + (c0 + 5);
}
} // namespace

class tcPlotsTest : public QObject
{
    Q_OBJECT

private slots:
    void BoxMeanShiftsInwardAtTheEdges()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, MakeStatsIntImage(FullFrame(100, 100), [](int r, int c) { return r * 1000 + c; }));
        lcRig.Generate();
        const tmPlotCells& lrBox = lcRig.Dock().PlotArrays().BoxMean();
        QCOMPARE(lrBox[0], RampBox(0, 0));
        QCOMPARE(lrBox[5 * 100 + 5], RampBox(0, 0));
        QCOMPARE(lrBox[50 * 100 + 40], RampBox(45, 35));
        QCOMPARE(lrBox[99 * 100 + 99], RampBox(89, 89));
    }

    void PlotData_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("generate");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("points");
        QTest::addColumn<double>("y0"); // first point
        // 10 rows do not take the box of kernel 5: every array zero-filled at its new size.
        QTest::newRow("10 rows: deviations by column") << 30 << 10 << Id(1, 0) << true << true << 30 << 0.0;
        QTest::newRow("10 rows: mean row") << 30 << 10 << Id(3, 2) << true << true << 30 << 0.0;
        QTest::newRow("10 rows: FFT") << 30 << 10 << Id(7, 2) << true << true << 30 << 0.0;
        // No column between the 10 left out at each edge: 0 rather than 0/0.
        QTest::newRow("20 columns: row deviation") << 20 << 12 << Id(2, 0) << true << true << 12 << 0.0;
        QTest::newRow("kind 7 before Generate") << 30 << 12 << Id(7, 0) << false << false << 0 << 0.0;
        QTest::newRow("kind 3 before Generate") << 30 << 12 << Id(3, 0) << false << false << 0 << 0.0;
        QTest::newRow("data row before Generate") << 30 << 12 << Id(5, 1) << false << true << 30 << 1000.0;
        QTest::newRow("data column") << 30 << 12 << Id(6, 4) << false << true << 12 << 4.0;
        QTest::newRow("row past the image reads 0") << 30 << 12 << Id(5, 40) << false << true << 30 << 0.0;
        QTest::newRow("unknown kind") << 30 << 12 << Id(9, 0) << true << false << 0 << 0.0;
        QTest::newRow("histogram of 0 bins") << 30 << 12 << Id(8, 0) << false << false << 0 << 0.0;
    }
    void PlotData()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(int, id);
        QFETCH(bool, generate);
        QFETCH(bool, result);
        QFETCH(int, points);
        QFETCH(double, y0);
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, MakeStatsIntImage(FullFrame(cols, rows), [](int r, int c) { return r * 1000 + c; }));
        if (generate) lcRig.Generate();
        tmArray lcX;
        tmArray lcY;
        QCOMPARE(lcRig.Dock().GetPlotData(id, lcX, lcY), result);
        if (!result) return;
        QCOMPARE(lcY.size(), points);
        QCOMPARE(lcX.size(), points);
        QCOMPARE(lcX[points - 1], double(points - 1));
        QCOMPARE(lcY[0], y0);
    }

    void RowDeviationOf21ColumnsIsItsMiddleColumn()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        // Column 10 alone: |P - box mean| in each row.
        lcRig.Source().Announce(0, MakeStatsIntImage(FullFrame(21, 11), [](int, int c) { return c == 10 ? 121 : 0; }));
        lcRig.Generate();
        // Box of column 10 spans columns 5 .. 15 and all 11 rows: 11 * 121 / 121 = 11.
        QCOMPARE(lcRig.Dock().PlotArrays().RowDeviations()[0], 110.0);
    }

    void WindowImagesPlaceTheirValuesAtSensorPositions()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        // A 24 x 12 window at row 3, column 6 of a 40 x 20 frame, every window pixel 7.
        lcRig.Source().Announce(0, MakeStatsIntImage(tsStatsWindow{40, 20, 3, 6, 12, 24}, [](int, int) { return 7; }, 500));
        lcRig.Generate();
        tmArray lcX;
        tmArray lcY;
        QVERIFY(lcRig.Dock().GetPlotData(Id(3, 5), lcX, lcY)); // sensor row 5
        QCOMPARE(lcY.size(), 40);
        QCOMPARE(lcY[5], 0.0);
        QCOMPARE(lcY[6], 7.0);
        QCOMPARE(lcY[29], 7.0);
        QCOMPARE(lcY[30], 0.0);
        QVERIFY(lcRig.Dock().GetPlotData(Id(4, 10), lcX, lcY)); // sensor column 10
        QCOMPARE(lcY.size(), 20);
        QCOMPARE(lcY[2], 0.0);
        QCOMPARE(lcY[3], 7.0);
        QCOMPARE(lcY[14], 7.0);
        QCOMPARE(lcY[15], 0.0);
        QVERIFY(lcRig.Dock().GetPlotData(Id(3, 1), lcX, lcY)); // above the window
        QCOMPARE(*std::max_element(lcY.begin(), lcY.end()), 0.0);
        // The spectrum of sensor row 5 from bin 0: a constant 7 over 24 samples.
        QVERIFY(lcRig.Dock().GetPlotData(Id(7, 5), lcX, lcY));
        QCOMPARE(lcY[0], double(float(10.0 * std::log10(std::pow(24.0 * 7, 2)))));
        QCOMPARE(lcY[24], 0.0);
    }

    void Histograms_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("bins");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("binsMade");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("fullScale");
        QTest::newRow("100 .. 1100 in 256") << 100 << 1100 << 256 << 16 << 256 << 3.90625 << 65536.0;
        QTest::newRow("300 counts in 2048") << 1000 << 1300 << 2048 << 16 << 300 << 1.0 << 65536.0;
        QTest::newRow("depth 31") << 0 << 64 << 32 << 31 << 32 << 2.0 << 2147483648.0;
        QTest::newRow("depth 32 wraps to 1") << 0 << 64 << 32 << 32 << 32 << 2.0 << 1.0;
        QTest::newRow("flat: no bins") << 500 << 500 << 256 << 16 << 0 << 0.0 << 65536.0;
    }
    void Histograms()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, bins);
        QFETCH(int, depth);
        QFETCH(int, binsMade);
        QFETCH(double, width);
        QFETCH(double, fullScale);
        tcStatsRig lcRig;
        lcRig.Choose(0);
        lcRig.Source().SetBitDepth(0, depth);
        // A ramp low .. high across the window; outside it, values below low (never counted).
        const int lnCols = high - low + 1;
        lcRig.Source().SetImage(0, MakeStatsIntImage(tsStatsWindow{lnCols + 2, 3, 1, 1, 1, lnCols},
                                                     [low](int, int c) { return low + c - 1; }, low - 50));
        tmArray lcX;
        tmArray lcY;
        QVERIFY(lcRig.Dock().GetPlotData(Id(8, bins), lcX, lcY));
        QCOMPARE(lcX.size(), binsMade + 2);
        QCOMPARE(lcX[0], 0.0);
        QCOMPARE(lcX[binsMade + 1], fullScale);
        QCOMPARE(lcY[0], 0.0);
        QCOMPARE(lcY[binsMade + 1], 0.0);
        double lrCounted = 0.0;
        for (double lrCount : lcY)
            lrCounted += lrCount;
        QCOMPARE(lrCounted, binsMade == 0 ? 0.0 : double(lnCols));
        if (binsMade == 0) return;
        QCOMPARE(lcX[1], low + width);
        QCOMPARE(lcX[binsMade], low + binsMade * width);
        // The lowest value opens bin 1, the highest ends in the last.
        QVERIFY(lcY[1] >= 1.0);
        QVERIFY(lcY[binsMade] >= 1.0);
        // The histogram became the dock's current image.
        QCOMPARE(lcRig.Dock().CurrentImage().ActiveCols, lnCols + 2);
    }

    void HistogramWithoutSourceOrWithWrongExtremesStaysInRange()
    {
        tcStatsRig lcRig;
        tmArray lcX;
        tmArray lcY;
        QVERIFY(!lcRig.Dock().GetPlotData(Id(8, 256), lcX, lcY)); // no source chosen
        lcRig.Choose(0);
        // A record whose extremes understate its pixels: nothing is counted outside 0 .. nb + 1.
        tcIntCamImage lcImage = MakeStatsIntImage(FullFrame(8, 1), [](int, int c) { return c * 100; });
        lcImage.MinPixel = 200;
        lcImage.MaxPixel = 300;
        lcRig.Source().SetImage(0, lcImage);
        QVERIFY(lcRig.Dock().GetPlotData(Id(8, 64), lcX, lcY));
        QCOMPARE(lcX.size(), 66);
        // lo 200, 64 bins of 1.5625: 300 .. 700 all in the last; 0 and 100 below lo not at all.
        QCOMPARE(lcY[64], 5.0);
        QCOMPARE(lcY[1], 1.0);
        QCOMPARE(lcY[0] + lcY[65], 0.0);
    }

    void PlotIds()
    {
        tcStatsRig lcRig;
        tmStringMap lcMeta;
        const int lnId = lcRig.Dock().EncodePlotId({3, 1500}, lcMeta);
        QCOMPARE(lnId, (1500 << 8) | 3);
        QCOMPARE(lcRig.Dock().DecodePlotId(lnId), (QStringList{"3", "1500"}));
        QCOMPARE(lcMeta.value("title"), QStringLiteral("Mean Row 1500"));
        QCOMPARE(lcMeta.value("x-label"), QStringLiteral("Column"));
        QCOMPARE(lcMeta.value("y-label"), QStringLiteral("counts"));
        tmStringMap lcHistogram;
        QCOMPARE(lcRig.Dock().EncodePlotId({8, 256}, lcHistogram), (256 << 8) | 8);
        QCOMPARE(lcHistogram.value("title"), QStringLiteral("Histogram"));
        tmStringMap lcUntouched;
        QCOMPARE(lcRig.Dock().EncodePlotId({3}, lcUntouched), kNoPlotId);
        QCOMPARE(lcRig.Dock().EncodePlotId({12, 4}, lcUntouched), (4 << 8) | 12);
        QVERIFY(lcUntouched.isEmpty());
    }

    void ChooserEntriesRangesAndPresets()
    {
        tcStatsRig lcRig;
        lcRig.Enable();
        lcRig.Choose(0);
        lcRig.Source().Announce(0, MakeStatsIntImage(FullFrame(300, 1024), [](int, int) { return 1; }));

        std::unique_ptr<PlotChooserWidget> lpFresh(lcRig.Dock().CreatePlotChooser(kNoPlotId));
        auto* lpChooser = qobject_cast<tcImgStatsPlotChooser*>(lpFresh.get());
        QVERIFY(lpChooser);
        auto* lpCombo = lpChooser->findChild<QComboBox*>();
        auto* lpSpin = lpChooser->findChildren<QSpinBox*>().value(0);
        auto* lpLabel = lpChooser->findChildren<QLabel*>().value(0);
        QCOMPARE(lpCombo->count(), 8);
        QCOMPARE(lpCombo->currentText(), QStringLiteral("StdDev by Row"));
        QCOMPARE(lpLabel->text(), QStringLiteral("Row"));
        QCOMPARE(lpSpin->maximum(), 1023);
        tmStringMap lcMeta;
        QCOMPARE(lpChooser->GetPlotId(lcMeta), 1);
        QCOMPARE(lcMeta.value("title"), QStringLiteral("StdDev Row 0"));

        QSignalSpy lcChanged(lpChooser, &PlotChooserWidget::Changed);
        lpCombo->setCurrentIndex(7);
        QCOMPARE(lpLabel->text(), QStringLiteral("Bins"));
        QCOMPARE(lpSpin->minimum(), 32);
        QCOMPARE(lpSpin->maximum(), 2048);
        QCOMPARE(lpSpin->singleStep(), 32);
        QVERIFY(lcChanged.count() >= 1);
        lcChanged.clear();
        lpSpin->setValue(256);
        lpSpin->setValue(257);
        QCOMPARE(lcChanged.count(), 2);
        lpSpin->setValue(256);
        QCOMPARE(lpChooser->GetPlotId(lcMeta), (256 << 8) | 8);

        std::unique_ptr<PlotChooserWidget> lpData(lcRig.Dock().CreatePlotChooser((700 << 8) | 5));
        QCOMPARE(lpData->findChild<QComboBox*>()->currentText(), QStringLiteral("Data by Row"));
        QCOMPARE(lpData->findChildren<QSpinBox*>().value(0)->value(), 700);
        std::unique_ptr<PlotChooserWidget> lpBins(lcRig.Dock().CreatePlotChooser((100 << 8) | 8));
        QCOMPARE(lpBins->findChildren<QSpinBox*>().value(0)->value(), 100);

        // The dock goes: the chooser (taken out of it first) names no plot and announces nothing.
        lpBins->setParent(nullptr);
        QSignalSpy lcAfter(lpBins.get(), &PlotChooserWidget::Changed);
        lpData.release(); // a child of the dock, goes with it
        lpFresh.release();
        lcRig.DropDock();
        QCOMPARE(static_cast<tcImgStatsPlotChooser*>(lpBins.get())->GetPlotId(lcMeta), kNoPlotId);
        lpBins->findChild<QComboBox*>()->setCurrentIndex(2);
        QCOMPARE(lcAfter.count(), 0);
    }
};

QTEST_MAIN(tcPlotsTest)
#include "plots_test.moc"
