// The plot arrays of a window that reaches past either end of the pixel vector: those places read
// 0, so the arrays must equal, bit for bit, those of the same window over a vector that holds the
// zeros itself. Arrays made from the integer pixels, and arrays made again in memory an earlier
// image left, equal those of the double image made afresh.
#include "SamePlotArrays.h"
#include "StatsImages.h"
#include "StatsPlotArrays.h"

#include <QtTest>

#include <cstring>

namespace
{
int Pixel(int anRow, int anCol)
{
    return 100 + (anRow * 37 + anCol * 11) % 50 + (anCol == 7 ? 900 : 0);
}

} // namespace

class tcPlotWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void WindowPastThePixelsReadsZero_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("startCol");
        QTest::addColumn<int>("kept"); // pixels the vector holds of the 40 x 16 frame
        QTest::newRow("rows past the end") << 0 << 0 << 13 * 40;
        QTest::newRow("last row cut short") << 0 << 4 << 16 * 40 - 10;
        QTest::newRow("rows before the start") << -2 << 0 << 16 * 40;
        QTest::newRow("whole window inside") << 0 << 0 << 16 * 40;
    }

    void WindowPastThePixelsReadsZero()
    {
        QFETCH(int, startRow);
        QFETCH(int, startCol);
        QFETCH(int, kept);
        constexpr int kCols = 40;
        constexpr int kRows = 16;
        constexpr int kKernel = 2;
        // The full frame with its pixels, then the window moved and the vector cut short.
        tcDoubleCamImage lcCut = MakeStatsImage(FullFrame(kCols, kRows), Pixel);
        lcCut.StartRow = startRow;
        lcCut.StartCol = startCol;
        lcCut.Rows = kRows;
        lcCut.Cols = kCols - startCol;
        lcCut.Pixels.resize(kept);
        // The same reads from a vector that holds every place the window reads, 0 where the cut one
        // has no pixel.
        constexpr int kPadRows = 4;
        tcDoubleCamImage lcPadded = lcCut;
        QVector<double> lcPixels((kRows + 2 * kPadRows) * kCols, 0.0);
        std::copy(lcCut.Pixels.begin(), lcCut.Pixels.end(), lcPixels.begin() + kPadRows * kCols);
        lcPadded.Pixels = lcPixels;
        lcPadded.StartRow = startRow + kPadRows;

        tcStatsPlotArrays lcGot;
        tcStatsPlotArrays lcWant;
        lcGot.Generate(lcCut, kKernel);
        lcWant.Generate(lcPadded, kKernel);
        QCOMPARE(lcGot.Rows(), kRows);
        QVERIFY(SameArray(lcGot.BoxMean(), lcWant.BoxMean()));
        QVERIFY(SameArray(lcGot.RowSpectra(), lcWant.RowSpectra()));
        QVERIFY(SameArray(lcGot.ColumnDeviations(), lcWant.ColumnDeviations()));
        QVERIFY(SameArray(lcGot.RowDeviations(), lcWant.RowDeviations()));
        // The window's pixels do reach the arrays.
        QVERIFY(lcGot.BoxMean()[size_t(kCols - startCol) * 6 + 5] > 0.0);
    }

    // Pixels past 2^24 (where a float no longer holds every integer) and negative 32-bit binned
    // values, in a window whose vector is cut short.
    void IntegerPixelsGiveTheDoubleImagesArrays()
    {
        const auto lfWide = [](int r, int c)
        { return (r * 40 + c) % 3 == 0 ? (1 << 25) + r * 977 + c : -c * 131; };
        tcIntCamImage lcInts = MakeStatsIntImage(tsStatsWindow{1100, 12, 1, 3, 10, 1090}, lfWide);
        lcInts.Pixels.resize(lcInts.Pixels.size() - 1500); // the window's last row cut short
        tcStatsPlotArrays lcFromInts;
        tcStatsPlotArrays lcFromDoubles;
        lcFromInts.Generate(lcInts, 2);
        lcFromDoubles.Generate(tcDoubleCamImage(lcInts), 2);
        QVERIFY(SameArrays(lcFromInts, lcFromDoubles));
    }

    // The arrays keep their memory between images and write every place anew: whatever an earlier
    // image of another size, window or kernel left there must not show.
    void ArraysMadeAgainEqualFreshOnes_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("kernel");
        QTest::newRow("smaller") << 30 << 14 << 3;
        QTest::newRow("too small for the box") << 30 << 5 << 3;
        QTest::newRow("wider than the transform") << 1300 << 12 << 2;
        QTest::newRow("same size, other kernel") << 60 << 40 << 5;
    }
    void ArraysMadeAgainEqualFreshOnes()
    {
        QFETCH(int, cols);
        QFETCH(int, rows);
        QFETCH(int, kernel);
        tcStatsPlotArrays lcReused;
        lcReused.Generate(MakeStatsImage(FullFrame(60, 40), [](int r, int c) { return 5000 + r * 60 + c; }),
                          2);
        const tcDoubleCamImage lcImage = MakeStatsImage(FullFrame(cols, rows), Pixel);
        lcReused.Generate(lcImage, kernel);
        tcStatsPlotArrays lcFresh;
        lcFresh.Generate(lcImage, kernel);
        QVERIFY(SameArrays(lcReused, lcFresh));
    }
};

QTEST_GUILESS_MAIN(tcPlotWindowTest)
#include "plot_window_test.moc"
