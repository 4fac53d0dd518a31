// WindowPlacement.h - where the viewer's own floating windows open: floating docks, tool windows of
// the docks and the dialogs a dock asks with. None of them may open over the main window's title,
// menu and tool bars (a window manager puts a window that has no place of its own in the screen's
// corner, which is just there), and each stays wholly on the screen's available area.
#pragma once

#include "PravixExport.h"

#include <QRect>
#include <QSize>

class QMainWindow;
class QWidget;

// The rectangle (a frame) for a window of acSize beside the main window's frame acWindowFrame: to
// its right, else to its left, level with its top; else, with no room on either side, at the top
// right corner of the main window's work area acWorkArea (its central widget: below the menu and
// tool bars, left of a right-hand dock column). Always within acAvailable, and no larger.
PRAVIX_EXPORT QRect BesideWindow(const QRect& acWindowFrame, const QRect& acWorkArea, const QSize& acSize,
                                 const QRect& acAvailable);

// True when a window with the frame acFrame lies wholly in acAvailable and covers nothing of the
// main window's head: the band of acWindowFrame above its work area acWorkArea (title, menu and
// tool bars).
PRAVIX_EXPORT bool IsClearPlace(const QRect& acFrame, const QRect& acWindowFrame, const QRect& acWorkArea,
                                const QRect& acAvailable);

// The rectangle for a dialog of acSize centred over the widget that asked (acAsker, in screen
// coordinates), moved only as far as it must to lie within acAvailable.
PRAVIX_EXPORT QRect OverWidget(const QRect& acAsker, const QSize& acSize, const QRect& acAvailable);

// The main window apWidget lives in (through its parents: a dock's form, a tool window of a dock,
// the dock itself), null when there is none.
PRAVIX_EXPORT QMainWindow* MainWindowOf(const QWidget* apWidget);

// True when the top-level window arWindow, where it stands now, is clear of arMain's head and on a
// screen's available area (what IsClearPlace says of its frame).
PRAVIX_EXPORT bool HasClearPlace(const QWidget& arWindow, const QMainWindow& arMain);

// True when acGeometry (a window's geometry without its frame) would be a clear place for arWindow.
PRAVIX_EXPORT bool IsClearGeometry(const QWidget& arWindow, const QRect& acGeometry, const QMainWindow& arMain);

// Moves and, when it must, shrinks the top-level window arWindow to BesideWindow's place for it.
// Call it before the window reaches the screen (from its show event, say) so that it never shows
// at another place first.
PRAVIX_EXPORT void PlaceBesideMainWindow(QWidget& arWindow, const QMainWindow& arMain);

// Moves the dialog arDialog over arAsker (the dock or window that asked), as OverWidget says.
PRAVIX_EXPORT void PlaceOverWidget(QWidget& arDialog, const QWidget& arAsker);

// Keeps the place of apPlaced (a dock, placed only while it floats, or a tool window) each time it
// is shown as a window of its own, for as long as it lives: a place set through the widget (by a
// restored layout, by Qt from the dock's last floating place, by the operator) that is clear stays;
// a place left over from the dock's docked position, or none at all, gives way to the last clear
// place it had while it floated, else to a place beside its main window. So every float opens
// clear of the main window's bars: the first, one made by double-clicking a docked dock's title, a
// re-float and one restored from a saved layout. A dock the operator drags out of its area stays
// under the mouse. apWindow: its main window; null to find it through apPlaced's parents when shown.
PRAVIX_EXPORT void KeepClearPlace(QWidget* apPlaced, QMainWindow* apWindow = nullptr);
