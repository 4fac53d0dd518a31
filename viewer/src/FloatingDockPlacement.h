// FloatingDockPlacement.h - where a floating dock or a tool window of the main window opens:
// beside the main window, not at the screen's corner over the window's menu bar. A dock that a
// restored dock layout or the operator has placed keeps its place.
#pragma once

#include <QRect>
#include <QSize>

class QMainWindow;
class QWidget;

// The rectangle of a window of acSize beside acWindowFrame: to its right, else to its left, level
// with the window's top; else, with no room on either side, at the right edge of acAvailable over
// the window's work area, no higher than anWorkTop, so the window's menus and tool bar stay in
// view. Always within acAvailable, and no larger.
QRect BesideWindow(const QRect& acWindowFrame, const QSize& acSize, const QRect& acAvailable, int anWorkTop);

// Moves apPlaced (a floating dock or a tool window) beside the window when it is first shown, unless
// a place has been set for it through the widget by then (by a restored dock state, for example).
// A dock docked at that show stays where its dock area is.
void PlaceBesideOnFirstShow(QWidget* apPlaced, QMainWindow* apWindow);
