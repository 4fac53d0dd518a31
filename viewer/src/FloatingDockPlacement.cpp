// FloatingDockPlacement.cpp - the first place of a floating dock.
#include "FloatingDockPlacement.h"

#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace
{
// Watches its dock for the first show; the show event comes before the window reaches the screen,
// so the dock never appears at its old place first.
class tcFirstShowPlacer : public QObject
{
public:
    tcFirstShowPlacer(QDockWidget* apDock, QMainWindow* apWindow)
        : QObject(apDock), mpDock(apDock), mpWindow(apWindow)
    {
        apDock->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override
    {
        if (apWatched != mpDock || apEvent->type() != QEvent::Show) return false;
        mpDock->removeEventFilter(this);
        // Only a place set through the widget (a restored layout, the operator) counts: the window
        // system may report a place for the hidden dock's native window as well (an X server does,
        // before the dock was ever shown), and Qt leaves a dock with no place set to the window
        // manager, which opens it in the screen's corner over the menu bar.
        if (mpWindow && mpDock->isFloating() && !mpDock->testAttribute(Qt::WA_Moved)) Place();
        deleteLater();
        return false;
    }

private:
    void Place()
    {
        const QScreen* lpScreen = mpWindow->screen();
        if (!lpScreen) lpScreen = QGuiApplication::primaryScreen();
        if (!lpScreen) return;
        // A dock never sized yet would open at its size hint.
        const QSize lcSize = (mpDock->testAttribute(Qt::WA_Resized) ? mpDock->size() : mpDock->sizeHint())
                                 .expandedTo(mpDock->minimumSizeHint());
        const QWidget* lpWork = mpWindow->centralWidget();
        const int lnWorkTop = lpWork ? lpWork->mapToGlobal(QPoint(0, 0)).y() : mpWindow->geometry().top();
        mpDock->setGeometry(BesideWindow(mpWindow->frameGeometry(), lcSize, lpScreen->availableGeometry(), lnWorkTop));
    }

    QDockWidget* mpDock;
    QPointer<QMainWindow> mpWindow;
};
} // namespace

QRect BesideWindow(const QRect& acWindowFrame, const QSize& acSize, const QRect& acAvailable, int anWorkTop)
{
    const QSize lcSize = acSize.boundedTo(acAvailable.size());
    int lnLeft = acWindowFrame.right() + 1;
    int lnTop = acWindowFrame.top();
    if (lnLeft + lcSize.width() > acAvailable.right() + 1)
    {
        lnLeft = acWindowFrame.left() - lcSize.width();
        if (lnLeft < acAvailable.left())
        {
            lnLeft = acAvailable.right() + 1 - lcSize.width();
            lnTop = std::max(lnTop, anWorkTop);
        }
    }
    lnTop = std::clamp(lnTop, acAvailable.top(), acAvailable.bottom() + 1 - lcSize.height());
    return QRect(QPoint(lnLeft, lnTop), lcSize);
}

void PlaceBesideOnFirstShow(QDockWidget* apDock, QMainWindow* apWindow)
{
    if (apDock && apWindow) new tcFirstShowPlacer(apDock, apWindow);
}
