// BenchRounds.cpp - median, spread and the printed figures of a benchmark's rounds.
#include "BenchRounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr size_t kTextBytes = 256;
}

tcRatioRounds::tcRatioRounds(std::string acName, double arTarget, teTargetKind aeKind)
    : mcName(std::move(acName)), mrTarget(arTarget), meKind(aeKind)
{
}

void tcRatioRounds::Add(double arRatio)
{
    mcRatios.push_back(arRatio);
}

double tcRatioRounds::Median() const
{
    // With no rounds added, Median, Lowest and Highest all return 0.0, so Summary prints zeros
    // with "0 rounds".
    if (mcRatios.empty()) return 0.0;
    // The median is taken from a sorted copy, which leaves mcRatios in the order Add received
    // them.
    std::vector<double> lcSorted = mcRatios;
    std::sort(lcSorted.begin(), lcSorted.end());
    const size_t lnMiddle = lcSorted.size() / 2;
    // Even counts average the two middle values: {1.2, 1.5, 1.3, 1.4} sorts to 1.2 1.3 1.4 1.5,
    // giving (1.3 + 1.4) / 2 = 1.35.
    return lcSorted.size() % 2 ? lcSorted[lnMiddle] : (lcSorted[lnMiddle - 1] + lcSorted[lnMiddle]) / 2.0;
}

double tcRatioRounds::Lowest() const
{
    return mcRatios.empty() ? 0.0 : *std::min_element(mcRatios.begin(), mcRatios.end());
}

double tcRatioRounds::Highest() const
{
    return mcRatios.empty() ? 0.0 : *std::max_element(mcRatios.begin(), mcRatios.end());
}

std::string tcRatioRounds::Summary() const
{
    char lcText[kTextBytes];
    int lnUsed =
        std::snprintf(lcText, sizeof lcText, "%s: median %.2f (lowest %.2f, highest %.2f, %zu rounds)",
                      mcName.c_str(), Median(), Lowest(), Highest(), mcRatios.size());
    // The target is appended only when the first snprintf fitted; a return at or above the buffer
    // size means it was truncated.
    if (meKind != teTargetKind::None && lnUsed > 0 && size_t(lnUsed) < sizeof lcText)
    {
        // The margin is the target's distance from a ratio of 1: a target of 1.25 gives 0.25, so
        // rounds from 1.10 to 1.40 (spread 0.30) are reported as unsteady.
        const double lrMargin = std::fabs(mrTarget - 1.0);
        const double lrSpread = Highest() - Lowest();
        const bool lbMet = meKind == teTargetKind::AtMost ? Median() <= mrTarget : Median() >= mrTarget;
        lnUsed +=
            std::snprintf(lcText + lnUsed, sizeof lcText - size_t(lnUsed), ", target %s %.2f %s",
                          meKind == teTargetKind::AtMost ? "<=" : ">=", mrTarget, lbMet ? "met" : "missed");
        if (lrSpread > lrMargin && lnUsed > 0 && size_t(lnUsed) < sizeof lcText)
            std::snprintf(lcText + lnUsed, sizeof lcText - size_t(lnUsed),
                          ", unsteady: moves by %.2f, more than the target's margin %.2f", lrSpread,
                          lrMargin);
    }
    return lcText;
}

void PrintRatioLine(const std::vector<const tcRatioRounds*>& acFigures)
{
    std::string lcLine;
    for (const tcRatioRounds* lpFigure : acFigures)
    {
        if (!lcLine.empty()) lcLine += "; ";
        lcLine += lpFigure->Summary();
    }
    std::printf("%s\n", lcLine.c_str());
    std::fflush(stdout);
}
