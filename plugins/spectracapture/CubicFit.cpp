// CubicFit.cpp - the cubic fit: normal matrix A (sums of powers of x), design matrix X (powers of x,
// one column per pair) and Y; c = A^-1 X Y. All in single precision and in pair order; this file
// is built without contraction into fused multiply-adds, so each product is rounded as written.
#include "CubicFit.h"

#include "MatrixF.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr int kPowers = 2 * (kCubicFitCoefficients - 1) + 1; // x^0 .. x^6, the sums of A

int DistinctCount(const float* apX, int anCount)
{
    std::vector<float> lcX(apX, apX + anCount);
    std::sort(lcX.begin(), lcX.end());
    return static_cast<int>(std::unique(lcX.begin(), lcX.end()) - lcX.begin());
}
} // namespace

bool fitCubic(const float* apX, const float* apY, int anCount, float* apCoefficients)
{
    if (anCount < kCubicFitMinDistinctX) return false;
    for (int i = 0; i < anCount; ++i)
        if (!std::isfinite(apX[i]) || !std::isfinite(apY[i])) return false;
    if (DistinctCount(apX, anCount) < kCubicFitMinDistinctX) return false;

    tcMatrixF lcA(kCubicFitCoefficients, kCubicFitCoefficients);
    tcMatrixF lcX(kCubicFitCoefficients, anCount);
    tcMatrixF lcY(anCount, 1);
    float lfSums[kPowers] = {static_cast<float>(anCount)};
    for (int i = 0; i < anCount; ++i)
    {
        const float x = apX[i];
        const float x2 = x * x;
        const float x3 = x * x2;
        const float x4 = x2 * x2;
        const float x5 = x2 * x3;
        const float x6 = x3 * x3;
        lfSums[1] += x;
        lfSums[2] += x2;
        lfSums[3] += x3;
        lfSums[4] += x4;
        lfSums[5] += x5;
        lfSums[6] += x6;
        lcX(0, i) = 1.0f;
        lcX(1, i) = x;
        lcX(2, i) = x2;
        lcX(3, i) = x3;
        lcY(i, 0) = apY[i];
    }
    for (int j = 0; j < kCubicFitCoefficients; ++j)
        for (int k = 0; k < kCubicFitCoefficients; ++k) lcA(j, k) = lfSums[j + k];

    float lfDeterminant = 0.0f;
    if (!lcA.Determinant(lfDeterminant) || lfDeterminant == 0.0f) return false;
    tcMatrixF lcInverse;
    tcMatrixF lcInverseX;
    tcMatrixF lcC;
    if (!lcA.Inverse(lcInverse) || !lcInverse.Multiply(lcX, lcInverseX) || !lcInverseX.Multiply(lcY, lcC))
        return false;
    for (int j = 0; j < kCubicFitCoefficients; ++j) apCoefficients[j] = lcC(j, 0);
    return true;
}
