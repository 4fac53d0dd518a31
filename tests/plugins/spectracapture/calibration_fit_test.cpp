// The reference calibration's arithmetic: the peak interpolation, the single-precision matrix kit
// and cubic fit (against an independent extended-precision fit), and the lamp line search with its
// acceptance on synthesised neon and xenon spectra, including spectra that leave the search at the
// ends of the sensor.
#include "CubicFit.h"
#include "MatrixF.h"
#include "WavelengthCalibration.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
using tmPixelTable = tcWavelengthCalibration::tmPixelTable;
using teCheck = tcWavelengthCalibration::teCalibrationCheck;
constexpr int kFitPixels = tcWavelengthCalibration::kPixelCount;

const std::vector<float> kNeonLines = {534.1f,    540.05615f, 556.2767f, 565.6659f, 571.92255f, 574.8299f,
                                  576.4419f, 580.44495f, 585.2488f, 588.1895f, 594.4834f,  597.5534f,
                                  602.9997f, 607.4338f,  609.616f,  614.306f,  616.359f,   621.728f};
const std::vector<float> kXenon = {823.164f, 828.012f, 834.682f, 840.919f, 881.941f,
                                   895.225f, 904.545f, 916.265f, 979.97f,  992.319f};
constexpr int kNeonLinesAnchor = 8;
constexpr int kXenonAnchor = 0;
// Synthesised lines: Gaussian of this width (pixels); the anchor line the strongest, the others
// under a quarter of it, so the anchor is the first line above the search threshold.
constexpr double kLineSigmaPx = 1.5;
constexpr double kAnchorHeight = 20000.0;
constexpr double kLineHeight = 4000.0;

// A spectrum with a line at each position (positions off the sensor add nothing).
tmPixelTable Lines(const std::vector<double>& acPositions, int anAnchor, double adOffset = 0.0)
{
    tmPixelTable lcSpectrum{};
    for (int i = 0; i < kFitPixels; ++i)
    {
        double ldValue = adOffset;
        for (size_t k = 0; k < acPositions.size(); ++k)
        {
            const double ldD = (i - acPositions[k]) / kLineSigmaPx;
            ldValue += (int(k) == anAnchor ? kAnchorHeight : kLineHeight) * std::exp(-0.5 * ldD * ldD);
        }
        lcSpectrum[i] = static_cast<float>(std::round(ldValue));
    }
    return lcSpectrum;
}

// The lines at a linear dispersion from a start wavelength.
std::vector<double> LinearPositions(const std::vector<float>& acLines, double adStartNm, double adNmPerPixel)
{
    std::vector<double> lcPositions;
    for (float lfLine : acLines) lcPositions.push_back((lfLine - adStartNm) / adNmPerPixel);
    return lcPositions;
}

double Shift(double adLaserNm, double adLineNm)
{
    return 1e7 / adLaserNm - 1e7 / adLineNm;
}

// The least-squares cubic in long double, on x scaled to about 1 (so the normal equations stay
// well conditioned), by Gaussian elimination with row pivoting; coefficients in unscaled x.
std::vector<long double> ReferenceFit(const std::vector<float>& acX, const std::vector<float>& acY)
{
    constexpr long double kScale = 1000.0L;
    long double A[4][5] = {};
    for (size_t i = 0; i < acX.size(); ++i)
    {
        const long double u = acX[i] / kScale;
        const long double lcPow[4] = {1.0L, u, u * u, u * u * u};
        for (int j = 0; j < 4; ++j)
        {
            for (int k = 0; k < 4; ++k) A[j][k] += lcPow[j] * lcPow[k];
            A[j][4] += lcPow[j] * acY[i];
        }
    }
    for (int c = 0; c < 4; ++c)
    {
        int p = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
        for (int k = 0; k < 5; ++k) std::swap(A[c][k], A[p][k]);
        for (int r = 0; r < 4; ++r)
            if (r != c)
            {
                const long double f = A[r][c] / A[c][c];
                for (int k = c; k < 5; ++k) A[r][k] -= f * A[c][k];
            }
    }
    std::vector<long double> lcC(4);
    long double lnPow = 1.0L;
    for (int j = 0; j < 4; ++j, lnPow *= kScale) lcC[j] = A[j][4] / A[j][j] / lnPow;
    return lcC;
}

double Cubic(const float* apC, double x)
{
    return apC[0] + apC[1] * x + apC[2] * x * x + apC[3] * x * x * x;
}
} // namespace

class tcCalibrationFitTest : public QObject
{
    Q_OBJECT

private slots:
    void parabolicPeak_data()
    {
        QTest::addColumn<float>("y1");
        QTest::addColumn<float>("y2");
        QTest::addColumn<float>("y3");
        QTest::addColumn<float>("expected");
        QTest::newRow("first two equal") << 1.0f << 1.0f << 0.0f << 4.5f;
        QTest::newRow("ends equal") << 1.0f << 2.0f << 1.0f << 5.0f;
        QTest::newRow("last two equal") << 0.0f << 1.0f << 1.0f << 5.5f;
        // -(x - 5.3)^2 at 4, 5, 6: near, not at, the vertex.
        QTest::newRow("vertex 5.3") << -1.69f << -0.09f << -0.49f << 5.3125f;
        // g = 4.5 equals half of y3 - y1, so h = 0.
        QTest::newRow("h = 0") << 0.0f << 4.0f << 9.0f << 5.0f;
    }
    void parabolicPeak()
    {
        QFETCH(float, y1);
        QFETCH(float, y2);
        QFETCH(float, y3);
        QFETCH(float, expected);
        QVERIFY(std::fabs(tcWavelengthCalibration::parabolicPeak(4, 5, 6, y1, y2, y3) - expected) < 1e-4f);
    }

    void matrixProductAndInverse()
    {
        tcMatrixF lcA(3, 3);
        const float lcValues[3][3] = {{0, 2, 1}, {1, 1, 0}, {3, 0, 4}}; // a zero on the diagonal needs pivoting
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) lcA(r, c) = lcValues[r][c];
        float lfDet = 0.0f;
        QVERIFY(lcA.Determinant(lfDet));
        QCOMPARE(lfDet, -11.0f);
        tcMatrixF lcInverse;
        QVERIFY(lcA.Inverse(lcInverse));
        tcMatrixF lcProduct;
        QVERIFY(lcA.Multiply(lcInverse, lcProduct));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) QVERIFY(std::fabs(lcProduct(r, c) - (r == c ? 1.0f : 0.0f)) < 1e-6f);

        // Sizes that do not fit, and a singular matrix, are refused and leave the result alone.
        tcMatrixF lcWide(2, 3);
        QVERIFY(!lcA.Multiply(lcWide, lcProduct));
        QVERIFY(!lcWide.Inverse(lcProduct));
        tcMatrixF lcSingular(2, 2);
        lcSingular(0, 0) = 1;
        lcSingular(0, 1) = 2;
        lcSingular(1, 0) = 2;
        lcSingular(1, 1) = 4;
        QVERIFY(lcSingular.Determinant(lfDet));
        QCOMPARE(lfDet, 0.0f);
        QVERIFY(!lcSingular.Inverse(lcProduct));
        QCOMPARE(lcProduct.Rows(), 3);

        lcSingular.Resize(3, 1);
        QCOMPARE(lcSingular(0, 0), 1.0f);
        QCOMPARE(lcSingular(1, 0), 2.0f);
        QCOMPARE(lcSingular(2, 0), 0.0f);
    }

    void fitExactCubic()
    {
        const float x[] = {0, 1, 2, 3};
        float y[4];
        for (int i = 0; i < 4; ++i) y[i] = 1 + x[i] + x[i] * x[i] + x[i] * x[i] * x[i];
        float c[4] = {};
        QVERIFY(fitCubic(x, y, 4, c));
        for (float lfC : c) QVERIFY2(std::fabs(lfC - 1.0f) < 0.0002f, qPrintable(QString::number(lfC)));
    }

    // Lines spread over the sensor, on a cubic with a little noise: the single-precision normal
    // equations against the extended-precision fit. The normal matrix holds sums up to n x 1024^6;
    // relative to the shifts (a few thousand cm^-1) single precision keeps the fitted curve within
    // a few parts in 10^5 of the span, so 0.5 cm^-1 over the pixels is its bound.
    void fitAtPixelScale()
    {
        const float lcTrue[4] = {-70.9f, 2.56f, -3.5e-4f, 2e-8f};
        std::vector<float> x;
        std::vector<float> y;
        for (int k = 0; k < 12; ++k)
        {
            const float lfX = 40.0f + 83.7f * k;
            x.push_back(lfX);
            y.push_back(static_cast<float>(Cubic(lcTrue, lfX) + ((k % 3) - 1) * 0.3));
        }
        float c[4] = {};
        QVERIFY(fitCubic(x.data(), y.data(), int(x.size()), c));
        const std::vector<long double> lcRef = ReferenceFit(x, y);
        constexpr double kToleranceCm = 0.5;
        for (int p = 0; p < kFitPixels; p += 31)
        {
            const long double ldRef = lcRef[0] + lcRef[1] * p + lcRef[2] * p * p + lcRef[3] * p * p * p;
            QVERIFY2(std::fabs(Cubic(c, p) - double(ldRef)) < kToleranceCm,
                     qPrintable(QStringLiteral("pixel %1: %2 against %3").arg(p).arg(Cubic(c, p)).arg(double(ldRef))));
        }
    }

    void fitRefused_data()
    {
        QTest::addColumn<QVector<float>>("x");
        QTest::newRow("no pairs") << QVector<float>{};
        QTest::newRow("one pair") << QVector<float>{5};
        QTest::newRow("three pairs") << QVector<float>{100, 200, 300};
        QTest::newRow("three distinct x of four") << QVector<float>{100, 200, 300, 300};
        QTest::newRow("not finite") << QVector<float>{100, 200, 300, std::numeric_limits<float>::quiet_NaN()};
    }
    void fitRefused()
    {
        QFETCH(QVector<float>, x);
        QVector<float> y(x.size(), 7.0f);
        float c[4] = {11, 12, 13, 14};
        QVERIFY(!fitCubic(x.data(), y.data(), x.size(), c));
        QCOMPARE(c[0], 11.0f);
        QCOMPARE(c[3], 14.0f);
    }

    // Four x values that differ in the last bits of single precision: the fit either refuses
    // them or gives finite numbers; it never writes garbage that a caller would then accept.
    void fitNearCoincident()
    {
        const float x[] = {500.0f, std::nextafter(500.0f, 600.0f), std::nextafter(std::nextafter(500.0f, 600.0f), 600.0f),
                           std::nextafter(500.0f, 0.0f)};
        const float y[] = {1, 2, 3, 4};
        float c[4] = {0, 0, 0, 0};
        const bool lbFitted = fitCubic(x, y, 4, c);
        if (lbFitted)
        {
            // Whatever comes out cannot pass as a calibration.
            QVERIFY(!(c[1] >= 2.0f && c[1] <= 3.5f && c[2] >= -0.002f && c[2] <= 0.002f && c[0] >= -2000.0f && c[0] <= 400.0f));
        }
        else
        {
            QCOMPARE(c[0], 0.0f);
        }
    }

    void lineTableSelection()
    {
        tcWavelengthCalibration lcModel;
        QVERIFY(!lcModel.LineTable());
        tmPixelTable lcSpectrum{};
        QVERIFY(!lcModel.calibrate(lcSpectrum)); // no table: nothing happens
        lcModel.setLaserWavelength(599.9f);
        QCOMPARE(lcModel.LineTable()[0], 534.1f);
        QCOMPARE(lcModel.AnchorLine(), kNeonLinesAnchor);
        lcModel.setLaserWavelength(600.0f);
        QCOMPARE(lcModel.LineTable()[0], 823.164f);
        QCOMPARE(lcModel.AnchorLine(), kXenonAnchor);
    }

    void calibrate_data()
    {
        QTest::addColumn<float>("laser");
        QTest::addColumn<bool>("neon");
        QTest::addColumn<double>("startNm");
        QTest::addColumn<double>("nmPerPixel");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("check"); // the check the outcome names
        const int lnPassed = int(teCheck::Passed);
        const int lnBounds = int(teCheck::FitOutOfBounds);
        QTest::newRow("neon 0.072 nm/px from 530") << 532.0f << true << 530.0 << 0.072 << true << lnPassed;
        QTest::newRow("neon 0.1 nm/px: c1 above 3.5") << 532.0f << true << 530.0 << 0.1 << false << lnBounds;
        QTest::newRow("xenon from 800") << 785.0f << false << 800.0 << 0.1399 << true << lnPassed;
        QTest::newRow("xenon from 800 for the dock's 780 nm") << 780.0f << false << 800.0 << 0.1399 << true << lnPassed;
        QTest::newRow("xenon from 820: c0 above 400") << 785.0f << false << 820.0 << 0.1399 << false << lnBounds;
        // The anchor line at pixel 790: three lines follow it on the sensor, the fourth lies past
        // the end, so three lines (the anchor never enters the fit) are one short of a cubic.
        QTest::newRow("xenon anchor near the end: too few lines")
            << 785.0f << false << 823.164 - 790 * 0.1399 << 0.1399 << false << int(teCheck::TooFewLines);
        QTest::newRow("no lamp lines on the sensor") << 785.0f << false << 2000.0 << 0.1399 << false
                                                     << int(teCheck::NoAnchorLine);
    }
    void calibrate()
    {
        QFETCH(float, laser);
        QFETCH(bool, neon);
        QFETCH(double, startNm);
        QFETCH(double, nmPerPixel);
        QFETCH(bool, accepted);
        QFETCH(int, check);
        tcWavelengthCalibration lcModel;
        lcModel.setLaserWavelength(laser);
        const std::vector<float>& lrLines = neon ? kNeonLines : kXenon;
        tmPixelTable lcSpectrum = Lines(LinearPositions(lrLines, startNm, nmPerPixel), neon ? kNeonLinesAnchor : kXenonAnchor);
        const tmPixelTable lcBefore = lcModel.PixelWavelengths();
        QCOMPARE(lcModel.calibrate(lcSpectrum), accepted);
        QCOMPARE(lcModel.Calibrated(), accepted);
        QCOMPARE(int(lcModel.LastOutcome().Check), check);
        QCOMPARE(lcModel.LastOutcome().TableLines, int((neon ? kNeonLines : kXenon).size()));
        if (!accepted)
        {
            QVERIFY(lcModel.PixelWavelengths() == lcBefore);
            return;
        }
        // The shift of the fit at pixel 0 and its slope there, against the dispersion's own.
        const double ldC0 = lcModel.PixelRamanShifts()[0];
        const double ldC1 = lcModel.PixelRamanShifts()[1] - ldC0;
        QVERIFY2(std::fabs(ldC0 - Shift(laser, startNm)) < 2.0, qPrintable(QString::number(ldC0)));
        if (neon) QVERIFY2(std::fabs(ldC1 - 2.56) < 0.02, qPrintable(QString::number(ldC1)));
        for (int i = 0; i < kFitPixels; ++i)
        {
            const double ldExpected = 1e7 / (1e7 / laser - lcModel.PixelRamanShifts()[i]);
            QVERIFY(std::fabs(lcModel.PixelWavelengths()[i] - ldExpected) < 1e-5 * ldExpected);
        }
        // The wavelength of a line's pixel is the line's.
        QVERIFY(std::fabs(lcModel.PixelWavelengths()[int(std::lround((lrLines[3] - startNm) / nmPerPixel))] - lrLines[3]) <
                nmPerPixel);
    }

    // Lines placed by a known cubic of pixel -> shift are found and the cubic recovered.
    void knownCubicRecovered()
    {
        constexpr float kLaserNm = 532.0f;
        const float lcTrue[4] = {-70.0f, 2.55f, -3.5e-4f, 1e-8f};
        std::vector<double> lcPositions;
        for (float lfLine : kNeonLines)
        {
            const double ldShift = Shift(kLaserNm, lfLine);
            double p = 500.0;
            for (int lnStep = 0; lnStep < 50; ++lnStep)
                p -= (Cubic(lcTrue, p) - ldShift) / (lcTrue[1] + 2 * lcTrue[2] * p + 3 * lcTrue[3] * p * p);
            lcPositions.push_back(p);
        }
        tcWavelengthCalibration lcModel;
        lcModel.setLaserWavelength(kLaserNm);
        tmPixelTable lcSpectrum = Lines(lcPositions, kNeonLinesAnchor);
        QVERIFY(lcModel.calibrate(lcSpectrum));
        // Each line is located to a fraction of a pixel (the interpolation is near, not at, the
        // vertex of a Gaussian line); over the whole sensor, extrapolation included, the curve stays
        // within 0.6 pixel's worth of shift.
        const double kToleranceCm = 0.6 * lcTrue[1];
        for (int p = 0; p < kFitPixels; p += 16)
            QVERIFY2(std::fabs(lcModel.PixelRamanShifts()[p] - Cubic(lcTrue, p)) < kToleranceCm,
                     qPrintable(QStringLiteral("pixel %1: %2").arg(p).arg(lcModel.PixelRamanShifts()[p])));
    }

    // A refusal after a success keeps the successful tables and clears the flag.
    void refusalKeepsTables()
    {
        tcWavelengthCalibration lcModel;
        lcModel.setLaserWavelength(532.0f);
        tmPixelTable lcGood = Lines(LinearPositions(kNeonLines, 530.0, 0.072), kNeonLinesAnchor);
        QVERIFY(lcModel.calibrate(lcGood));
        const tmPixelTable lcWavelengths = lcModel.PixelWavelengths();
        const tmPixelTable lcShifts = lcModel.PixelRamanShifts();
        tmPixelTable lcBad = Lines(LinearPositions(kNeonLines, 530.0, 0.1), kNeonLinesAnchor);
        QVERIFY(!lcModel.calibrate(lcBad));
        QVERIFY(!lcModel.Calibrated());
        QVERIFY(lcModel.PixelWavelengths() == lcWavelengths);
        QVERIFY(lcModel.PixelRamanShifts() == lcShifts);
    }

    // Spectra that would take the search outside the sensor: refused or calibrated, never a read
    // outside the spectrum (the sanitizer build checks that) and never a changed table on refusal.
    void edgeSpectra_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("zero spectrum") << 0;
        QTest::newRow("lines at pixels 0 to 9") << 1;
        QTest::newRow("lines at pixels 1018 to 1023") << 2;
        QTest::newRow("negative samples") << 3;
        QTest::newRow("huge and infinite samples") << 4;
    }
    void edgeSpectra()
    {
        QFETCH(int, kind);
        tcWavelengthCalibration lcModel;
        lcModel.setLaserWavelength(532.0f);
        tmPixelTable lcSpectrum{};
        if (kind == 1)
            for (int i = 0; i < 10; ++i) lcSpectrum[i] = (i == 0 ? 30000.0f : 1000.0f * i);
        if (kind == 2)
            for (int i = 1018; i < kFitPixels; ++i) lcSpectrum[i] = 1000.0f * (i - 1010);
        if (kind == 3) lcSpectrum = Lines(LinearPositions(kNeonLines, 530.0, 0.072), kNeonLinesAnchor, -5000.5);
        if (kind == 4)
        {
            lcSpectrum.fill(-std::numeric_limits<float>::infinity());
            lcSpectrum[700] = 3e38f;
            lcSpectrum[701] = std::numeric_limits<float>::infinity();
        }
        const tmPixelTable lcBefore = lcModel.PixelWavelengths();
        const bool lbCalibrated = lcModel.calibrate(lcSpectrum);
        if (kind == 3)
        {
            // The baseline is taken off: the same lines as without the offset.
            QVERIFY(lbCalibrated);
            QVERIFY(*std::min_element(lcSpectrum.begin(), lcSpectrum.end()) >= -1.0f);
        }
        else
        {
            QVERIFY(!lbCalibrated);
            QVERIFY(lcModel.PixelWavelengths() == lcBefore);
        }
    }
};

QTEST_GUILESS_MAIN(tcCalibrationFitTest)
#include "calibration_fit_test.moc"
