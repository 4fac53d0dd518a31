// ClearPlaceKeeper.cpp - keeps a floating dock or a tool window clear of the main window's bars
// each time it is shown as a window of its own.
#include "WindowPlacement.h"

#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace
{
// Watches its window for show events; a show event comes before the window reaches the screen, so
// it never appears at a place it does not keep.
class tcClearPlaceKeeper : public QObject
{
public:
    tcClearPlaceKeeper(QWidget* apPlaced, QMainWindow* apWindow)
        : QObject(apPlaced), mpPlaced(apPlaced), mpWindow(apWindow), mpWindowObject(apWindow)
    {
        apPlaced->installEventFilter(this);
        if (apWindow) apWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* apWatched, QEvent* apEvent) override
    {
        // Compared by address: the main window's own events reach here also while it is being
        // destroyed, when it is no longer a QMainWindow to convert to.
        if (apWatched == mpWindowObject && apWatched != mpPlaced)
        {
            if (apEvent->type() == QEvent::Show)
            {
                mnExposureTries = 0;
                QTimer::singleShot(0, this, &tcClearPlaceKeeper::AfterWindowShown);
            }
            return false;
        }
        if (apWatched != mpPlaced) return false;
        switch (apEvent->type())
        {
        case QEvent::Move:
        case QEvent::Resize:
            Remember();
            break;
        case QEvent::Show:
            if (mpPlaced->isWindow() && !BeingDragged())
            {
                Place();
                mbShownBeforeWindow = mpWindow && !mpWindow->isVisible();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMainWindow* Window()
    {
        if (!mpWindow)
        {
            mpWindow = MainWindowOf(mpPlaced);
            mpWindowObject = mpWindow.data();
            if (mpWindow) mpWindow->installEventFilter(this);
        }
        return mpWindow;
    }

    // A window shown while the main window was not (a layout restored at start-up) was placed
    // against the main window's undecorated geometry, and the window manager, which had no main
    // window to keep it above yet, lets the main window cover it. Once the main window is on
    // screen the place is checked again and the window is shown anew, above its main window.
    void AfterWindowShown()
    {
        if (!mpPlaced->isWindow() || !mpPlaced->isVisible() || BeingDragged() || !mpWindow) return;
        const QWindow* lpMain = mpWindow->windowHandle();
        if (lpMain && !lpMain->isExposed() && ++mnExposureTries < kExposureTries)
        {
            QTimer::singleShot(kExposureRetryMs, this, &tcClearPlaceKeeper::AfterWindowShown);
            return;
        }
        if (!HasClearPlace(*mpPlaced, *mpWindow)) Place();
        if (mbShownBeforeWindow)
        {
            mbShownBeforeWindow = false;
            mpPlaced->hide();
            mpPlaced->show();
        }
        mpPlaced->raise();
    }

    // A dock being dragged out of its area floats under the mouse, outside the window manager's
    // hands, until it is dropped.
    bool BeingDragged() const { return mpPlaced->windowFlags().testFlag(Qt::X11BypassWindowManagerHint); }

    void Remember()
    {
        if (!mpPlaced->isWindow())
        {
            // Where it stands docked: Qt may float it there (in the window's coordinates or the
            // screen's), which is no place anyone chose for a floating window.
            mcDocked = mpPlaced->geometry();
            mcDockedOnScreen = mpPlaced->isVisible() ? QRect(mpPlaced->mapToGlobal(QPoint(0, 0)), mpPlaced->size())
                                                     : QRect();
            return;
        }
        QMainWindow* lpWindow = Window();
        if (lpWindow && mpPlaced->isVisible() && !BeingDragged() &&
            IsClearGeometry(*mpPlaced, mpPlaced->geometry(), *lpWindow))
            mcLastFloating = mpPlaced->geometry();
    }

    void Place()
    {
        QMainWindow* lpWindow = Window();
        if (!lpWindow) return;
        // Only a place set through the widget counts: the window system may report a place for a
        // hidden window's native window as well (an X server does, before it was ever shown), and
        // Qt leaves a window with no place set to the window manager, which opens it in the
        // screen's corner over the menu bar.
        const QRect lcNow = mpPlaced->geometry();
        const bool lbChosen =
            mpPlaced->testAttribute(Qt::WA_Moved) && lcNow != mcDocked && lcNow != mcDockedOnScreen;
        if (lbChosen && HasClearPlace(*mpPlaced, *lpWindow)) return;
        if (!mcLastFloating.isNull() && IsClearGeometry(*mpPlaced, mcLastFloating, *lpWindow))
            mpPlaced->setGeometry(mcLastFloating);
        else
            PlaceBesideMainWindow(*mpPlaced, *lpWindow);
    }

    // The main window is on screen once the window system exposes it: checked every
    // kExposureRetryMs, kExposureTries times at most.
    static constexpr int kExposureRetryMs = 50;
    static constexpr int kExposureTries = 40;

    QWidget* mpPlaced;
    QPointer<QMainWindow> mpWindow;
    const QObject* mpWindowObject = nullptr; // mpWindow's address, for comparison alone
    bool mbShownBeforeWindow = false;
    int mnExposureTries = 0;
    QRect mcDocked;
    QRect mcDockedOnScreen;
    QRect mcLastFloating;
};
} // namespace

void KeepClearPlace(QWidget* apPlaced, QMainWindow* apWindow)
{
    if (apPlaced) new tcClearPlaceKeeper(apPlaced, apWindow);
}
