// Fft1024.cpp - bit reversal, then ten butterfly stages.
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
} // namespace

void Fft1024(tmFftBuffer& arData)
{
    for (unsigned i = 0; i < unsigned(kFftPoints); ++i)
    {
        const unsigned j = Reverse(i);
        if (j > i) std::swap(arData[i], arData[j]);
    }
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
            for (int i = j; i < kFftPoints; i += m)
            {
                const float ar = arData[i].real();
                const float ai = arData[i].imag();
                const float br = arData[i + lnHalf].real();
                const float bi = arData[i + lnHalf].imag();
                const float tr = wr * br - wi * bi;
                const float ti = wr * bi + wi * br;
                arData[i] = std::complex<float>(ar + tr, ai + ti);
                arData[i + lnHalf] = std::complex<float>(ar - tr, ai - ti);
            }
            const float lfNextR = wr * wpr - wi * wpi;
            const float lfNextI = wr * wpi + wi * wpr;
            wr = lfNextR;
            wi = lfNextI;
        }
    }
}
