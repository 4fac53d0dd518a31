// The noise engine on hand-computed fixtures: flat images, a clipped spike (and the same spike
// unclipped without a window), windows 0 to 3 on an alternating row, the short regions where no
// noise can be formed, empty regions, margins, a window away from the frame's corner, and binned
// values whose single-precision row sums pass 2^24.
#include "NoiseStatistics.h"
#include "StatsImages.h"

#include <QtTest>

#include <cmath>

namespace
{
using tmCounts = std::array<double, tcNoiseStatistics::kCountLevels>;

// 0 and 10 in turn along each row of the window, from its first column.
int Alternating(int /*anRow*/, int anCol, int anFirstCol = 0)
{
    return (anCol - anFirstCol) % 2 == 0 ? 0 : 10;
}

struct tsCase
{
    tcDoubleCamImage Image;
    int XMargin = 0;
    int YMargin = 0;
    int Cutoff = 20;
    int Window = 3;
    int64_t Pixels = 0;
    double Mean = 0.0;
    double Noise = 0.0;
    tmCounts Counts{};
};
} // namespace
Q_DECLARE_METATYPE(tsCase)

class tcEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void Figures_data()
    {
        QTest::addColumn<tsCase>("c");
        const auto lfAdd = [](const char* acName, tsCase acCase) { QTest::newRow(acName) << acCase; };

        lfAdd("flat", {MakeStatsImage(FullFrame(20, 10), [](int, int) { return 100; }), 0, 0, 20, 3, 200, 100.0,
                       0.0, {0, 0, 0, 0}});
        // The spike at column 10 is replaced by its neighbours at +-2 before the residuals; it still
        // enters the row mean (3900 / 30) and the counts (noise 0: every pixel off the mean counts).
        const auto lfSpike = [](int, int c) { return c == 10 ? 1000 : 100; };
        lfAdd("spike clipped, w 2", {MakeStatsImage(FullFrame(30, 1), lfSpike), 0, 0, 20, 2, 30, 130.0, 0.0,
                                     {30, 30, 30, 30}});
        // w 1 has no local mean: residuals 600, -300, -300 over 26 samples: sqrt(540000 / 25).
        lfAdd("spike unclipped, w 1", {MakeStatsImage(FullFrame(30, 1), lfSpike), 0, 0, 20, 1, 30, 130.0,
                                       std::sqrt(540000.0 / 25.0), {1, 1, 1, 1}});

        const tcDoubleCamImage lcAlternating = MakeStatsImage(FullFrame(20, 2), [](int r, int c) { return Alternating(r, c); });
        // Window 0: the moving average is the sample itself, every residual 0.
        lfAdd("window 0", {lcAlternating, 0, 0, 20, 0, 40, 5.0, 0.0, {40, 40, 40, 40}});
        // Window 1: residuals +-20/3 over 3 samples, 16 per row.
        lfAdd("window 1", {lcAlternating, 0, 0, 20, 1, 40, 5.0, std::sqrt(32.0 * (400.0 / 9.0) / 31.0), {0, 0, 0, 0}});
        // Window 2: averages 6 and 4 over 5 samples, residuals +-4, 12 per row.
        lfAdd("window 2", {lcAlternating, 0, 0, 20, 2, 40, 5.0, std::sqrt(24.0 * 16.0 / 23.0), {40, 0, 0, 0}});
        // Window 3: 7 samples, the centre and +-2 alike, +-1 and +-3 the other value: residuals
        // +-40/7, 8 per row; no pixel lies 5.9 from the mean.
        lfAdd("window 3", {lcAlternating, 0, 0, 20, 3, 40, 5.0, std::sqrt(16.0 * (1600.0 / 49.0) / 15.0),
                           {0, 0, 0, 0}});

        const auto lfRamp = [](int, int c) { return c; };
        lfAdd("C = 2w + 1", {MakeStatsImage(FullFrame(7, 1), lfRamp), 0, 0, 20, 3, 7, 3.0, 0.0, {6, 6, 6, 6}});
        lfAdd("2w + 1 < C <= 4w", {MakeStatsImage(FullFrame(12, 1), lfRamp), 0, 0, 20, 3, 12, 5.5, 0.0,
                                   {12, 12, 12, 12}});
        // C = 4w + 1: one residual, no spread: noise 0 rather than S / 0.
        lfAdd("one residual", {MakeStatsImage(FullFrame(5, 1), [](int r, int c) { return Alternating(r, c); }), 0, 0,
                               20, 1, 5, 4.0, 0.0, {5, 5, 5, 5}});
        lfAdd("C = 0", {MakeStatsImage(FullFrame(20, 4), lfRamp), 10, 0, 20, 3, 0, 0.0, 0.0, {0, 0, 0, 0}});
        lfAdd("R = 0", {MakeStatsImage(FullFrame(20, 4), lfRamp), 0, 2, 20, 3, 0, 0.0, 0.0, {0, 0, 0, 0}});
        // Only the region counts: a frame of 1000 around the alternating rows.
        lfAdd("margins", {MakeStatsImage(FullFrame(24, 6),
                                         [](int r, int c)
                                         { return r < 2 || r > 3 || c < 2 || c > 21 ? 1000 : Alternating(r, c, 2); }),
                          2, 2, 20, 2, 40, 5.0, std::sqrt(24.0 * 16.0 / 23.0), {40, 0, 0, 0}});
        lfAdd("window at an offset",
              {MakeStatsImage(tsStatsWindow{40, 10, 2, 5, 2, 20}, [](int r, int c) { return Alternating(r, c, 5); },
                              1000),
               0, 0, 20, 2, 40, 5.0, std::sqrt(24.0 * 16.0 / 23.0), {40, 0, 0, 0}});
        // 2^24 + 1 is no float: each row sum rounds to even, the mean is 2^24, and every pixel lies
        // above it.
        lfAdd("binned past 2^24", {MakeStatsImage(FullFrame(2, 2), [](int, int) { return 16777217; }), 0, 0, 20, 0, 4,
                                   16777216.0, 0.0, {4, 4, 4, 4}});
    }

    void Figures()
    {
        QFETCH(tsCase, c);
        tcNoiseStatistics lcEngine(c.Image);
        lcEngine.XMargin = c.XMargin;
        lcEngine.YMargin = c.YMargin;
        QCOMPARE(lcEngine.Compute(c.Cutoff, c.Window), c.Pixels);
        QCOMPARE(lcEngine.GetMean(), c.Mean);
        // Hand-computed in double; the engine rounds to single precision on the way.
        QVERIFY2(std::fabs(lcEngine.GetSigma() - c.Noise) <= 1e-5 * std::max(1.0, c.Noise),
                 qPrintable(QString::number(lcEngine.GetSigma(), 'g', 10)));
        for (size_t i = 0; i < c.Counts.size(); ++i)
            QCOMPARE(lcEngine.Counts[i], c.Counts[i]);
    }

    void EmptyImageLeavesFreshResults()
    {
        tcNoiseStatistics lcEngine{tcDoubleCamImage()};
        QCOMPARE(lcEngine.Compute(20, 3), int64_t(0));
        QCOMPARE(lcEngine.GetMean(), 0.0);
        QCOMPARE(lcEngine.GetSigma(), 0.0);
    }

    void RegionBeyondThePixelsReadsZero()
    {
        // A header that claims more than the pixel vector holds: the rows past its end read 0.
        tcDoubleCamImage lcImage = MakeStatsImage(FullFrame(10, 2), [](int, int) { return 8; });
        lcImage.Rows = lcImage.ActiveRows = 4;
        tcNoiseStatistics lcEngine(lcImage);
        QCOMPARE(lcEngine.Compute(20, 0), int64_t(40));
        QCOMPARE(lcEngine.GetMean(), 4.0);
    }
};

QTEST_GUILESS_MAIN(tcEngineTest)
#include "engine_test.moc"
