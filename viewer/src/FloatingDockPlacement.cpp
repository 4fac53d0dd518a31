// FloatingDockPlacement.cpp - the first place of a floating dock or a tool window.
#include "FloatingDockPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace
{
// Watches its window (a dock, placed only while it floats) for the first show; the show event comes
// before the window reaches the screen, so it never appears at its old place first.
class tcFirstShowPlacer : public QObject
{
public:
    tcFirstShowPlacer(QWidget* apPlaced, QMainWindow* apWindow)
        : QObject(apPlaced), mpPlaced(apPlaced), mpWindow(apWindow)
    {
        apPlaced->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override
    {
        if (apWatched != mpPlaced || apEvent->type() != QEvent::Show) return false;
        mpPlaced->removeEventFilter(this);
        // Only a place set through the widget (a restored layout, the operator) counts: the window
        // system may report a place for a hidden window's native window as well (an X server does,
        // before the window was ever shown), and Qt leaves a window with no place set to the window
        // manager, which opens it in the screen's corner over the menu bar.
        if (mpWindow && mpPlaced->isWindow() && !mpPlaced->testAttribute(Qt::WA_Moved)) Place();
        deleteLater();
        return false;
    }

private:
    void Place()
    {
        const QScreen* lpScreen = mpWindow->screen();
        if (!lpScreen) lpScreen = QGuiApplication::primaryScreen();
        if (!lpScreen) return;
        // A window never sized yet would open at its size hint.
        const QSize lcSize = (mpPlaced->testAttribute(Qt::WA_Resized) ? mpPlaced->size() : mpPlaced->sizeHint())
                                 .expandedTo(mpPlaced->minimumSizeHint());
        const QWidget* lpWork = mpWindow->centralWidget();
        const int lnWorkTop = lpWork ? lpWork->mapToGlobal(QPoint(0, 0)).y() : mpWindow->geometry().top();
        mpPlaced->setGeometry(
            BesideWindow(mpWindow->frameGeometry(), lcSize, lpScreen->availableGeometry(), lnWorkTop));
    }

    QWidget* mpPlaced;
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

void PlaceBesideOnFirstShow(QWidget* apPlaced, QMainWindow* apWindow)
{
    if (apPlaced && apWindow) new tcFirstShowPlacer(apPlaced, apWindow);
}
