// WindowPlacement.cpp - places of floating windows beside the main window or over the widget that
// asked, clear of the main window's title, menu and tool bars.
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace
{
// Left and top of a rectangle of acSize moved as little as possible into acAvailable.
QPoint ClampedInto(QPoint acTopLeft, const QSize& acSize, const QRect& acAvailable)
{
    acTopLeft.setX(std::max(acAvailable.left(), std::min(acTopLeft.x(), acAvailable.right() + 1 - acSize.width())));
    acTopLeft.setY(std::max(acAvailable.top(), std::min(acTopLeft.y(), acAvailable.bottom() + 1 - acSize.height())));
    return acTopLeft;
}

// The decoration the window manager puts around a top-level window (zero until it has been shown).
QMargins DecorationOf(const QWidget& arWindow)
{
    const QRect lcFrame = arWindow.frameGeometry();
    const QRect lcInner = arWindow.geometry();
    return QMargins(lcInner.left() - lcFrame.left(), lcInner.top() - lcFrame.top(), lcFrame.right() - lcInner.right(),
                    lcFrame.bottom() - lcInner.bottom());
}

// A window never shown has no decoration yet; it gets about what the main window has, unless it
// draws its own (a floating dock with a title bar of its own).
QMargins ExpectedDecoration(const QWidget& arWindow, const QMainWindow& arMain)
{
    if (arWindow.windowFlags().testFlag(Qt::FramelessWindowHint)) return QMargins();
    const QMargins lcOwn = DecorationOf(arWindow);
    return lcOwn.isNull() ? DecorationOf(arMain) : lcOwn;
}

// The main window's work area (its central widget) in screen coordinates. Before the window is
// shown its layout has not placed the bars yet, so it is asked to now.
QRect WorkAreaOf(const QMainWindow& arMain)
{
    if (!arMain.isVisible() && arMain.layout()) arMain.layout()->activate();
    const QWidget* lpWork = arMain.centralWidget();
    if (!lpWork) return arMain.geometry();
    return QRect(lpWork->mapToGlobal(QPoint(0, 0)), lpWork->size());
}

QRect AvailableFor(const QWidget& arWidget)
{
    const QScreen* lpScreen = arWidget.screen();
    if (!lpScreen) lpScreen = QGuiApplication::primaryScreen();
    return lpScreen ? lpScreen->availableGeometry() : QRect();
}
} // namespace

QRect BesideWindow(const QRect& acWindowFrame, const QRect& acWorkArea, const QSize& acSize, const QRect& acAvailable)
{
    QSize lcSize = acSize.boundedTo(acAvailable.size());
    QPoint lcTopLeft(acWindowFrame.right() + 1, acWindowFrame.top());
    if (lcTopLeft.x() + lcSize.width() > acAvailable.right() + 1)
    {
        lcTopLeft.setX(acWindowFrame.left() - lcSize.width());
        if (lcTopLeft.x() < acAvailable.left())
        {
            // Over the work area it may be no taller than the room below the bars, or it would be
            // moved up over them.
            lcTopLeft = QPoint(acWorkArea.right() + 1 - lcSize.width(), acWorkArea.top());
            lcSize.setHeight(std::min(lcSize.height(), acAvailable.bottom() + 1 - acWorkArea.top()));
        }
    }
    return QRect(ClampedInto(lcTopLeft, lcSize, acAvailable), lcSize);
}

bool IsClearPlace(const QRect& acFrame, const QRect& acWindowFrame, const QRect& acWorkArea, const QRect& acAvailable)
{
    if (!acAvailable.contains(acFrame)) return false;
    const QRect lcHead(acWindowFrame.topLeft(), QPoint(acWindowFrame.right(), acWorkArea.top() - 1));
    return lcHead.isEmpty() || !acFrame.intersects(lcHead);
}

QRect OverWidget(const QRect& acAsker, const QSize& acSize, const QRect& acAvailable)
{
    const QSize lcSize = acSize.boundedTo(acAvailable.size());
    const QPoint lcTopLeft = acAsker.center() - QPoint(lcSize.width() / 2, lcSize.height() / 2);
    return QRect(ClampedInto(lcTopLeft, lcSize, acAvailable), lcSize);
}

QMainWindow* MainWindowOf(const QWidget* apWidget)
{
    for (QWidget* lpParent = apWidget ? apWidget->parentWidget() : nullptr; lpParent;
         lpParent = lpParent->parentWidget())
        if (auto* lpMain = qobject_cast<QMainWindow*>(lpParent)) return lpMain;
    return nullptr;
}

bool IsClearGeometry(const QWidget& arWindow, const QRect& acGeometry, const QMainWindow& arMain)
{
    const QRect lcFrame = acGeometry.marginsAdded(ExpectedDecoration(arWindow, arMain));
    const QScreen* lpScreen = QGuiApplication::screenAt(lcFrame.center());
    return lpScreen && IsClearPlace(lcFrame, arMain.frameGeometry(), WorkAreaOf(arMain), lpScreen->availableGeometry());
}

bool HasClearPlace(const QWidget& arWindow, const QMainWindow& arMain)
{
    return IsClearGeometry(arWindow, arWindow.geometry(), arMain);
}

void PlaceBesideMainWindow(QWidget& arWindow, const QMainWindow& arMain)
{
    const QRect lcAvailable = AvailableFor(arMain);
    if (lcAvailable.isEmpty()) return;
    const QMargins lcDecoration = ExpectedDecoration(arWindow, arMain);
    // A window never sized yet would open at its size hint.
    const QSize lcInner = (arWindow.testAttribute(Qt::WA_Resized) ? arWindow.size() : arWindow.sizeHint())
                              .expandedTo(arWindow.minimumSizeHint());
    const QSize lcFrameSize = lcInner + QSize(lcDecoration.left() + lcDecoration.right(),
                                              lcDecoration.top() + lcDecoration.bottom());
    const QRect lcFrame = BesideWindow(arMain.frameGeometry(), WorkAreaOf(arMain), lcFrameSize, lcAvailable);
    arWindow.setGeometry(lcFrame.marginsRemoved(lcDecoration));
}

void PlaceOverWidget(QWidget& arDialog, const QWidget& arAsker)
{
    const QRect lcAvailable = AvailableFor(arAsker);
    if (lcAvailable.isEmpty()) return;
    const QMargins lcDecoration = DecorationOf(*arAsker.window());
    const QSize lcInner = (arDialog.testAttribute(Qt::WA_Resized) ? arDialog.size() : arDialog.sizeHint())
                              .expandedTo(arDialog.minimumSizeHint());
    const QSize lcFrameSize = lcInner + QSize(lcDecoration.left() + lcDecoration.right(),
                                              lcDecoration.top() + lcDecoration.bottom());
    // The part of the asker in view: a dock's form may be taller than its dock and scrolled.
    const QRect lcVisible = arAsker.visibleRegion().boundingRect();
    const QRect lcLocal = lcVisible.isEmpty() ? arAsker.rect() : lcVisible;
    const QRect lcAsker(arAsker.mapToGlobal(lcLocal.topLeft()), lcLocal.size());
    arDialog.setGeometry(OverWidget(lcAsker, lcFrameSize, lcAvailable).marginsRemoved(lcDecoration));
}
