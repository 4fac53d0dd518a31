// DockHeights.cpp - the heights of docks stacked in one column, and sharing a window's columns out.
#include "DockHeights.h"

#include <QDockWidget>
#include <QMainWindow>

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

void ShareDockColumnsOf(QMainWindow& arWindow)
{
    for (const Qt::DockWidgetArea leArea : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea})
    {
        // The docks seen in the area (not floating, not behind another's tab), when they stand in one column.
        QList<QDockWidget*> lcColumn;
        for (QDockWidget* lpDock : arWindow.findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (arWindow.dockWidgetArea(lpDock) == leArea && lpDock->isVisible() && !lpDock->isFloating() &&
                !lpDock->visibleRegion().isEmpty())
                lcColumn.append(lpDock);
        if (lcColumn.size() < 2) continue;
        QVector<int> lcHints;
        QVector<int> lcMinimums;
        int lnTotal = 0;
        bool lbOneColumn = true;
        bool lbShort = false;
        for (const QDockWidget* lpDock : lcColumn)
        {
            lbOneColumn = lbOneColumn && lpDock->x() == lcColumn.first()->x();
            lcHints.append(lpDock->sizeHint().height());
            lcMinimums.append(lpDock->minimumSizeHint().expandedTo(lpDock->minimumSize()).height());
            lnTotal += lpDock->height();
            lbShort = lbShort || lpDock->height() < lcHints.last();
        }
        // Docks that all show their whole forms keep the heights they have.
        if (!lbOneColumn || !lbShort) continue;
        const QVector<int> lcHeights = ShareDockHeights(lcHints, lcMinimums, lnTotal);
        arWindow.resizeDocks(lcColumn, QList<int>(lcHeights.begin(), lcHeights.end()), Qt::Vertical);
    }
}
