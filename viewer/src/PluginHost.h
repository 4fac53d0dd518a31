// PluginHost.h - the main window's side of the plugin framework: finds and loads the plugin
// libraries, picks the group of PluginManager.ini that serves the camera model, builds the plugin
// entries of the "&Plugins" menu, its "&New" submenu and the toolbar, places plugin widgets in the
// MDI area or in docks, and saves and restores each widget's settings in the group named by its
// object name.
//
// The main window owns one and forwards setupPlugins, updatePluginMenu and the saving of the
// widgets to it. The host reaches the window through its meta-object: the slot
// onStatusUpdate(QString) and the signals NewPluginLoaded(PravixWidget*) and
// splashMessage(QString,int,QColor); and through MainAppIface::LogMessage for the log window.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QStringList>

class PravixWidget;
class QAction;
class QDockWidget;
class QMainWindow;
class QMdiArea;
class QMenu;
class QSettings;
class QToolBar;
class QWidget;
class tcPluginManager;
struct tsPluginRecord;

// What the host works on; none of it is owned by the host, and all of it must outlive it.
struct tsPluginHostParts
{
    QMainWindow* Window = nullptr;      // parent of the plugin widgets and docks
    QMdiArea* MdiArea = nullptr;        // the window's central widget
    QMenu* PluginsMenu = nullptr;       // "&Plugins"
    QMenu* NewMenu = nullptr;           // "&New", one entry per widget type of multi-instance plugins
    QToolBar* ToolBar = nullptr;        // the main toolbar
    QSettings* Settings = nullptr;      // the application settings (tcAppGlobal::GetSettings)
    tcPluginManager* Manager = nullptr; // the plugin records
};

class tcPluginHost : public QObject
{
    Q_OBJECT

public:
    // The parent is the main window.
    explicit tcPluginHost(const tsPluginHostParts& arParts, QObject* apParent = nullptr);
    ~tcPluginHost() override;

    // The entries of "Startup/loaded" read at start-up: the widgets to recreate. Every later group
    // switch recreates widgets from the same list.
    void SetLoadedWidgetList(const QStringList& acLoaded);

    // Start-up: finds and loads the plugin libraries (acRootFolder: the "-p" folder, empty when the
    // command line names none), opens PluginManager.ini (the window's property "pluginfile" when
    // set), selects the group of "last_connected_model" and lets every widget load its settings.
    void setupPlugins(const QString& acRootFolder);
    // Loads one library; true when it is a camera plugin, which then has a record under the next key.
    // A library that is not one is reported in the log window and gets no record.
    bool LoadPlugin(const QString& acPath);
    // Creates a widget of the plugin (its instance number is the plugin's widget count; anInstance
    // is not used) and places it: in an MDI sub-window or a dock named "<object name>Dock", shown or
    // hidden (a hidden dock waits in its dock area). abLoad: the widget loads its settings first.
    void showPlugin(int anKey, int anInstance, bool abShow, bool abLoad);
    // Every widget loads its settings from its group.
    void LoadWidgetSettings();
    // The window has restored its saved dock layout: the docks stand where it put them, and the
    // "&Plugins" ticks follow them.
    void AfterLayoutRestored();
    // Every widget saves its settings in its group (MDI widgets also their sub-window's "geometry"
    // and "pos"); the result is the new "Startup/loaded": the widgets of plugins not shown by
    // default, blanks written as "<.". The window writes it.
    QStringList SaveWidgetSettings();

    // The group of PluginManager.ini whose plugins are offered; empty before the first selection.
    QString CurrentGroup() const { return mcCurrentGroup; }
    // Where the libraries were looked for; empty before setupPlugins.
    QString PluginsFolder() const { return mcPluginsFolder; }
    // PluginManager.ini as opened by setupPlugins (a child of the host); null before.
    QSettings* Configuration() const { return mpConfiguration; }

public slots:
    // Selects the group for the camera model and, when it differs from the current one, takes the
    // plugins that leave it out of the menus and the toolbar (their widgets save their settings
    // and are deleted once control is back in the event loop) and adds the plugins of the group.
    void updatePluginMenu(const QString& ModelNum);
    // The sender is a menu or toolbar action whose data is a plugin key: a new widget of the plugin,
    // which loads its settings. The entry of a single-instance plugin that already has its widget
    // shows that widget instead (a dock waiting in its area joins the area's tabs, its tab current),
    // and stays ticked.
    void createPluginWidgetInstance();

private:
    void RemoveLeavingPlugin(int anKey, tsPluginRecord* apRecord, QList<QAction*>& arMenuActions,
                             QList<QAction*>& arToolActions);
    void RemoveWidget(int anKey, QWidget* apWidget, const tsPluginRecord* apRecord);
    void AddGroupPlugin(const QString& acName);
    // A dock shown at once joins the first dock of its area as a tab, its tab current; one not
    // shown waits hidden in its area, among that area's tabs.
    void PlaceInDock(QWidget* apWidget, int anKey, bool abShow);
    // A hidden dock about to be shown that found no dock of its area to join when it was made
    // joins one now.
    void JoinDockArea(QDockWidget* apDock);
    // The plugin's "&Plugins" entry (single-instance plugins have a checkable one) is ticked
    // exactly while its widget is shown: its dock open, or its sub-window there.
    void BindMenuTick(int anKey);
    QAction* MenuEntryOf(int anKey) const;
    // Shows and raises the plugin's first widget (its dock or sub-window); false when it has none.
    bool ShowExistingWidget(int anKey);
    void SaveWidget(QWidget* apWidget, bool abWithPlacement);
    // False when the area has no shown, docked dock to join.
    bool TabWithAreaPeer(QDockWidget* apDock, Qt::DockWidgetArea aeArea);
    QDockWidget* DockOf(const QWidget* apWidget) const;
    void WarnMissingConfiguration(const QString& acText);
    void WriteStartupLog(const QString& acRootFolder) const;

    // The window's own slot and signals (see the header comment); false when it lacks them.
    bool ShowStatus(const QString& acText);
    bool EmitSplashMessage(const QString& acText);
    bool EmitNewPluginLoaded(PravixWidget* apWidget);
    void Log(const QString& acText);

    tsPluginHostParts mParts;
    QStringList mcLoaded;
    QString mcCurrentGroup;
    QString mcPluginsFolder;
    QPointer<QSettings> mpConfiguration;
    // Set once every widget has loaded its settings: widgets created by a later group switch load
    // their own, or saving them at shutdown would write their defaults over what was stored.
    bool mbWidgetSettingsLoaded = false;
    // Whether the dock of a single-instance plugin that left the group was open then, by plugin
    // key: it comes back as the operator left it. The window's own memory of a removed dock is
    // kept by dock name, which the three calibration docks share, so it cannot tell them apart.
    QHash<int, bool> mcShownWhenLeft;
};
