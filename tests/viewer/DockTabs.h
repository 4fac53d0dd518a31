// DockTabs.h - the tabs of docks that share a place in a main window's dock area.
#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QTabBar>

// The shown tab bar of the docks tabbed with the dock titled acTitle; null while it has no tab.
inline QTabBar* DockTabBarOf(const QMainWindow& arWindow, const QString& acTitle)
{
    for (QTabBar* lpBar : arWindow.findChildren<QTabBar*>())
        for (int lnTab = 0; lnTab < lpBar->count(); ++lnTab)
            if (lpBar->isVisible() && lpBar->tabText(lnTab) == acTitle) return lpBar;
    return nullptr;
}

// The texts of the bar's tabs, in their order; empty without a bar.
inline QStringList DockTabTexts(const QTabBar* apBar)
{
    QStringList lcTexts;
    for (int lnTab = 0; apBar && lnTab < apBar->count(); ++lnTab)
        lcTexts.append(apBar->tabText(lnTab));
    return lcTexts;
}

// Makes the tab titled acTitle the current one, as the operator's click does; false without one.
inline bool PickDockTab(QTabBar* apBar, const QString& acTitle)
{
    const int lnTab = DockTabTexts(apBar).indexOf(acTitle);
    if (lnTab < 0) return false;
    apBar->setCurrentIndex(lnTab);
    return true;
}
