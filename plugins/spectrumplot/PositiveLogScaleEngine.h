// PositiveLogScaleEngine.h - the plot window's log scale engine. A log axis has no place for 0 or
// below: where a range (typed, or the curves' own when autoscaled) starts there, the axis starts at
// the smallest positive value of the curves instead, rather than at Qwt's floor of 1e-100, which
// would press every curve flat against the top.
#pragma once

#include <qwt_scale_engine.h>

#include <functional>

class tcPositiveLogScaleEngine : public QwtLogScaleEngine
{
public:
    // afSmallestPositive answers the smallest positive value of the curves along the axis, or a
    // value not above 0 when they have none.
    tcPositiveLogScaleEngine(double arBase, std::function<double()> afSmallestPositive);

    void autoScale(int anMaxSteps, double& arX1, double& arX2, double& arStepSize) const override;
    QwtScaleDiv divideScale(double arX1, double arX2, int anMaxMajor, int anMaxMinor,
                            double arStepSize = 0.0) const override;

    // The range a log axis shows for [arX1, arX2]: a lower bound of 0 or less becomes
    // arSmallestPositive (1 when that is not positive), and an upper bound not above the lower one
    // a decade above it. The order of the two bounds is kept.
    static void PositiveRange(double& arX1, double& arX2, double arSmallestPositive, double arBase);

private:
    std::function<double()> mfSmallestPositive;
};
