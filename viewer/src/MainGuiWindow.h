// MainGuiWindow.h - the viewer's main window and the host that plugins see. Its central widget is
// an MDI area; plugin widgets live there or in docks around it. It owns the camera handle, relays
// camera, image and plot signals between the callback bridge, the plugins and its own panels, and
// saves and restores its own state and that of every plugin widget.
#pragma once

#include "IntCamImage.h"
#include "KnownCamera.h"
#include "KnownCameras.h"
#include "MainAppIface.h"
#include "MetaTypes.h"
#include "PlotId.h"
#include "vxtypes.h"

#include <QColor>
#include <QDir>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <memory>

class PravixWidget;
class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSettings;
class QSignalMapper;
class QTextDocument;
class QToolBar;
class tcCallbackHandler;
class tcLogWidget;
class tcMainStatusBar;
class tcPlaybackControl;
class tcPluginHost;
class tcPluginManager;
class tcToolsMenu;
class QActionGroup;
class QtWindowListMenu;

namespace Ui
{
class tcMainGuiWindowClass;
}

// The recently injected files kept, and the menu entries that show them.
constexpr int kMaxRecentInjectFiles = 10;

class tcMainGuiWindow : public QMainWindow, public MainAppIface
{
    Q_OBJECT
    Q_INTERFACES(MainAppIface)

public:
    explicit tcMainGuiWindow(QWidget* apParent = nullptr);
    ~tcMainGuiWindow() override;

    // Second-stage set-up, after the title and the splash connection are set: actions and menus,
    // plugins and their widgets, window state, recently injected files.
    void Init();

    // MainAppIface
    void SetCameraHandle(int anHandle) override;
    int GetCameraHandle() const override;
    QList<tsPluginRecord*> GetPlugins() const override;
    tsPluginRecord* GetPlugin(int anKey) const override;
    void LogMessage(const QString& acText) override;
    QList<tcKnownCamera*> GetKnownCameras() const override;

    // What the plugin host, the file operations and the tests reach.
    QMdiArea* MdiArea() const { return mpMdiArea; }
    tcLogWidget* LogWindow() const { return mpLogWindow; }
    tcPluginManager* PluginManager() const { return mpPluginManager; }
    // Null until Init has made the menus it fills.
    tcPluginHost* PluginHost() const { return mpPluginHost; }
    tcCallbackHandler* CallbackHandler() const { return mpCallbackHandler; }
    tcPlaybackControl* PlaybackPanel() const { return mpPlaybackControl; }
    tcToolsMenu* ToolsMenu() const { return mpTools; }
    tcMainStatusBar* StatusBarContent() const { return mpStatusBar; }
    QToolBar* MainToolBar() const;
    QMenu* PluginsMenu() const { return mpPluginsMenu; }
    QMenu* NewMenu() const { return mpNewMenu; }
    QAction* ShowLogAction() const { return mpShowLogAction; }
    // The "Tab Windows" item of the View menu; its tick follows the MDI area's view mode.
    QAction* TabWindowsAction() const { return mpTabWindowsAction; }
    // The "&Windows" menu of the MDI area.
    QtWindowListMenu* WindowListMenu() const { return mpWindowListMenu; }
    // "&Inject Image File...", "&Browse..." and the ten recent-file entries: enabled only while
    // no camera is attached.
    QList<QAction*> InjectActions() const;
    QStringList RecentInjectFiles() const { return mcRecentInjectFiles; }
    // The widget names read from "Startup/loaded".
    QStringList LoadedWidgets() const { return mcLoadedWidgets; }
    // The group of PluginManager.ini whose plugins are offered; empty before the first selection.
    QString CurrentPluginGroup() const;
    // Where the plugin libraries were looked for.
    QDir PluginsFolder() const;

signals:
    void CameraHandleChanged(int newhandle);
    void CameraConnected(TVXCameraHardware);
    void ImageReady(PravixWidget*, int);
    void PlotReady(PravixWidget* widget, int key);
    void PlotMetaData(PravixWidget*, tmStringMap);
    void ImagesDropped(int anCount);
    void ImageCallbackReceived(tcIntCamImage acImage);
    void HeartBeatReceived(tsHeartBeatData* data);
    // One of the host's signals plugins may connect; the bridge's messages go to the log window
    // directly, so the window itself does not emit it.
    void ErrorMessageReceived(tcLogMsg);
    void NewPluginLoaded(PravixWidget*);
    void splashMessage(QString, int alignment = Qt::AlignRight, QColor color = Qt::black);
    void GoingAway();

public slots:
    // Status-bar text, also logged: "<sender's object name>:<text>", or the text alone when
    // called directly.
    void onStatusUpdate(const QString& acText);
    // A new report window without parent, deleted when closed, closed when this window goes away.
    void onShowTextString(const QString& acText, const QString& arTitle, bool abShowSend = false);
    void onShowDocument(QTextDocument* apDoc, bool abShowSend = false);
    // The file's text in a report window titled with the path as given; nothing when it cannot
    // be opened.
    void onShowTextFile(const QString& acPath, bool abShowSend = false);
    void closeWin();
    // A camera's hardware record, during SetCameraHandle: records its type, remembers the model,
    // selects the plugin group for it and announces it with CameraConnected.
    void CameraInfo(const TVXCameraHardware& arHardware);
    // The known camera types in a report window titled with the report's first line.
    void ShowKnownCameras();
    void ShowLog();
    // The views and the viewer's own windows (MainGuiWindowViews.cpp).
    void changeStyle(bool checked);
    void SetWindwsAsTabs(bool abOn);
    void tileHorizontally();
    void tileVertically();
    // Hides every dock; the toolbar and the menus show them again.
    void CloseAllDocks();
    void ShowPbControl();
    void ShowPlugins();
    // A non-blocking about box for the current camera, deleted when closed.
    void about();
    // The application settings file's text in a report window.
    void ShowSettings();
    // Selects the plugin group for the camera model (the plugin host's).
    void updatePluginMenu(const QString& ModelNum);
    // Grows the window toward the size its docks ask for, but never past the screen's available
    // area: what does not fit scrolls inside the docks. GUI thread, after docks were added.
    void FitDocksOnScreen();
    // Docks stacked in one column of a dock area: each gets the height it asks for, the tallest the
    // rest, so no dock holds room another needs. GUI thread.
    void ShareDockColumns();

    // The Save submenu follows the active MDI window and its widget's saveable items. GUI thread.
    void onMdiActivated(QMdiSubWindow* apSubWindow);
    void onSaveableUpdate(PravixWidget* apWidget);
    void SaveFile(const QString& acName);
    // The File and Edit menus' operations on the active MDI window (Open File, Print, Copy; Print
    // and Copy take the whole window when none is active), the File menu's rule for them, and
    // injecting image files. GUI thread.
    void LoadFile();
    void PrintActiveWindow();
    void CopyActiveWindow();
    void OnFileMenuAboutToShow();
    void LoadImageFile();
    void slot_open_inject_mru();

public:
    // Puts the path at the head of the recently injected files (at most ten), stores the list and
    // refreshes the submenu.
    void AddRecentInjectFile(const QString& acPath);
    QMenu* SaveMenu() const { return mpSaveMenu; }
    QMenu* FileMenu() const { return mpFileMenu; }
    QAction* OpenFileAction() const { return mpOpenFileAction; }
    QAction* PrintAction() const { return mpPrintAction; }
    QAction* CopyAction() const { return mpCopyAction; }

protected:
    // Saves the settings, closes the plugin widgets and the log window, then emits GoingAway.
    void closeEvent(QCloseEvent* apEvent) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateFileActions();
    PravixWidget* ActivePravixWidget() const;
    void UpdateSaveMenu(PravixWidget* apWidget);
    void ClearSaveMenu();
    void InjectImageFile(const QString& acPath);
    void CreateStyleActions();
    // Ticks the style item whose style is of the class of the application's current style.
    void TickCurrentStyle();
    void UpdateInjectMenu();
    void RestoreWindowState();
    void FitToScreen();
    void SaveAllSettings();

    // The plugin host's operations of this window.
    void SetupPlugins(const QString& acRootFolder);
    QStringList SavePluginWidgets();
    void CloseAllPluginWidgets();

    std::unique_ptr<Ui::tcMainGuiWindowClass> mpUi;
    int mnCameraHandle = -1;
    QStringList mcLoadedWidgets;
    tcCallbackHandler* mpCallbackHandler = nullptr; // the process-wide bridge, not owned
    tcPluginManager* mpPluginManager = nullptr;
    // Keeps the plugins folder, the current plugin group and the plugin configuration.
    tcPluginHost* mpPluginHost = nullptr;
    tcKnownCameras mcKnownCameras;
    QSignalMapper* mpSaveMapper = nullptr;
    QString mcLastFolder;
    QStringList mcRecentInjectFiles;
    tcLogWidget* mpLogWindow = nullptr; // a top-level window of its own, owned
    tcPlaybackControl* mpPlaybackControl = nullptr;
    QMdiArea* mpMdiArea = nullptr;
    tcMainStatusBar* mpStatusBar = nullptr;

    QAction* mpShowLogAction = nullptr;
    QAction* mpInjectImageAction = nullptr;
    QAction* mpBrowseAction = nullptr;
    std::array<QAction*, kMaxRecentInjectFiles> mcRecentInjectActions{};
    QMenu* mpFileMenu = nullptr;
    QMenu* mpNewMenu = nullptr;
    QMenu* mpInjectMenu = nullptr;
    QMenu* mpPluginsMenu = nullptr;
    QMenu* mpViewMenu = nullptr;
    QMenu* mpEditMenu = nullptr;
    QMenu* mpSaveMenu = nullptr;
    QAction* mpOpenFileAction = nullptr;
    QAction* mpPrintAction = nullptr;
    QAction* mpCopyAction = nullptr;
    QMenu* mpToolsMenu = nullptr;
    tcToolsMenu* mpTools = nullptr; // the Tools menu's programs
    QMenu* mpHelpMenu = nullptr;
    QMenu* mpStyleMenu = nullptr;
    QtWindowListMenu* mpWindowListMenu = nullptr;
    QAction* mpExitAction = nullptr;
    QAction* mpShowPluginsAction = nullptr;
    QAction* mpAboutAction = nullptr;
    QAction* mpAboutQtAction = nullptr;
    QAction* mpSettingsAction = nullptr;
    QAction* mpPlaybackAction = nullptr;
    QAction* mpTabWindowsAction = nullptr;
    QAction* mpCloseDocksAction = nullptr;
    QAction* mpCamerasAction = nullptr;
    QAction* mpTileHorizontalAction = nullptr;
    QAction* mpTileVerticalAction = nullptr;
    QActionGroup* mpStyleGroup = nullptr;
    QList<QAction*> mcStyleActions;
    bool mbClosed = false; // the settings are saved and the plugin widgets closed
    int mnFitTries = 0;    // waits so far for the window to be on screen before fitting it
    bool mbFittedToCamera = false; // the window has made room for a camera's docks once
};
