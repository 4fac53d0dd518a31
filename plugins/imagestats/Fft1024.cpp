// Fft1024.cpp - bit reversal, then ten butterfly stages. The permutation and each stage's twiddles
// are worked out once, by the same recurrence the stages would run, so every butterfly gets the
// very same factors; the butterflies of a stage are independent of each other, and running them
// group by group lets the compiler vectorise them without changing any rounding.
#include "Fft1024.h"

#include <cmath>
#include <utility>

namespace
{
// 2 pi to 13 decimals, as the stage angle is formed.
constexpr double kTwoPi = 6.2831853071794;

unsigned Reverse(unsigned anValue)
{
    unsigned lnResult = 0;
    for (int i = 0; i < kFftBits; ++i)
        lnResult = (lnResult << 1) | ((anValue >> i) & 1u);
    return lnResult;
}

struct tsFftTables
{
    unsigned short Reversed[kFftPoints];
    // Stage m (2, 4, .. 1024) keeps its m / 2 twiddles from place m / 2 - 1 on: 1023 in all.
    float Re[kFftPoints];
    float Im[kFftPoints];

    tsFftTables()
    {
        for (unsigned i = 0; i < unsigned(kFftPoints); ++i)
            Reversed[i] = static_cast<unsigned short>(Reverse(i));
        for (int m = 2; m <= kFftPoints; m *= 2)
        {
            const double lrTheta = kTwoPi / m;
            const float wpr = static_cast<float>(std::cos(lrTheta));
            const float wpi = static_cast<float>(std::sin(lrTheta));
            float wr = 1.0f;
            float wi = 0.0f;
            const int lnHalf = m / 2;
            for (int j = 0; j < lnHalf; ++j)
            {
                Re[lnHalf - 1 + j] = wr;
                Im[lnHalf - 1 + j] = wi;
                const float lfNextR = wr * wpr - wi * wpi;
                const float lfNextI = wr * wpi + wi * wpr;
                wr = lfNextR;
                wi = lfNextI;
            }
        }
    }
};

const tsFftTables& Tables()
{
    static const tsFftTables slTables;
    return slTables;
}
} // namespace

void Fft1024(tmFftBuffer& arData)
{
    const tsFftTables& lrTables = Tables();
    for (unsigned i = 0; i < unsigned(kFftPoints); ++i)
    {
        const unsigned j = lrTables.Reversed[i];
        if (j > i) std::swap(arData[i], arData[j]);
    }
    // Real and imaginary parts as the buffer holds them, interleaved.
    float* lpData = reinterpret_cast<float*>(arData.data());
    for (int m = 2; m <= kFftPoints; m *= 2)
    {
        const int lnHalf = m / 2;
        const float* lpWr = lrTables.Re + lnHalf - 1;
        const float* lpWi = lrTables.Im + lnHalf - 1;
        for (int i0 = 0; i0 < kFftPoints; i0 += m)
        {
            float* lpA = lpData + 2 * i0;
            float* lpB = lpData + 2 * (i0 + lnHalf);
            for (int j = 0; j < lnHalf; ++j)
            {
                const float wr = lpWr[j];
                const float wi = lpWi[j];
                const float ar = lpA[2 * j];
                const float ai = lpA[2 * j + 1];
                const float br = lpB[2 * j];
                const float bi = lpB[2 * j + 1];
                const float tr = wr * br - wi * bi;
                const float ti = wr * bi + wi * br;
                lpA[2 * j] = ar + tr;
                lpA[2 * j + 1] = ai + ti;
                lpB[2 * j] = ar - tr;
                lpB[2 * j + 1] = ai - ti;
            }
        }
    }
}
