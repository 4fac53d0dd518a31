// MainGuiWindowState.cpp - the main window's second-stage set-up, the restoring and saving of its
// state in the application settings, and closing.
#include "MainGuiWindow.h"

#include "ViewerSettingsKeys.h"
#include "AppGlobal.h"
#include "CommandLine.h"
#include "DialogPrompt.h"
#include "LogWidget.h"
#include "PluginHost.h"
#include "DockHeights.h"
#include "ToolsMenu.h"
#include "WindowFit.h"
#include "ui_MainGuiWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <QToolBar>

namespace
{
constexpr char kLoadedWidgetsKey[] = "Startup/loaded";
constexpr char kStartupGeometryKey[] = "Startup/geometry";
constexpr char kStartupGroup[] = "Startup";
constexpr char kLoadedKey[] = "loaded";
constexpr char kGeometryName[] = "geometry";
constexpr char kDockStateName[] = "dockstate";
constexpr char kTabWindowsKey[] = "tab_windows";
// The version number saved with the dock and toolbar state.
constexpr int kDockStateVersion = 0;
// The highest top edge a restored window may have: below it, the window manager's own bar.
constexpr int kMinWindowTopPx = 23;
// Fitting the window to its docks waits for it to be on screen: every kFitRetryMs, kFitTries times.
constexpr int kFitRetryMs = 50;
constexpr int kFitTries = 40;
} // namespace

void tcMainGuiWindow::Init()
{
    emit splashMessage(tr("Building User Interface..."), Qt::AlignRight, Qt::black);
    // The window system's window first: floating docks and tool windows that the plugins' settings
    // or the saved layout show before this window is shown then stay above it, as they do when
    // shown later; made without it, they have nothing to stay above and the window covers them.
    winId();
    QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
    mcLoadedWidgets = lpSettings->value(kLoadedWidgetsKey, QStringList()).toStringList();
    mcKnownCameras.Load(*lpSettings);

    mpUi->mainToolBar->setWindowTitle(tr("Main Toolbar"));
    CreateActions();
    TickCurrentStyle();
    mpUi->mainToolBar->addAction(mpShowLogAction);
    mpUi->mainToolBar->addSeparator();
    CreateMenus();

    SetupPlugins(PluginRootFolder(QCoreApplication::arguments()));
    RestoreWindowState();

    QStringList lcRecent = lpSettings->value(kRecentInjectFilesKey, QStringList()).toStringList();
    lcRecent.removeAll(QString());
    while (lcRecent.size() > kMaxRecentInjectFiles)
        lcRecent.removeLast();
    mcRecentInjectFiles = lcRecent;
    UpdateInjectMenu();
}

void tcMainGuiWindow::RestoreWindowState()
{
    QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
    const QByteArray lcGeometry = lpSettings->value(kStartupGeometryKey).toByteArray();
    if (!lcGeometry.isEmpty())
    {
        if (restoreGeometry(lcGeometry))
            FitToScreen();
        else
            tcDialogPrompt::Current().Warning(this, tr("Error"), tr("Error restoring window geometry"));
    }
    else
        // A first start: once shown, the window makes room for its docks as far as the screen allows.
        QTimer::singleShot(0, this, &tcMainGuiWindow::FitDocksOnScreen);

    const QByteArray lcDockState = lpSettings->value(kDockStateKey).toByteArray();
    if (!lcDockState.isEmpty())
    {
        if (!restoreState(lcDockState, kDockStateVersion))
            tcDialogPrompt::Current().Warning(this, tr("Error"), tr("Error restoring dock widget states"));
        else if (mpPluginHost)
            mpPluginHost->AfterLayoutRestored();
    }

    // Also ticks "Tab Windows" to match.
    SetWindwsAsTabs(lpSettings->value(kTabWindowsKey, false).toBool());
    if (mpTools) mpTools->Build(*lpSettings);
}

void tcMainGuiWindow::FitToScreen()
{
    const QScreen* lpScreen = QGuiApplication::primaryScreen();
    if (!lpScreen) return;
    const QRect lcScreen = lpScreen->geometry();
    QRect lcWindow = geometry();
    if (lcWindow.right() < 0 || lcWindow.bottom() < 0)
    {
        lcWindow.setRight(lcScreen.right());
        lcWindow.setBottom(lcScreen.bottom());
    }
    if (lcWindow.width() > lcScreen.width() || lcWindow.height() > lcScreen.height())
        lcWindow.setSize(lcScreen.size());
    if (lcWindow.left() < 0 || lcWindow.top() < kMinWindowTopPx) lcWindow.moveTo(0, kMinWindowTopPx);
    if (lcWindow != geometry()) setGeometry(lcWindow);
}

void tcMainGuiWindow::FitDocksOnScreen()
{
    if (!isVisible() || isMaximized() || isFullScreen()) return;
    // Until the window is on screen its frame and place are not known yet.
    if (windowHandle() && !windowHandle()->isExposed())
    {
        if (++mnFitTries < kFitTries) QTimer::singleShot(kFitRetryMs, this, &tcMainGuiWindow::FitDocksOnScreen);
        return;
    }
    mnFitTries = 0;
    const QScreen* lpScreen = screen();
    if (!lpScreen) lpScreen = QGuiApplication::primaryScreen();
    if (!lpScreen) return;
    const QRect lcFrame = frameGeometry();
    const QSize lcDecoration = lcFrame.size() - size();
    const QRect lcGrown = GrownWithinScreen(lcFrame, sizeHint() + lcDecoration, lpScreen->availableGeometry());
    if (lcGrown != lcFrame)
    {
        resize(lcGrown.size() - lcDecoration);
        move(lcGrown.topLeft());
    }
    // The docks are shared out once the window has its new size.
    QTimer::singleShot(0, this, &tcMainGuiWindow::ShareDockColumns);
}

void tcMainGuiWindow::ShareDockColumns()
{
    ShareDockColumnsOf(*this);
}

void tcMainGuiWindow::SaveAllSettings()
{
    QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
    lpSettings->setValue(kTabWindowsKey, mpMdiArea->viewMode() == QMdiArea::TabbedView);
    const QStringList lcLoaded = SavePluginWidgets();
    lpSettings->beginGroup(kStartupGroup);
    lpSettings->setValue(kLoadedKey, lcLoaded);
    lpSettings->setValue(kGeometryName, saveGeometry());
    lpSettings->setValue(kDockStateName, saveState(kDockStateVersion));
    lpSettings->endGroup();
    mcKnownCameras.Save(*lpSettings);
    if (mpTools) mpTools->Store(*lpSettings);
}

void tcMainGuiWindow::closeEvent(QCloseEvent* apEvent)
{
    // A second close would save again after the plugin widgets have left their records, and so
    // overwrite the list of open widgets and their settings with nothing.
    if (mbClosed)
    {
        apEvent->accept();
        return;
    }
    mbClosed = true;
    SaveAllSettings();
    CloseAllPluginWidgets();
    mpLogWindow->close();
    emit GoingAway();
    apEvent->accept();
}
