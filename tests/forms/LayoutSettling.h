// LayoutSettling.h - letting a window's layouts settle before a test measures it.
#pragma once

#include <QCoreApplication>
#include <QEvent>

// Rounds of posted layout requests a form takes to settle: one per level of nesting in the deepest
// form (main window, dock, form, group or page, grid) and one more.
constexpr int kSettleRounds = 6;

// Layouts and resizes arrive as posted events; a nested layout that changes posts a request to the
// one around it.
inline void SettlePostedLayouts()
{
    for (int lnRound = 0; lnRound < kSettleRounds; ++lnRound)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}
