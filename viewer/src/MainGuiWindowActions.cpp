// MainGuiWindowActions.cpp - the main window's own actions and its menu bar: File, Edit, Plugins,
// View (with the widget styles), the MDI window list with the tiling entries, Tools and Help. The
// plugin host fills the Plugins and New menus, the file operations the Save submenu and the
// injection entries, the Tools menu its programs.
#include "MainGuiWindow.h"

#include "CheckedConnect.h"
#include "ToolsMenu.h"
#include "ViewerResources.h"
#include "WindowListMenu.h"
#include "ui_MainGuiWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QStyleFactory>
#include <QToolBar>

#include <memory>

namespace
{
constexpr char kLogIconPath[] = ":/actions/log.png";
// The Show Log action's data: no plugin key, so the plugin host never takes it for a plugin's.
constexpr int kShowLogActionData = -1;
} // namespace

// Builds the window's own actions. It must run before CreateMenus, which adds these actions to the
// menus by pointer. Init also calls TickCurrentStyle after it, which needs the style actions made
// here.
void tcMainGuiWindow::CreateActions()
{
    mpExitAction = new QAction(tr("E&xit"), this);
    mpExitAction->setShortcut(QKeySequence(tr("Ctrl+Q")));
    mpExitAction->setStatusTip(tr("Exit the application"));
    // This window closes first, so it saves the layout while its floating docks are still open:
    // the application's closeAllWindows alone may close them first, and they would then be stored
    // as closed. It then closes every other window, as closeAllWindows does.
    connect(mpExitAction, &QAction::triggered, this,
            [this]()
            {
                // close() returns false when the close event is refused, and then the other
                // windows are left open as well.
                if (close()) QApplication::closeAllWindows();
            });

    mpShowPluginsAction = new QAction(tr("&Show Plugins"), this);
    mpShowPluginsAction->setStatusTip(tr("Show the plugin information dialog"));
    ConnectChecked(mpShowPluginsAction, SIGNAL(triggered()), this, SLOT(ShowPlugins()));

    // The running application's name goes into the entry's title, so the About entry is never
    // hard-coded to one name.
    mpAboutAction = new QAction(tr("&About %1").arg(QApplication::applicationName()), this);
    mpAboutAction->setStatusTip(tr("Show the application's About box"));
    ConnectChecked(mpAboutAction, SIGNAL(triggered()), this, SLOT(about()));

    // The same action is also put on the main toolbar by Init, so the icon shows there as well as
    // in the View menu.
    mpShowLogAction = new QAction(QIcon(QString::fromLatin1(kLogIconPath)), tr("Show Log"), this);
    mpShowLogAction->setStatusTip(tr("Show the application Log"));
    mpShowLogAction->setData(kShowLogActionData);
    connect(mpShowLogAction, &QAction::triggered, this, &tcMainGuiWindow::ShowLog);

    // One tip is shared by every way into injection: the plain entry, Browse and each recent-file
    // slot.
    const QString lcInjectTip = tr("Load an image file as if it came from the camera.");
    mpInjectImageAction =
        new QAction(QIcon(QString::fromLatin1(kOpenIconPath)), tr("&Inject Image File..."), this);
    mpInjectImageAction->setStatusTip(lcInjectTip);
    mpBrowseAction = new QAction(QIcon(QString::fromLatin1(kOpenIconPath)), tr("&Browse..."), this);
    mpBrowseAction->setStatusTip(lcInjectTip);
    // The reference lets the loop store each new action straight into its slot of
    // mcRecentInjectActions. UpdateInjectMenu later gives the slots their text and path.
    for (QAction*& lrAction : mcRecentInjectActions)
    {
        lrAction = new QAction(this);
        lrAction->setStatusTip(lcInjectTip);
    }
    // Injection works without a camera only.
    const bool lbNoCamera = mnCameraHandle == -1;
    // The enabled state comes from the camera handle as it is when the actions are made.
    for (QAction* lpAction : InjectActions())
        lpAction->setEnabled(lbNoCamera);

    CreateStyleActions();

    mpPlaybackAction = new QAction(tr("Playback/Record"), this);
    mpPlaybackAction->setStatusTip(tr("Show Playback/Record controls"));
    ConnectChecked(mpPlaybackAction, SIGNAL(triggered()), this, SLOT(ShowPbControl()));

    // This comes last because CreateFileActions connects the inject, Browse and recent-file
    // actions made above; before they exist it would have nothing to connect.
    CreateFileActions();
}

// Makes one checkable action for each style key the style factory knows, and stores the key as the
// action's data for changeStyle. The exclusive group lets only one style be ticked at a time.
// mcStyleActions keeps the actions in order for the Style menu and for TickCurrentStyle.
void tcMainGuiWindow::CreateStyleActions()
{
    mpStyleGroup = new QActionGroup(this);
    mpStyleGroup->setExclusive(true);
    for (const QString& lrName : QStyleFactory::keys())
    {
        auto* lpAction = new QAction(tr("%1 Style").arg(lrName), this);
        lpAction->setCheckable(true);
        lpAction->setData(lrName);
        mpStyleGroup->addAction(lpAction);
        ConnectChecked(lpAction, SIGNAL(triggered(bool)), this, SLOT(changeStyle(bool)));
        mcStyleActions.append(lpAction);
    }
}

// A style key and the running style object cannot be compared directly. So this makes a temporary
// style for each key and compares its class name with the running style's class name. The first
// match is ticked and the search stops; if no key matches, nothing is ticked.
void tcMainGuiWindow::TickCurrentStyle()
{
    const char* lcCurrent = QApplication::style()->metaObject()->className();
    for (QAction* lpAction : mcStyleActions)
    {
        // The factory returns null for a key it cannot make, and that case is skipped. The
        // unique_ptr deletes each temporary style when the loop moves on.
        const std::unique_ptr<QStyle> lpStyle(QStyleFactory::create(lpAction->data().toString()));
        if (lpStyle && qstrcmp(lpStyle->metaObject()->className(), lcCurrent) == 0)
        {
            lpAction->setChecked(true);
            return;
        }
    }
}

// Fills the menu bar from left to right in the order the menus are added. It relies on
// CreateActions having made the Open, Print, Copy, Exit and inject actions first.
void tcMainGuiWindow::CreateMenus()
{
    mpFileMenu = menuBar()->addMenu(tr("&File"));
    // Each time the File menu opens, the Open, Save and Print entries are re-evaluated for the MDI
    // window that is active at that moment.
    ConnectChecked(mpFileMenu, SIGNAL(aboutToShow()), this, SLOT(OnFileMenuAboutToShow()));
    mpNewMenu = mpFileMenu->addMenu(tr("&New"));
    mpSaveMenu = mpFileMenu->addMenu(tr("&Save"));
    mpFileMenu->addAction(mpOpenFileAction);
    // Both the submenu and the plain inject entry are added. UpdateInjectMenu shows only one of
    // them, depending on whether any recent files exist.
    mpInjectMenu = mpFileMenu->addMenu(tr("&Inject Image File"));
    mpInjectMenu->addAction(mpBrowseAction);
    mpInjectMenu->addSeparator();
    for (QAction* lpAction : mcRecentInjectActions)
        mpInjectMenu->addAction(lpAction);
    mpFileMenu->addAction(mpInjectImageAction);
    mpFileMenu->addSeparator();
    mpFileMenu->addAction(mpPrintAction);
    mpFileMenu->addSeparator();
    mpFileMenu->addAction(mpExitAction);

    mpEditMenu = menuBar()->addMenu(tr("&Edit"));
    mpEditMenu->addAction(mpCopyAction);
    mpEditMenu->addSeparator();
    mpSettingsAction = mpEditMenu->addAction(QStringLiteral("Settings..."));
    ConnectChecked(mpSettingsAction, SIGNAL(triggered()), this, SLOT(ShowSettings()));

    mpPluginsMenu = menuBar()->addMenu(tr("&Plugins"));

    mpViewMenu = menuBar()->addMenu(tr("&View"));
    mpViewMenu->addAction(mpUi->mainToolBar->toggleViewAction());
    mpTabWindowsAction = mpViewMenu->addAction(tr("Tab Windows"));
    mpTabWindowsAction->setCheckable(true);
    // The tick shows the view mode the window restores and tiling sets.
    mpTabWindowsAction->setChecked(mpMdiArea->viewMode() == QMdiArea::TabbedView);
    // toggled also fires when the tick is set from code. SetWindwsAsTabs and the tiling code block
    // this action's signals while they change the tick, so the slot is not re-entered.
    ConnectChecked(mpTabWindowsAction, SIGNAL(toggled(bool)), this, SLOT(SetWindwsAsTabs(bool)));
    mpCloseDocksAction = mpViewMenu->addAction(tr("Close All Docks"));
    ConnectChecked(mpCloseDocksAction, SIGNAL(triggered()), this, SLOT(CloseAllDocks()));
    mpViewMenu->addSeparator();
    mpViewMenu->addAction(mpShowLogAction);
    mpCamerasAction = mpViewMenu->addAction(tr("Cameras"));
    ConnectChecked(mpCamerasAction, SIGNAL(triggered()), this, SLOT(ShowKnownCameras()));
    mpViewMenu->addAction(mpPlaybackAction);
    mpStyleMenu = mpViewMenu->addMenu(tr("Style"));
    mpStyleMenu->addActions(mcStyleActions);

    mpWindowListMenu = new QtWindowListMenu(menuBar());
    mpWindowListMenu->attachToMdiArea(mpMdiArea);
    menuBar()->addMenu(mpWindowListMenu);
    mpTileHorizontalAction = mpWindowListMenu->addAction(tr("Tile Horizontally"));
    ConnectChecked(mpTileHorizontalAction, SIGNAL(triggered()), this, SLOT(tileHorizontally()));
    mpTileVerticalAction = mpWindowListMenu->addAction(tr("Tile Vertically"));
    ConnectChecked(mpTileVerticalAction, SIGNAL(triggered()), this, SLOT(tileVertically()));
    mpWindowListMenu->addSeparator();

    menuBar()->addSeparator();
    mpToolsMenu = menuBar()->addMenu(tr("&Tools"));
    mpTools = new tcToolsMenu(mpToolsMenu, this); // filled when the window state is restored

    mpHelpMenu = menuBar()->addMenu(tr("&Help"));
    mpHelpMenu->addAction(mpAboutAction);
    mpAboutQtAction = mpHelpMenu->addAction(tr("&About QT"));
    mpAboutQtAction->setStatusTip(tr("Show the Qt library's About box."));
    ConnectChecked(mpAboutQtAction, SIGNAL(triggered()), qApp, SLOT(aboutQt()));
    mpHelpMenu->addSeparator();
    mpHelpMenu->addAction(mpShowPluginsAction);

    // At this point the recent list has not been read yet. Init reads it from the settings
    // afterwards and calls UpdateInjectMenu again.
    UpdateInjectMenu();
}

// With no recent files, only the plain inject entry shows. Otherwise the submenu shows Browse plus
// one numbered entry per file. For example, with two files, slots 0 and 1 read "&1 a.pvi" and "&2
// b.csv" and the remaining slots are hidden.
void tcMainGuiWindow::UpdateInjectMenu()
{
    // Guards against calls made before CreateMenus has built the submenu.
    if (!mpInjectMenu) return;
    const bool lbEmpty = mcRecentInjectFiles.isEmpty();
    mpInjectImageAction->setVisible(lbEmpty);
    mpBrowseAction->setVisible(!lbEmpty);
    mpInjectMenu->menuAction()->setVisible(!lbEmpty);
    if (lbEmpty) return; // the recent entries keep what they show
    for (int lnIndex = 0; lnIndex < kMaxRecentInjectFiles; ++lnIndex)
    {
        QAction* lpAction = mcRecentInjectActions[static_cast<size_t>(lnIndex)];
        if (lnIndex >= mcRecentInjectFiles.size())
        {
            lpAction->setVisible(false);
            continue;
        }
        const QString& lrPath = mcRecentInjectFiles.at(lnIndex);
        // The "&" makes the digit the entry's keyboard mnemonic. Only the file name is shown; the
        // full path goes into the data, which slot_open_inject_mru reads.
        lpAction->setText(QStringLiteral("&%1 %2").arg(lnIndex + 1).arg(QFileInfo(lrPath).fileName()));
        lpAction->setData(lrPath);
        lpAction->setVisible(true);
    }
}
