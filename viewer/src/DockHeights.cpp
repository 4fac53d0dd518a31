// DockHeights.cpp - the heights of docks stacked in one column.
#include "DockHeights.h"

#include <algorithm>
#include <numeric>

QVector<int> ShareDockHeights(const QVector<int>& acHints, const QVector<int>& acMinimums, int anTotal)
{
    const int lnCount = acHints.size();
    QVector<int> lcHeights(lnCount);
    if (lnCount == 0 || acMinimums.size() != lnCount) return lcHeights;
    for (int i = 0; i < lnCount; ++i)
        lcHeights[i] = std::max(acHints[i], acMinimums[i]);
    const int lnTallest = int(std::max_element(acHints.begin(), acHints.end()) - acHints.begin());
    const int lnOthers = std::accumulate(lcHeights.begin(), lcHeights.end(), 0) - lcHeights[lnTallest];
    lcHeights[lnTallest] = anTotal - lnOthers;
    // Too little left for the tallest: the others give up height, down to their minimums.
    int lnShort = acMinimums[lnTallest] - lcHeights[lnTallest];
    for (int i = 0; i < lnCount && lnShort > 0; ++i)
    {
        if (i == lnTallest) continue;
        const int lnGiven = std::min(lnShort, lcHeights[i] - acMinimums[i]);
        lcHeights[i] -= lnGiven;
        lcHeights[lnTallest] += lnGiven;
        lnShort -= lnGiven;
    }
    lcHeights[lnTallest] = std::max(lcHeights[lnTallest], acMinimums[lnTallest]);
    return lcHeights;
}
