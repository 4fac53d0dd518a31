// PluginHostPlacement.cpp - where plugin widgets go: MDI sub-windows and docks, shown or waiting
// hidden in their dock area; the "&Plugins" entries and toolbar buttons that bring them into view.
#include "PluginHost.h"

#include "DockScrollArea.h"
#include "PluginActions.h"
#include "PluginManager.h"
#include "PluginPlacementKeys.h"
#include "PluginRecord.h"
#include "PravixWidget.h"
#include "RodEvePluginIface.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QDebug>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QToolBar>

namespace
{
constexpr char kDockAreaKey[] = "dockarea";
constexpr int kDefaultDockArea = Qt::RightDockWidgetArea;
// Set on a hidden dock that found no shown dock of its area to join as a tab when it was made:
// it joins one when it is first shown.
constexpr char kWaitsForPeerProperty[] = "vxWaitsForTabPeer";

// A stored dock area that names no single area, or one the dock may not use, gives the right area.
Qt::DockWidgetArea DockArea(int anStored, const QDockWidget* apDock)
{
    switch (anStored)
    {
    case Qt::LeftDockWidgetArea:
    case Qt::RightDockWidgetArea:
    case Qt::TopDockWidgetArea:
    case Qt::BottomDockWidgetArea:
        if (apDock->isAreaAllowed(static_cast<Qt::DockWidgetArea>(anStored)))
            return static_cast<Qt::DockWidgetArea>(anStored);
        break;
    default:
        break;
    }
    return Qt::RightDockWidgetArea;
}
} // namespace

void tcPluginHost::createPluginWidgetInstance()
{
    auto* lpAction = qobject_cast<QAction*>(sender());
    if (!lpAction) return;
    bool lbIsKey = false;
    const int lnKey = lpAction->data().toInt(&lbIsKey);
    if (!lbIsKey) return;
    if (lpAction->isCheckable())
    {
        // A single-instance plugin's entry brings its widget into view, as the dock's toolbar
        // button does; it makes one only when there is none. The tick says the widget is shown.
        lpAction->setChecked(true);
        if (ShowExistingWidget(lnKey)) return;
    }
    showPlugin(lnKey, -1, true, true);
}

bool tcPluginHost::ShowExistingWidget(int anKey)
{
    const tsPluginRecord* lpRecord = mParts.Manager->GetPlugin(anKey);
    if (!lpRecord || lpRecord->Widgets.isEmpty()) return false;
    QWidget* lpWidget = lpRecord->Widgets.first();
    if (QDockWidget* lpDock = DockOf(lpWidget))
    {
        if (lpDock->isHidden()) JoinDockArea(lpDock);
        lpDock->show();
        lpDock->raise();
        if (lpDock->isFloating()) lpDock->activateWindow();
        return true;
    }
    for (QMdiSubWindow* lpSubWindow : mParts.MdiArea->subWindowList())
        if (lpSubWindow->widget() == lpWidget)
        {
            lpSubWindow->show();
            mParts.MdiArea->setActiveSubWindow(lpSubWindow);
            return true;
        }
    return false;
}

void tcPluginHost::showPlugin(int anKey, int /*anInstance*/, bool abShow, bool abLoad)
{
    tsPluginRecord* lpRecord = mParts.Manager->GetPlugin(anKey);
    if (!lpRecord || !lpRecord->Interface)
    {
        qWarning().noquote()
            << QStringLiteral("tcMainGuiWindow::showPlugin Plugin %1 not loaded...").arg(anKey);
        return;
    }
    QWidget* lpWidget = mParts.Manager->CreateWidget(mParts.Window, anKey, lpRecord->Widgets.size());
    if (!lpWidget) return;
    auto* lpPravix = qobject_cast<PravixWidget*>(lpWidget);

    QSettings& lrSettings = *mParts.Settings;
    lrSettings.beginGroup(lpWidget->objectName());
    if (abLoad && lpPravix) lpPravix->LoadSettings(lrSettings);
    if (lpRecord->Interface->IsMdiWidget())
    {
        QMdiSubWindow* lpSubWindow = mParts.MdiArea->addSubWindow(lpWidget);
        if (lpPravix) lpPravix->SetSubWindow(lpSubWindow);
        lpSubWindow->restoreGeometry(lrSettings.value(kSubWindowGeometryKey).toByteArray());
        lpSubWindow->move(lrSettings.value(kPositionKey, QPoint(0, 0)).toPoint());
        lpSubWindow->setVisible(abShow);
    }
    else
        PlaceInDock(lpWidget, anKey, abShow);
    lrSettings.endGroup();
    BindMenuTick(anKey);

    if (lpPravix) EmitNewPluginLoaded(lpPravix);
}

void tcPluginHost::PlaceInDock(QWidget* apWidget, int anKey, bool abShow)
{
    QMainWindow* lpWindow = mParts.Window;
    auto* lpDock = new QDockWidget(nullptr, Qt::WindowFlags());
    const QScreen* lpScreen = QGuiApplication::primaryScreen();
    if (lpScreen)
    {
        const QRect lcArea = lpScreen->availableGeometry();
        if (lcArea.width() > lcArea.height())
            lpDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    }
    // A form taller than the room the dock gets scrolls, so the window never grows past the screen.
    lpDock->setWidget(new tcDockScrollArea(apWidget));
    lpDock->setObjectName(QStringLiteral("%1Dock").arg(apWidget->objectName()));
    lpDock->setWindowTitle(apWidget->windowTitle());
    // Whenever it floats, it opens clear of the window's bars and on the screen.
    KeepClearPlace(lpDock, lpWindow);
    // Qt 5 restores a dock's saved place (from the window's last restoreState, or the place a
    // dock of that name left with an earlier plugin group) only for a dock not yet in the layout,
    // so the saved place is tried first and the stored area serves without one. A dock coming
    // back takes a place too, even closed, or the place it left would wait for the next dock of
    // its name. That place may be a namesake's (the calibration docks share one name), so a dock
    // coming back is shown or hidden as it left, not as the place says.
    const bool lbReturning = mcShownWhenLeft.remove(anKey) > 0;
    const bool lbRestored = (abShow || lbReturning) && lpWindow->restoreDockWidget(lpDock);
    if (lbRestored)
    {
        if (lbReturning && lpDock->isHidden() == abShow) lpDock->setVisible(abShow);
    }
    else
    {
        const Qt::DockWidgetArea leArea =
            DockArea(mParts.Settings->value(kDockAreaKey, kDefaultDockArea).toInt(), lpDock);
        lpWindow->addDockWidget(leArea, lpDock);
        if (abShow)
        {
            lpDock->show();
            // A dock without a saved place joins the area's first dock as a tab, as docks made at
            // start-up without a saved layout do (Qt applies ForceTabbedDocks only to docks the user
            // drops); stacked below the connection dock, a capture dock would not fit the screen.
            TabWithAreaPeer(lpDock, leArea);
        }
        else
        {
            // Not shown yet: it waits hidden among the docks of its area, so the menu or the
            // toolbar brings it into the dock area as a tab, not floating over the dock column.
            lpDock->hide();
            if (!TabWithAreaPeer(lpDock, leArea)) lpDock->setProperty(kWaitsForPeerProperty, true);
        }
    }

    QAction* lpToggle = lpDock->toggleViewAction();
    tsPluginRecord* lpRecord = mParts.Manager->GetPlugin(anKey);
    lpToggle->setIcon(lpRecord->Interface->Icon(apWidget->objectName()));
    lpToggle->setData(anKey);
    // The toolbar button shows the dock through this action: toggled comes before the dock is
    // shown, so a waiting dock joins its area's tabs first; triggered comes after, and makes its
    // tab the current one. The action dies with the dock, and the host outlives neither.
    connect(lpToggle, &QAction::toggled, this,
            [this, lpDock](bool abOn)
            {
                if (abOn && lpDock->isHidden()) JoinDockArea(lpDock);
            });
    connect(lpToggle, &QAction::triggered, this,
            [lpDock](bool abOn)
            {
                if (abOn) lpDock->raise();
            });
    mParts.ToolBar->addAction(lpToggle);
}

void tcPluginHost::JoinDockArea(QDockWidget* apDock)
{
    if (!apDock->property(kWaitsForPeerProperty).toBool()) return;
    apDock->setProperty(kWaitsForPeerProperty, QVariant());
    if (!apDock->isFloating()) TabWithAreaPeer(apDock, mParts.Window->dockWidgetArea(apDock));
}

void tcPluginHost::AfterLayoutRestored()
{
    // The saved layout has placed the docks it knows; a dock it hid is not shown, whatever its
    // plugin's entry said when the dock was made.
    for (QDockWidget* lpDock : mParts.Window->findChildren<QDockWidget*>())
        lpDock->setProperty(kWaitsForPeerProperty, QVariant());
    for (int lnKey : mParts.Manager->GetKeys())
        BindMenuTick(lnKey);
}

bool tcPluginHost::TabWithAreaPeer(QDockWidget* apDock, Qt::DockWidgetArea aeArea)
{
    QMainWindow* lpWindow = mParts.Window;
    for (QDockWidget* lpOther : lpWindow->findChildren<QDockWidget*>())
        if (lpOther != apDock && !lpOther->isFloating() && !lpOther->isHidden() &&
            lpWindow->dockWidgetArea(lpOther) == aeArea)
        {
            lpWindow->tabifyDockWidget(lpOther, apDock);
            // A hidden dock has no tab yet; it is raised when it is shown.
            if (!apDock->isHidden()) apDock->raise();
            return true;
        }
    return false;
}

QDockWidget* tcPluginHost::DockOf(const QWidget* apWidget) const
{
    for (QDockWidget* lpDock : mParts.Window->findChildren<QDockWidget*>())
        if (lpDock->widget() && tcDockScrollArea::FormOf(lpDock->widget()) == apWidget) return lpDock;
    return nullptr;
}

