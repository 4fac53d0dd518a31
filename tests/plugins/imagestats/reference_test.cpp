// An independent check: a seeded fixture (noise, spikes, a window away from the frame's corner) is
// written to a file, reference.py recomputes its figures with numpy in double precision, and the
// engine, the plot arrays, the FFT and the histogram must agree within tolerances derived from
// their single-precision steps. Debian's own interpreter runs the script (a python3 earlier on PATH
// may not see Debian's numpy).
#include "ImageHistogram.h"
#include "NoiseStatistics.h"
#include "StatsImages.h"
#include "StatsPlotArrays.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>
#include <random>

namespace
{
const char* const kInterpreter = "/usr/bin/python3";
constexpr int kScriptTimeoutMs = 60000;
// Unit round-off of single precision.
const double kFloatEps = std::ldexp(1.0, -24);

const tsStatsWindow kWindow{80, 60, 5, 7, 48, 64};
constexpr int kXMargin = 3;
constexpr int kYMargin = 2;
constexpr int kCutoff = 20;
constexpr int kNoiseWindow = 3;
constexpr int kSmoothKernel = 5;
constexpr int kHistogramBins = 256;
constexpr int kBitDepth = 16;
constexpr int kBaseLevel = 1000;
constexpr double kNoiseSigma = 10.0;
constexpr int kSpikes = 12;
constexpr int kSpikeHeight = 400;
constexpr int kSeeds = 20; // seeds tried for a fixture with no pixel near a sigma limit

tcIntCamImage Fixture(unsigned anSeed)
{
    std::mt19937 lcRandom(anSeed);
    std::normal_distribution<double> lcNoise(0.0, kNoiseSigma);
    std::vector<int> lcValues(size_t(kWindow.ActiveCols) * kWindow.ActiveRows);
    for (int& lrValue : lcValues)
        lrValue = kBaseLevel + int(std::lround(lcNoise(lcRandom)));
    std::uniform_int_distribution<int> lcRow(kWindow.StartRow, kWindow.StartRow + kWindow.Rows - 1);
    std::uniform_int_distribution<int> lcCol(kWindow.StartCol, kWindow.StartCol + kWindow.Cols - 1);
    for (int i = 0; i < kSpikes; ++i)
        lcValues[size_t(lcRow(lcRandom) * kWindow.ActiveCols + lcCol(lcRandom))] += kSpikeHeight;
    return MakeStatsIntImage(kWindow, [&](int r, int c) { return lcValues[size_t(r * kWindow.ActiveCols + c)]; }, 0);
}

QJsonObject Reference(const tcIntCamImage& acImage, const QString& acPath)
{
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Text)) return {};
    QTextStream lcOut(&lcFile);
    lcOut << acImage.ActiveCols << ' ' << acImage.ActiveRows << ' ' << acImage.StartRow << ' ' << acImage.StartCol
          << ' ' << acImage.Rows << ' ' << acImage.Cols << ' ' << kXMargin << ' ' << kYMargin << ' ' << kCutoff << ' '
          << kNoiseWindow << ' ' << kSmoothKernel << ' ' << kHistogramBins << ' ' << (1 << kBitDepth) << '\n';
    for (int i = 0; i < acImage.Pixels.size(); ++i)
        lcOut << acImage.Pixels[i] << ((i + 1) % acImage.ActiveCols ? ' ' : '\n');
    lcOut.flush();
    lcFile.close();
    QProcess lcScript;
    lcScript.start(QString::fromLatin1(kInterpreter), {QStringLiteral(VX_REFERENCE_SCRIPT), acPath});
    if (!lcScript.waitForFinished(kScriptTimeoutMs) || lcScript.exitCode() != 0)
    {
        qWarning("reference.py: %s", lcScript.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(lcScript.readAllStandardOutput()).object();
}

double At(const QJsonObject& arObject, const char* acKey, int anIndex)
{
    return arObject.value(QLatin1String(acKey)).toArray().at(anIndex).toDouble();
}
} // namespace

class tcReferenceTest : public QObject
{
    Q_OBJECT

private slots:
    void AgreesWithNumpy()
    {
        QTemporaryDir lcDir;
        QVERIFY(lcDir.isValid());
        // The engine rounds to single precision, so a pixel that lies within the tolerance of a
        // limit m +- k s could fall either side: take the first seed whose fixture has none.
        tcIntCamImage lcImage;
        QJsonObject lcRef;
        tcNoiseStatistics* lpEngine = nullptr;
        std::unique_ptr<tcNoiseStatistics> lpOwned;
        double lrNoiseTolerance = 0.0;
        for (unsigned lnSeed = 1; lnSeed <= kSeeds && !lpEngine; ++lnSeed)
        {
            lcImage = Fixture(lnSeed);
            lcRef = Reference(lcImage, lcDir.filePath(QStringLiteral("fixture.txt")));
            QVERIFY2(!lcRef.isEmpty(), "reference.py gave no result (is python3-numpy installed?)");
            lpOwned = std::make_unique<tcNoiseStatistics>(tcDoubleCamImage(lcImage));
            lpOwned->XMargin = kXMargin;
            lpOwned->YMargin = kYMargin;
            QCOMPARE(lpOwned->Compute(kCutoff, kNoiseWindow), int64_t(lcRef.value("pixels").toInt()));
            // Each residual passes a sum of 2w + 1 and a square, and S a sum of n terms, each adding
            // at most one rounding of eps relative: n + 4w + 4 roundings of S, halved by the root.
            const double lrResiduals = lcRef.value("residuals").toDouble();
            lrNoiseTolerance = (lrResiduals + 4 * kNoiseWindow + 4) * kFloatEps * lcRef.value("noise").toDouble();
            // Limits are k s with k <= 4; row means off by C roundings of the row sum.
            const double lrLimitTolerance = 4 * lrNoiseTolerance + kWindow.Cols * kFloatEps * 2 * kBaseLevel;
            if (lcRef.value("limit_gap").toDouble() > lrLimitTolerance) lpEngine = lpOwned.get();
        }
        QVERIFY2(lpEngine, "no seed gave a fixture without pixels near a limit");

        const int lnC = kWindow.Cols - 2 * kXMargin;
        const double lrMean = lcRef.value("mean").toDouble();
        QVERIFY(std::fabs(lpEngine->GetMean() - lrMean) <= 2 * lnC * kFloatEps * lrMean);
        QVERIFY2(std::fabs(lpEngine->GetSigma() - lcRef.value("noise").toDouble()) <= lrNoiseTolerance,
                 qPrintable(QStringLiteral("%1 vs %2").arg(lpEngine->GetSigma()).arg(lcRef.value("noise").toDouble())));
        // The spikes are clipped: the noise stays near the fixture's own.
        QVERIFY(lpEngine->GetSigma() < 2 * kNoiseSigma);
        for (int i = 0; i < tcNoiseStatistics::kCountLevels; ++i)
            QCOMPARE(lpEngine->Counts[size_t(i)], At(lcRef, "counts", i));

        tcStatsPlotArrays lcArrays;
        lcArrays.Generate(tcDoubleCamImage(lcImage), kSmoothKernel);
        // Whole counts: box sums exact in double on both sides, deviations to a few roundings.
        for (size_t i = 0; i < lcArrays.BoxMean().size(); ++i)
            QCOMPARE(lcArrays.BoxMean()[i], At(lcRef, "box_mean", int(i)));
        for (size_t i = 0; i < lcArrays.RowDeviations().size(); ++i)
            QVERIFY(std::fabs(lcArrays.RowDeviations()[i] - At(lcRef, "row_deviations", int(i))) <= 1e-9);
        for (size_t i = 0; i < lcArrays.ColumnDeviations().size(); ++i)
            QVERIFY(std::fabs(lcArrays.ColumnDeviations()[i] - At(lcRef, "column_deviations", int(i))) <= 1e-9);

        // A float FFT of N points errs in each bin's amplitude by at most about eps log2(N) sqrt(N)
        // times the row's norm (|X| = sqrt(N) ||x||); 10 of those allow for the twiddle recurrence.
        for (int r = 0; r < kWindow.Rows; ++r)
        {
            const double lrBound = 10 * kFloatEps * 10 * std::sqrt(1024.0) * std::sqrt(At(lcRef, "row_energy", r));
            for (int i = 0; i < kWindow.Cols; ++i)
            {
                const double lrDb = lcArrays.RowSpectra()[size_t(r * kWindow.Cols + i)];
                const double lrAmplitude = lrDb == 0.0 ? 0.0 : std::sqrt(std::pow(10.0, lrDb / 10.0));
                const double lrExpected = std::sqrt(At(lcRef, "fft_power", r * kWindow.Cols + i));
                QVERIFY2(std::fabs(lrAmplitude - lrExpected) <= lrBound,
                         qPrintable(QStringLiteral("row %1 bin %2: %3 vs %4").arg(r).arg(i).arg(lrAmplitude).arg(lrExpected)));
            }
        }

        tmPlotArray lcX;
        tmPlotArray lcY;
        const int lnPoints = MakeHistogram(tcDoubleCamImage(lcImage), kHistogramBins, HistogramFullScale(VX_IMAGE_TYPE_AREA, kBitDepth),
                                           lcX, lcY);
        QCOMPARE(lnPoints, lcRef.value("histogram_y").toArray().size());
        for (int i = 0; i < lnPoints; ++i)
        {
            QCOMPARE(lcY[i], At(lcRef, "histogram_y", i));
            QCOMPARE(lcX[i], At(lcRef, "histogram_x", i));
        }
    }
};

QTEST_GUILESS_MAIN(tcReferenceTest)
#include "reference_test.moc"
