// PluginHost.cpp - the plugin host's start-up: plugin discovery and loading, PluginManager.ini, and
// its reach into the main window (status, splash and placement signals, the log window). Plugin
// groups and menus: PluginHostGroups.cpp; placing widgets: PluginHostPlacement.cpp; their
// settings: PluginHostSettings.cpp.
#include "PluginHost.h"

#include "ViewerSettingsKeys.h"
#include "DialogPrompt.h"
#include "MainAppIface.h"
#include "PluginFolders.h"
#include "PluginManager.h"
#include "PluginRecord.h"
#include "PravixWidget.h"
#include "RodEvePluginIface.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QMainWindow>
#include <QPluginLoader>
#include <QSettings>

namespace
{
// Model text handed to updatePluginMenu when the settings store no last connected model; a group
// whose name pattern matches it is chosen, otherwise "DEFAULT".
constexpr char kNoModel[] = "NONE";
// Name of the window property that may name another PluginManager.ini; its text goes to
// ChoosePluginFolders.
constexpr char kConfigurationProperty[] = "pluginfile";

// Signatures in the normalized form that indexOfMethod looks up: no spaces, no parameter names.
constexpr char kStatusSlot[] = "onStatusUpdate(QString)";
constexpr char kSplashSignal[] = "splashMessage(QString,int,QColor)";
constexpr char kNewPluginSignal[] = "NewPluginLoaded(PravixWidget*)";

// False for a null object or a missing member, so the calls below return false at once instead of
// invoking a member the window lacks.
bool HasMethod(const QObject* apObject, const char* acSignature)
{
    return apObject && apObject->metaObject()->indexOfMethod(acSignature) >= 0;
}
} // namespace

tcPluginHost::tcPluginHost(const tsPluginHostParts& arParts, QObject* apParent)
    : QObject(apParent), mParts(arParts)
{
    // Every part is needed: the host dereferences each without further checks.
    Q_ASSERT(mParts.Window && mParts.MdiArea && mParts.PluginsMenu && mParts.NewMenu && mParts.ToolBar &&
             mParts.Settings && mParts.Manager);
    // A missing slot or signal only gives a warning here; the host still runs, and each later call
    // to that member returns false.
    for (const char* lcSignature : {kStatusSlot, kSplashSignal, kNewPluginSignal})
        if (!HasMethod(mParts.Window, lcSignature))
            qWarning().noquote() << QStringLiteral("tcPluginHost: the window has no %1").arg(lcSignature);
}

tcPluginHost::~tcPluginHost() = default;

void tcPluginHost::SetLoadedWidgetList(const QStringList& acLoaded)
{
    mcLoaded = acLoaded;
}

// Order matters: the configuration must be open before the group is chosen, and widgets exist only
// after the group is chosen, so their settings load last.
void tcPluginHost::setupPlugins(const QString& acRootFolder)
{
    EmitSplashMessage(tr("Loading plugins..."));
    WriteStartupLog(acRootFolder);

    // Docks made while no saved dock layout exists share their area as tabs.
    QMainWindow* lpWindow = mParts.Window;
    const QMainWindow::DockOptions lcDockOptions = lpWindow->dockOptions();
    // An empty stored dock state means no saved layout, so new docks are forced into tabs until
    // the original options come back at the end.
    const bool lbForceTabs = mParts.Settings->value(kDockStateKey).toByteArray().isEmpty();
    if (lbForceTabs) lpWindow->setDockOptions(lcDockOptions | QMainWindow::ForceTabbedDocks);

    // The window's "pluginfile" property is passed with the root and application folders; the
    // result gives the plugins folder, the configuration path and whether this is a development
    // layout.
    const tsPluginFolders lsFolders =
        ChoosePluginFolders(acRootFolder, QCoreApplication::applicationDirPath(),
                            lpWindow->property(kConfigurationProperty).toString());
    mcPluginsFolder = lsFolders.PluginsFolder;

    if (!QFileInfo::exists(lsFolders.ConfigurationPath))
    {
        WarnMissingConfiguration(
            tr("Could not find the Plugin Manager config file.\n[%1]\nViewer application "
               "will not be very useful.")
                .arg(lsFolders.ConfigurationPath));
        // Outside a development layout the operator is told twice: once with the file path, once
        // with the plugins folder.
        if (!lsFolders.Development)
            WarnMissingConfiguration(tr("Could not find PluginManager.ini in the Plugins directory.\n[%1]\n"
                                        "Viewer application will not be very useful.")
                                         .arg(lsFolders.PluginsFolder));
    }
    // Read only: the viewer never writes the plugin configuration. A missing file reads as empty.
    delete mpConfiguration;
    // Replaces any configuration from an earlier call; the QPointer reads null between the delete
    // and this line.
    mpConfiguration = new QSettings(lsFolders.ConfigurationPath, QSettings::IniFormat, this);

    // Each library is tried in turn; only accepted plugins get a splash line, rejected ones are
    // logged by LoadPlugin.
    for (const QString& lcPath : FindPluginLibraries(lsFolders))
    {
        const QString lcFileName = QFileInfo(lcPath).fileName();
        qDebug().noquote() << QStringLiteral("Loading Plugin: %1").arg(lcFileName);
        if (LoadPlugin(lcPath)) EmitSplashMessage(lcFileName);
    }

    // On the first call mcCurrentGroup is empty and ChoosePluginGroup never returns an empty name,
    // so this selection always builds the menus, the toolbar and the group's widgets.
    updatePluginMenu(
        mParts.Settings->value(kLastConnectedModelKey, QString::fromLatin1(kNoModel)).toString());
    // Runs after the group's widgets exist, so each of them reads its stored settings.
    LoadWidgetSettings();

    if (lbForceTabs) lpWindow->setDockOptions(lcDockOptions);
}

bool tcPluginHost::LoadPlugin(const QString& acPath)
{
    qDebug().noquote() << QStringLiteral("Loading %1").arg(acPath);
    // The library stays loaded for the life of the process; the loader itself is not needed after.
    QPluginLoader lcLoader(acPath);
    // Null when the library cannot be loaded or has no plugin root; the loader's error text then
    // goes to the log.
    QObject* lpRoot = lcLoader.instance();
    if (!lpRoot)
    {
        Log(lcLoader.errorString());
        return false;
    }
    // The cast alone would accept a plugin built for another version of the interface as long as
    // it declares this one; the identifier in its metadata tells them apart.
    const QString lcIid = lcLoader.metaData().value(QStringLiteral("IID")).toString();
    RodEvePluginIface* lpPlugin = qobject_cast<RodEvePluginIface*>(lpRoot);
    // Both the metadata identifier and the cast must agree; either failing means no record.
    if (lcIid != QLatin1String(RODEVE_PLUGIN_IID) || !lpPlugin)
    {
        Log(tr("The plugin '%1' is not a camera plugin: its interface is \"%2\", not \"%3\".")
                .arg(acPath, lcIid, QStringLiteral(RODEVE_PLUGIN_IID)));
        return false;
    }

    auto* lpRecord = new tsPluginRecord;
    lpRecord->Path = acPath;
    lpRecord->Status = QString::fromLatin1(kPluginLoadedStatus);
    lpRecord->Interface = lpPlugin;
    // The record's key is the manager's current count, so with three records the new one goes
    // under key 3.
    mParts.Manager->AddPlugin(mParts.Manager->Count(), lpRecord);
    return true;
}

void tcPluginHost::WarnMissingConfiguration(const QString& acText)
{
    // The dialog has no parent, so it can appear before the main window is shown.
    tcDialogPrompt::Current().Warning(nullptr, QCoreApplication::applicationName(), acText);
    qWarning().noquote() << acText;
}

void tcPluginHost::WriteStartupLog(const QString& acRootFolder) const
{
    // The folder logged is the absolute form of the "-p" folder, or the application folder when
    // none was given.
    const QString lcPluginsFolder =
        acRootFolder.isEmpty() ? QCoreApplication::applicationDirPath() : QDir(acRootFolder).absolutePath();
    qDebug().noquote().nospace() << "####   "
                                 << "tcMainGuiWindow::setupPlugins"
                                 << " ###";
    qDebug().noquote().nospace() << " It is currently " << QDateTime::currentDateTime().toString();
    qDebug().noquote().nospace() << " Current Dir  = " << QDir::currentPath();
    qDebug().noquote().nospace() << " Plugins Dir  = " << lcPluginsFolder;
    qDebug().noquote().nospace() << " PATH         = " << qEnvironmentVariable("PATH");
    qDebug().noquote().nospace() << " app Name     = " << QCoreApplication::applicationName();
    qDebug().noquote().nospace() << " app Proc ID  = " << QCoreApplication::applicationPid();
    qDebug().noquote().nospace() << " app Version  = " << QCoreApplication::applicationVersion();
    qDebug().noquote().nospace() << " app Dir      = " << QCoreApplication::applicationDirPath();
    qDebug().noquote().nospace() << " app Args     = "
                                 << QCoreApplication::arguments().join(QLatin1Char(' '));
    qDebug().noquote().nospace() << " Library Path = "
                                 << QCoreApplication::libraryPaths().join(QLatin1Char(';'));
    qDebug().noquote().nospace() << "#### What elese could you possibly want to know?";
}

// DirectConnection runs the slot in the caller's thread before returning; the result is false when
// the slot is missing or the call fails.
bool tcPluginHost::ShowStatus(const QString& acText)
{
    // Called directly, not through a signal: the window logs the text without a sender's name.
    return HasMethod(mParts.Window, kStatusSlot) &&
           QMetaObject::invokeMethod(mParts.Window, "onStatusUpdate", Qt::DirectConnection,
                                     Q_ARG(QString, acText));
}

bool tcPluginHost::EmitSplashMessage(const QString& acText)
{
    // Splash text goes right-aligned in black.
    return HasMethod(mParts.Window, kSplashSignal) &&
           QMetaObject::invokeMethod(mParts.Window, "splashMessage", Qt::DirectConnection,
                                     Q_ARG(QString, acText), Q_ARG(int, Qt::AlignRight),
                                     Q_ARG(QColor, QColor(Qt::black)));
}

bool tcPluginHost::EmitNewPluginLoaded(PravixWidget* apWidget)
{
    return HasMethod(mParts.Window, kNewPluginSignal) &&
           QMetaObject::invokeMethod(mParts.Window, "NewPluginLoaded", Qt::DirectConnection,
                                     Q_ARG(PravixWidget*, apWidget));
}

void tcPluginHost::Log(const QString& acText)
{
    // Falls back to a warning on the debug output when the window does not implement MainAppIface.
    if (auto* lpHost = dynamic_cast<MainAppIface*>(mParts.Window))
        lpHost->LogMessage(acText);
    else
        qWarning().noquote() << acText;
}
