// DockHeights.h - how docks stacked in one column share its height: each gets the height its form
// asks for, and the one that asks for most takes what is left (scrolling when that is less than it
// asks for), so a short dock never takes room a tall one needs.
#pragma once

#include <QVector>

class QMainWindow;

// The heights for docks asking for acHints (at least acMinimums each) in a column of anTotal pixels.
// The result adds up to anTotal whenever the minimums allow it.
QVector<int> ShareDockHeights(const QVector<int>& acHints, const QVector<int>& acMinimums, int anTotal);

// Docks seen stacked in one column of the window's left or right area, when one of them shows less
// than its whole form, get the heights above (resizing only the docks, not the window).
void ShareDockColumnsOf(QMainWindow& arWindow);
