// CurveContrast.cpp - the contrast between a curve's line and the plot's background, taken as the
// ratio of their relative luminances (sRGB), the usual measure of whether a line can be seen.
#include "CurveContrast.h"

#include <cmath>

namespace
{
// Below this ratio a thin line is lost on the background (1 is no contrast, 21 black on white).
constexpr double kLeastContrastRatio = 1.5;
// The luminance added on both sides, for the glare of a screen (what keeps black on black at 1).
constexpr double kFlareLuminance = 0.05;
// The sRGB transfer curve: a straight piece up to kSrgbKnee, a power curve above it.
constexpr double kSrgbKnee = 0.04045;
constexpr double kSrgbSlope = 12.92;
constexpr double kSrgbOffset = 0.055;
constexpr double kSrgbGamma = 2.4;
// How much each linear primary adds to the luminance (Rec. 709 primaries).
constexpr double kRedWeight = 0.2126;
constexpr double kGreenWeight = 0.7152;
constexpr double kBlueWeight = 0.0722;

double Linear(double arComponent)
{
    return arComponent <= kSrgbKnee ? arComponent / kSrgbSlope
                                    : std::pow((arComponent + kSrgbOffset) / (1.0 + kSrgbOffset), kSrgbGamma);
}

double Luminance(const QColor& acColour)
{
    const QColor lcRgb = acColour.toRgb();
    return kRedWeight * Linear(lcRgb.redF()) + kGreenWeight * Linear(lcRgb.greenF()) +
           kBlueWeight * Linear(lcRgb.blueF());
}
} // namespace

bool PenLostOnBackground(const QColor& acPen, const QColor& acBackground)
{
    const double lrPen = Luminance(acPen) + kFlareLuminance;
    const double lrBack = Luminance(acBackground) + kFlareLuminance;
    const double lrRatio = lrPen > lrBack ? lrPen / lrBack : lrBack / lrPen;
    return lrRatio < kLeastContrastRatio;
}

int NextShowingColour(const QList<QColor>& acCycle, int anFrom, const QColor& acBackground)
{
    const int lnCount = acCycle.size();
    if (anFrom < 0 || anFrom >= lnCount) return anFrom;
    for (int i = 0; i < lnCount; ++i)
    {
        const int lnAt = (anFrom + i) % lnCount;
        if (!PenLostOnBackground(acCycle[lnAt], acBackground)) return lnAt;
    }
    return anFrom;
}
