// The peak search: which samples are peaks (edges, equal neighbours, plateaus), which N are kept and
// in what order, centroids (symmetric, half-way, baselines, binned values past 32 bits, no weight),
// and the profiles of a row and of the window rows' mean.
#include "PeakSearch.h"

#include <QtTest>

#include <vector>

namespace
{
constexpr int kThreshold = 100;

std::vector<int> Found(const std::vector<int>& arValues, int anN, int anThreshold = kThreshold)
{
    std::vector<int> lcPeaks(size_t(std::max(anN, 0)), -1);
    const int lnCount = FindPeaks(arValues, lcPeaks, anN, anThreshold);
    lcPeaks.resize(size_t(lnCount));
    return lcPeaks;
}
} // namespace
Q_DECLARE_METATYPE(std::vector<int>)

class tcPeaksTest : public QObject
{
    Q_OBJECT

private slots:
    void Peaks_data()
    {
        QTest::addColumn<std::vector<int>>("values");
        QTest::addColumn<int>("n");
        QTest::addColumn<std::vector<int>>("peaks");
        QTest::newRow("6 samples: no candidate") << std::vector<int>{0, 0, 0, 500, 0, 0} << 5 << std::vector<int>{};
        QTest::newRow("7 samples: index 3 only") << std::vector<int>{0, 0, 0, 500, 0, 0, 0} << 5 << std::vector<int>{3};
        QTest::newRow("7 samples: peak at 2 is no candidate") << std::vector<int>{0, 0, 500, 0, 0, 0, 0} << 5
                                                             << std::vector<int>{};
        QTest::newRow("equal neighbours: the left one") << std::vector<int>{0, 0, 0, 400, 400, 0, 0, 0} << 5
                                                        << std::vector<int>{3};
        QTest::newRow("plateau: its first sample") << std::vector<int>{0, 0, 0, 300, 300, 300, 0, 0, 0} << 5
                                                   << std::vector<int>{3};
        QTest::newRow("at the threshold is no peak") << std::vector<int>{0, 0, 0, 100, 0, 0, 0} << 5
                                                     << std::vector<int>{};
        // Peaks 200, 500, 300, 500, 200: the highest first, the first of equals first; with N = 3 the
        // later 300 at index 11 does not displace the equal one at index 7.
        const std::vector<int> lcMany{0, 0, 0, 200, 0, 500, 0, 300, 0, 500, 0, 300, 0, 0, 0};
        QTest::newRow("more than N") << lcMany << 3 << std::vector<int>{5, 9, 7};
        QTest::newRow("all of them") << lcMany << 10 << std::vector<int>{5, 9, 7, 11, 3};
        QTest::newRow("N = 0") << lcMany << 0 << std::vector<int>{};
    }
    void Peaks()
    {
        QFETCH(std::vector<int>, values);
        QFETCH(int, n);
        QFETCH(std::vector<int>, peaks);
        QCOMPARE(Found(values, n), peaks);
    }

    void Centroids_data()
    {
        QTest::addColumn<std::vector<int>>("values");
        QTest::addColumn<int>("peak");
        QTest::addColumn<float>("centroid");
        QTest::newRow("symmetric triangle") << std::vector<int>{0, 0, 0, 200, 400, 200, 0, 0, 0} << 4 << 4.0f;
        // Right neighbour equal: both 300 above the baseline 0, so half-way.
        QTest::newRow("equal right neighbour") << std::vector<int>{0, 0, 0, 0, 300, 300, 0, 0, 0} << 4 << 4.5f;
        // All three left neighbours above the threshold: the baseline is p - 4 (value 50).
        QTest::newRow("baseline p - 4") << std::vector<int>{0, 50, 150, 150, 150, 250, 50, 0, 0} << 5
                                        << float((100 * 2 + 100 * 3 + 100 * 4 + 200 * 5) / 500.0);
        // Peak at 3 with three high left neighbours: the baseline stops at sample 0 (value 150).
        QTest::newRow("peak at 3, baseline at 0") << std::vector<int>{150, 150, 150, 400, 0, 0, 0} << 3 << 3.0f;
        // No sample above the baseline (p - 4 is at least the peak): the peak index itself.
        QTest::newRow("no weight") << std::vector<int>{0, 900, 200, 200, 200, 300, 0, 0, 0} << 5 << 5.0f;
        // Binned values: weights times indices pass 32 bits.
        QTest::newRow("binned values") << std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2000000000, 2000000000, 0, 0, 0}
                                       << 10 << 10.5f;
    }
    void Centroids()
    {
        QFETCH(std::vector<int>, values);
        QFETCH(int, peak);
        QFETCH(float, centroid);
        QCOMPARE(PeakCentroid(values, peak, kThreshold), centroid);
    }

    void Profiles()
    {
        // A 6 x 4 frame with a 3 x 3 window at row 1, column 2; pixel (r, c) = 10 r + c in the window.
        tcIntCamImage lcImage;
        lcImage.ActiveCols = 6;
        lcImage.ActiveRows = 4;
        lcImage.StartRow = 1;
        lcImage.StartCol = 2;
        lcImage.Rows = 3;
        lcImage.Cols = 3;
        lcImage.Pixels = QVector<int>(24, 0);
        for (int r = 1; r < 4; ++r)
            for (int c = 2; c < 5; ++c)
                lcImage.Pixels[r * 6 + c] = 10 * r + c;
        QCOMPARE(RowProfile(lcImage, 2), (std::vector<int>{0, 0, 22, 23, 24, 0}));
        QVERIFY(RowProfile(lcImage, 4).empty());
        // Rows 1, 2, 3: the exact mean 20 + c.
        QCOMPARE(AverageProfile(lcImage), (std::vector<int>{0, 0, 22, 23, 24, 0}));
        // Two rows 2 and 1 give 1 (3 / 2 truncated), not the running mean's 2.
        lcImage.Rows = 2;
        lcImage.Pixels[1 * 6 + 2] = 2;
        lcImage.Pixels[2 * 6 + 2] = 1;
        QCOMPARE(AverageProfile(lcImage)[2], 1);
        // A ramp of 1000 rows 0 .. 999 averages to 499, where the integer running mean stalls at 0.
        tcIntCamImage lcRamp;
        lcRamp.ActiveCols = lcRamp.Cols = 1;
        lcRamp.ActiveRows = lcRamp.Rows = 1000;
        lcRamp.Pixels.resize(1000);
        for (int r = 0; r < 1000; ++r)
            lcRamp.Pixels[r] = r;
        QCOMPARE(AverageProfile(lcRamp), std::vector<int>{499});
    }
};

QTEST_GUILESS_MAIN(tcPeaksTest)
#include "peaks_test.moc"
