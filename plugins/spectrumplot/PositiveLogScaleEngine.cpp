// PositiveLogScaleEngine.cpp - a log scale engine that never starts at 0 or below.
#include "PositiveLogScaleEngine.h"

#include <qwt_scale_div.h>

#include <utility>

namespace
{
// Where no curve has a positive value: the axis starts at 1.
constexpr double kNoPositiveStart = 1.0;
} // namespace

// The function is stored and called only when a range reaches 0 or below, so it always answers for
// the curves as they are at that moment.
tcPositiveLogScaleEngine::tcPositiveLogScaleEngine(double arBase, std::function<double()> afSmallestPositive)
    : QwtLogScaleEngine(arBase), mfSmallestPositive(std::move(afSmallestPositive))
{
}

// lrLow and lrHigh refer to the smaller and the larger bound, so a reversed range keeps its order.
// For example, [0, 500] with a smallest value of 2 becomes [2, 500], and [-5, -1] with no positive
// value at base 10 becomes [1, 10].
void tcPositiveLogScaleEngine::PositiveRange(double& arX1, double& arX2, double arSmallestPositive,
                                             double arBase)
{
    const bool lbReversed = arX1 > arX2;
    double& lrLow = lbReversed ? arX2 : arX1;
    double& lrHigh = lbReversed ? arX1 : arX2;
    // The negated test also catches NaN bounds.
    if (!(lrLow > 0.0)) lrLow = arSmallestPositive > 0.0 ? arSmallestPositive : kNoPositiveStart;
    if (!(lrHigh > lrLow)) lrHigh = lrLow * arBase;
}

void tcPositiveLogScaleEngine::autoScale(int anMaxSteps, double& arX1, double& arX2, double& arStepSize) const
{
    // Only a range with a bound at 0 or below calls the function; a positive range goes to Qwt
    // unchanged.
    if (!(arX1 > 0.0) || !(arX2 > 0.0)) PositiveRange(arX1, arX2, mfSmallestPositive(), base());
    QwtLogScaleEngine::autoScale(anMaxSteps, arX1, arX2, arStepSize);
}

QwtScaleDiv tcPositiveLogScaleEngine::divideScale(double arX1, double arX2, int anMaxMajor, int anMaxMinor,
                                                  double arStepSize) const
{
    if (!(arX1 > 0.0) || !(arX2 > 0.0)) PositiveRange(arX1, arX2, mfSmallestPositive(), base());
    return QwtLogScaleEngine::divideScale(arX1, arX2, anMaxMajor, anMaxMinor, arStepSize);
}
