// The noise engine's fast paths against the plain per-pixel computation (NoiseOracle.h), bit for
// bit, on integer and on double pixels, with the plain x86-64 and the AVX2 builds of its row loops:
// whole-number sums at and past 2^24, 16-bit values at 0 and 65535, 32-bit values of both signs,
// negative values, every moving-average span, one-row frames, batches of rows side by side and not,
// regions reaching past either end of the pixel vector, and pixel vectors longer than the frame.
#include "NoiseOracle.h"
#include "NoiseStatistics.h"
#include "StatsImages.h"

#include <QtTest>

#include <cstring>
#include <functional>

namespace
{
// Bit equality: 0.0 and -0.0 differ, NaN equals NaN.
bool Same(double arA, double arB)
{
    return std::memcmp(&arA, &arB, sizeof(double)) == 0;
}

// A fixed pseudo-random value of [anLow, anHigh] for each place.
std::function<int(int, int)> Scatter(int64_t anLow, int64_t anHigh, uint64_t anSeed)
{
    return [=](int r, int c)
    {
        uint64_t x = anSeed + uint64_t(r) * 0x9E3779B97F4A7C15ull + uint64_t(c) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        x ^= x >> 31;
        return int(anLow + int64_t(x % uint64_t(anHigh - anLow + 1)));
    };
}

struct tsPathCase
{
    tsStatsWindow Window;
    std::function<int(int, int)> Pixel;
    int XMargin = 0;
    int YMargin = 0;
    int Cutoff = 20;
    int NoiseWindow = 3;
    std::function<void(tcIntCamImage&)> Alter{}; // header or vector changes after the build
};
} // namespace
Q_DECLARE_METATYPE(tsPathCase)

class tcEnginePathsTest : public QObject
{
    Q_OBJECT

private slots:
    void MatchesThePlainComputation_data()
    {
        QTest::addColumn<tsPathCase>("c");
        const auto lfAdd = [](const char* acName, tsPathCase acCase) { QTest::newRow(acName) << acCase; };
        constexpr int kTop16 = 65535;
        constexpr int64_t kLowest32 = std::numeric_limits<int>::min();
        constexpr int64_t kHighest32 = std::numeric_limits<int>::max();

        lfAdd("noise near 1000 with spikes", {FullFrame(70, 20), [](int r, int c)
                                              { return (r * 7 + c) % 23 == 0 ? 1400 : Scatter(1000, 1063, 1)(r, c); }});
        // Row sums pass 2^24 (single-precision chains round), neighbours' sums stay whole.
        lfAdd("full 16-bit range", {FullFrame(300, 5), Scatter(0, kTop16, 2)});
        lfAdd("only 0 and 65535", {FullFrame(40, 4), [](int r, int c) { return Scatter(0, 1, 3)(r, c) * kTop16; }, 0,
                                   0, 20, 2});
        lfAdd("32-bit values of both signs", {FullFrame(50, 6), Scatter(kLowest32, kHighest32, 4)});
        lfAdd("32-bit extremes", {FullFrame(24, 3), [](int r, int c)
                                  { return (r + c) % 3 == 0 ? int(kLowest32) : (r + c) % 3 == 1 ? int(kHighest32) : 0; }});
        lfAdd("negative values, window 4", {FullFrame(60, 5), Scatter(-40, 40, 5), 0, 0, 20, 4});
        lfAdd("window 6, cutoff 5", {FullFrame(80, 3), Scatter(0, 200, 6), 0, 0, 5, 6});
        lfAdd("negative cutoff", {FullFrame(40, 3), Scatter(0, 100, 7), 0, 0, -10, 3});
        lfAdd("window 0", {FullFrame(30, 3), Scatter(0, 100, 8), 0, 0, 20, 0});
        lfAdd("window 1", {FullFrame(30, 3), Scatter(0, 100, 9), 0, 0, 20, 1});
        lfAdd("window 2", {FullFrame(30, 3), Scatter(0, 100, 10), 0, 0, 20, 2});
        lfAdd("negative window", {FullFrame(30, 3), Scatter(0, 100, 11), 0, 0, 20, -2});
        // Neighbours' sums of window 3 within 2^24, and past it where single-precision sums round.
        lfAdd("neighbours within 2^24", {FullFrame(40, 3), Scatter((1 << 21) - 1000, (1 << 21) - 1, 12)});
        lfAdd("neighbours past 2^24", {FullFrame(40, 3), Scatter(12000000, 12000040, 13)});
        // Clipping decided in single precision up to values and cutoffs of 2^22 and window 33 (the
        // values close to the cutoff above their neighbours), in double past them.
        lfAdd("values just below 2^22, window 2", {FullFrame(40, 3), Scatter((1 << 22) - 40, (1 << 22) - 1, 25), 0,
                                                   0, 20, 2});
        lfAdd("cutoff past 2^22", {FullFrame(40, 3), Scatter(0, 100, 26), 0, 0, -5000000, 3});
        lfAdd("window 33", {FullFrame(200, 2), Scatter(0, 100, 27), 0, 0, 20, 33});
        lfAdd("window 34", {FullFrame(200, 2), Scatter(0, 100, 28), 0, 0, 20, 34});
        // Row sums of 16 values below 2^20 stay within 2^24; those of 40 round at many steps.
        lfAdd("row sum at 2^24", {FullFrame(16, 4), Scatter((1 << 20) - 9, (1 << 20) - 1, 14)});
        lfAdd("row sum past 2^24", {FullFrame(40, 4), Scatter((1 << 20) - 9, (1 << 20) - 1, 15)});
        // Rows of a batch go side by side only when all are clipped in single precision; a batch of
        // large values between two that are not, and last batches of one and two rows.
        lfAdd("batch of large values between small ones", {FullFrame(40, 20), [](int r, int c)
                                                           {
                                                               return r >= 8 && r < 16
                                                                          ? Scatter((1 << 22) + 10, (1 << 22) + 90, 31)(r, c)
                                                                          : Scatter(0, 100, 32)(r, c);
                                                           }});
        lfAdd("last batch of one row", {FullFrame(30, 9), Scatter(0, 4095, 33)});
        lfAdd("last batch of two rows, window 4", {FullFrame(30, 10), Scatter(0, 4095, 34), 0, 0, 20, 4});
        lfAdd("one row", {FullFrame(50, 1), Scatter(0, 4095, 16)});
        lfAdd("one row of nine", {FullFrame(9, 1), Scatter(0, 4095, 17), 0, 0, 20, 2});
        // More rows than the batch of row means, and a last batch that is not full.
        lfAdd("eleven rows", {FullFrame(20, 11), Scatter(0, 4095, 18)});
        lfAdd("no residuals over two batches", {FullFrame(7, 10), Scatter(0, 4095, 29)});
        lfAdd("rows past the end over three batches", {FullFrame(30, 12), Scatter(10, 90, 30), 0, 0, 20, 3,
                                                       [](tcIntCamImage& arImage) { arImage.Rows = 20; }});
        lfAdd("window at an offset with margins",
              {tsStatsWindow{60, 20, 3, 4, 14, 50}, Scatter(200, 300, 19), 2, 1, 20, 3,
               [](tcIntCamImage& arImage) { std::fill(arImage.Pixels.begin(), arImage.Pixels.begin() + 30, 500); }});
        lfAdd("region past the end of the pixels", {FullFrame(30, 4), Scatter(10, 90, 20), 0, 0, 20, 3,
                                                    [](tcIntCamImage& arImage) { arImage.Rows = arImage.ActiveRows = 7; }});
        lfAdd("region before the first pixel", {FullFrame(30, 4), Scatter(10, 90, 21), -4, 0, 20, 2});
        lfAdd("region past the last column", {FullFrame(30, 4), Scatter(10, 90, 22), 0, 0, 20, 2,
                                              [](tcIntCamImage& arImage) { arImage.StartCol = 5; }});
        // The double form converts the frame's pixels only; the rest of the vector reads as 0.
        lfAdd("pixels past the frame", {FullFrame(30, 3), Scatter(10, 90, 23), 0, 0, 20, 3,
                                        [](tcIntCamImage& arImage)
                                        {
                                            arImage.Pixels.append(QVector<int>(60, 4000));
                                            arImage.Rows = 5;
                                        }});
    }

    void MatchesThePlainComputation()
    {
        QFETCH(tsPathCase, c);
        tcIntCamImage lcInts = MakeStatsIntImage(c.Window, c.Pixel);
        if (c.Alter) c.Alter(lcInts);
        const tcDoubleCamImage lcDoubles(lcInts);
        const tsNoiseOracle lcWant = NoiseOracle(lcDoubles, c.XMargin, c.YMargin, c.Cutoff, c.NoiseWindow);

        // The plain x86-64 row loops always; the AVX2 ones (the default where the processor has it)
        // as well, or a skip saying they were not checked.
        for (const teRowLoops leLoops : {teRowLoops::Plain, teRowLoops::Best})
        {
            CheckEngines(lcInts, lcDoubles, c, lcWant, leLoops);
            if (QTest::currentTestFailed())
            {
                qWarning("with the %s row loops", leLoops == teRowLoops::Plain ? "plain x86-64" : "default");
                return;
            }
        }
        if (!tcNoiseStatistics::HasAvx2Loops()) QSKIP("no AVX2 on this processor: only the plain row loops checked");
    }

    void IntegerImageWithoutFramePixelsHasNone()
    {
        // A header of no area over a filled vector: the double form would hold no pixels either.
        tcIntCamImage lcImage = MakeStatsIntImage(FullFrame(10, 2), Scatter(0, 9, 24));
        lcImage.ActiveRows = 0;
        tcNoiseStatistics lcEngine(lcImage);
        QVERIFY(!lcEngine.HasPixels());
        QCOMPARE(lcEngine.Compute(20, 3), int64_t(0));
        QVERIFY(tcNoiseStatistics(MakeStatsIntImage(FullFrame(10, 2), Scatter(0, 9, 24))).HasPixels());
    }

private:
    static void CheckEngines(const tcIntCamImage& acInts, const tcDoubleCamImage& acDoubles, const tsPathCase& c,
                             const tsNoiseOracle& acWant, teRowLoops aeLoops)
    {
        tcNoiseStatistics lcFromInts(acInts);
        tcNoiseStatistics lcFromDoubles(acDoubles);
        for (tcNoiseStatistics* lpEngine : {&lcFromInts, &lcFromDoubles})
        {
            lpEngine->Loops = aeLoops;
            lpEngine->XMargin = c.XMargin;
            lpEngine->YMargin = c.YMargin;
            QCOMPARE(lpEngine->Compute(c.Cutoff, c.NoiseWindow), acWant.Pixels);
            QVERIFY2(Same(lpEngine->GetMean(), acWant.Mean),
                     qPrintable(QString("mean %1, want %2").arg(lpEngine->GetMean(), 0, 'g', 17).arg(acWant.Mean, 0, 'g', 17)));
            QVERIFY2(Same(lpEngine->GetSigma(), acWant.Noise),
                     qPrintable(QString("noise %1, want %2").arg(lpEngine->GetSigma(), 0, 'g', 17).arg(acWant.Noise, 0, 'g', 17)));
            for (size_t i = 0; i < acWant.Counts.size(); ++i)
                QVERIFY2(Same(lpEngine->Counts[i], acWant.Counts[i]),
                         qPrintable(QString("count %1: %2, want %3").arg(i).arg(lpEngine->Counts[i]).arg(acWant.Counts[i])));
        }
    }
};

QTEST_GUILESS_MAIN(tcEnginePathsTest)
#include "engine_paths_test.moc"
