// The row spectra's FFT: a constant row puts all its power in bin 0, a sine in its own bin, rows
// of 512 and 2048 columns are padded or cut, and one row of pseudo-random values gives a spectrum
// that matches a checked-in table bit for bit (fft_reference_row.h), the same in every build.
// VX_PRINT_FFT_TABLE=1 prints that table anew.
#include "Fft1024.h"
#include "StatsImages.h"
#include "StatsPlotArrays.h"
#include "fft_reference_row.h"

#include <QtTest>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
constexpr int kKernel = 5;

// The spectrum row r of an image of anCols x 11 rows (11: the box of kernel 5 fits).
std::vector<double> SpectrumRow(int anCols, const std::function<int(int, int)>& afPixel, int anRow = 0)
{
    tcStatsPlotArrays lcArrays;
    lcArrays.Generate(MakeStatsImage(FullFrame(anCols, 2 * kKernel + 1), afPixel), kKernel);
    const auto lpStart = lcArrays.RowSpectra().begin() + anRow * anCols;
    return std::vector<double>(lpStart, lpStart + anCols);
}

// Deterministic values 0 .. 4095 (a linear congruential sequence).
int PseudoRandom(int anIndex)
{
    uint32_t lnState = 12345u + uint32_t(anIndex) * 2654435761u;
    lnState = lnState * 1103515245u + 12345u;
    return int((lnState >> 16) & 0x0FFF);
}

uint32_t Bits(float arValue)
{
    uint32_t lnBits;
    std::memcpy(&lnBits, &arValue, sizeof lnBits);
    return lnBits;
}
} // namespace

class tcFftTest : public QObject
{
    Q_OBJECT

private slots:
    void ConstantRowHasOnlyBinZero_data()
    {
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("used"); // samples that enter the transform
        QTest::newRow("1024") << 1024 << 1024;
        QTest::newRow("512, padded") << 512 << 512;
        QTest::newRow("2048, cut") << 2048 << 1024;
    }
    void ConstantRowHasOnlyBinZero()
    {
        QFETCH(int, cols);
        QFETCH(int, used);
        constexpr int kValue = 3;
        const std::vector<double> lcRow = SpectrumRow(cols, [](int, int) { return kValue; });
        QCOMPARE(lcRow[0], double(float(10.0 * std::log10(std::pow(double(used) * kValue, 2)))));
        if (cols == 512)
        {
            // Zero padding spreads a 512-sample box over the odd bins; the even ones stay empty.
            QCOMPARE(lcRow[2], 0.0);
            QVERIFY(lcRow[1] > 0.0);
        }
        else
            for (int i = 1; i < cols; ++i)
                QCOMPARE(lcRow[size_t(i)], 0.0);
    }

    void SineStandsInItsBin()
    {
        constexpr int kBin = 64;
        constexpr double kAmplitude = 500.0;
        const std::vector<double> lcRow = SpectrumRow(
            1024, [](int, int c) { return int(std::lround(1000.0 + kAmplitude * std::sin(2 * M_PI * kBin * c / 1024.0))); });
        // |X[k]| = A N / 2 for a sine of amplitude A.
        const double lrExpected = 10.0 * std::log10(std::pow(kAmplitude * 1024.0 / 2.0, 2));
        QVERIFY(std::fabs(lcRow[kBin] - lrExpected) < 0.01);
        for (int i = 1; i < 1024 - kBin; ++i)
            if (i != kBin) QVERIFY2(lcRow[size_t(i)] < lrExpected - 40.0, qPrintable(QString::number(i)));
    }

    void OneRowMatchesTheTableBitForBit()
    {
        const std::vector<double> lcRow = SpectrumRow(kFftPoints, [](int, int c) { return PseudoRandom(c); });
        if (qEnvironmentVariableIsSet("VX_PRINT_FFT_TABLE"))
            for (int i = 0; i < kFftPoints; ++i)
                std::printf("    %af,\n", double(float(lcRow[size_t(i)])));
        for (int i = 0; i < kFftPoints; ++i)
            QVERIFY2(Bits(float(lcRow[size_t(i)])) == Bits(kReferenceSpectrum[i]),
                     qPrintable(QStringLiteral("bin %1: %2 not %3")
                                    .arg(i)
                                    .arg(double(lcRow[size_t(i)]), 0, 'g', 9)
                                    .arg(double(kReferenceSpectrum[i]), 0, 'g', 9)));
    }

    void TransformOfAnImpulseIsFlat()
    {
        // A unit impulse at n: every bin has magnitude 1, whatever the twiddles' rounding.
        tmFftBuffer lcData{};
        lcData[0] = 1.0f;
        Fft1024(lcData);
        for (const std::complex<float>& lrBin : lcData)
            QCOMPARE(std::norm(lrBin), 1.0f);
    }
};

QTEST_GUILESS_MAIN(tcFftTest)
#include "fft_test.moc"
