// PluginHost.cpp - plugin discovery, plugin groups, menus, widget placement and widget settings.
#include "PluginHost.h"

#include "ViewerSettingsKeys.h"
#include "DialogPrompt.h"
#include "DockScrollArea.h"
#include "FloatingDockPlacement.h"
#include "LoadedWidgetList.h"
#include "MainAppIface.h"
#include "PluginFolders.h"
#include "PluginGroupChooser.h"
#include "PluginManager.h"
#include "PluginRecord.h"
#include "PravixWidget.h"
#include "RodEvePluginIface.h"

#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPluginLoader>
#include <QScreen>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

namespace
{
constexpr char kNoModel[] = "NONE";
constexpr char kSubWindowGeometryKey[] = "geometry";
constexpr char kPositionKey[] = "pos";
constexpr char kDockAreaKey[] = "dockarea";
constexpr int kDefaultDockArea = Qt::RightDockWidgetArea;
constexpr char kConfigurationProperty[] = "pluginfile";

constexpr char kStatusSlot[] = "onStatusUpdate(QString)";
constexpr char kSplashSignal[] = "splashMessage(QString,int,QColor)";
constexpr char kNewPluginSignal[] = "NewPluginLoaded(PravixWidget*)";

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

bool HasMethod(const QObject* apObject, const char* acSignature)
{
    return apObject && apObject->metaObject()->indexOfMethod(acSignature) >= 0;
}

// The action's data is the plugin key (the Show Log action carries -1, separators nothing).
bool CarriesKey(const QAction* apAction, int anKey)
{
    bool lbIsInt = false;
    const QVariant lcData = apAction->data();
    return lcData.isValid() && lcData.toInt(&lbIsInt) == anKey && lbIsInt;
}

// A widget without object name (the image window keeps its settings at the top level) is listed
// under its plugin's name and its number, as numbered windows name themselves, so that start-up
// finds it again.
QString ListedObjectName(const QWidget* apWidget, const QString& acPluginName, int anIndex)
{
    const QString lcName = apWidget->objectName();
    return lcName.isEmpty() ? QStringLiteral("%1 %2").arg(acPluginName).arg(anIndex) : lcName;
}

// The action is a dock's show/hide action, which lives and dies with its dock.
bool IsDockAction(const QAction* apAction)
{
    const auto* lpDock = qobject_cast<const QDockWidget*>(apAction->parent());
    return lpDock && lpDock->toggleViewAction() == apAction;
}
} // namespace

tcPluginHost::tcPluginHost(const tsPluginHostParts& arParts, QObject* apParent)
    : QObject(apParent), mParts(arParts)
{
    Q_ASSERT(mParts.Window && mParts.MdiArea && mParts.PluginsMenu && mParts.NewMenu && mParts.ToolBar &&
             mParts.Settings && mParts.Manager);
    for (const char* lcSignature : {kStatusSlot, kSplashSignal, kNewPluginSignal})
        if (!HasMethod(mParts.Window, lcSignature))
            qWarning().noquote() << QStringLiteral("tcPluginHost: the window has no %1").arg(lcSignature);
}

tcPluginHost::~tcPluginHost() = default;

void tcPluginHost::SetLoadedWidgetList(const QStringList& acLoaded)
{
    mcLoaded = acLoaded;
}

void tcPluginHost::setupPlugins(const QString& acRootFolder)
{
    EmitSplashMessage(tr("Loading plugins..."));
    WriteStartupLog(acRootFolder);

    // Docks made while no saved dock layout exists share their area as tabs.
    QMainWindow* lpWindow = mParts.Window;
    const QMainWindow::DockOptions lcDockOptions = lpWindow->dockOptions();
    const bool lbForceTabs = mParts.Settings->value(kDockStateKey).toByteArray().isEmpty();
    if (lbForceTabs) lpWindow->setDockOptions(lcDockOptions | QMainWindow::ForceTabbedDocks);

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
        if (!lsFolders.Development)
            WarnMissingConfiguration(tr("Could not find PluginManager.ini in the Plugins directory.\n[%1]\n"
                                        "Viewer application will not be very useful.")
                                         .arg(lsFolders.PluginsFolder));
    }
    // Read only: the viewer never writes the plugin configuration. A missing file reads as empty.
    delete mpConfiguration;
    mpConfiguration = new QSettings(lsFolders.ConfigurationPath, QSettings::IniFormat, this);

    for (const QString& lcPath : FindPluginLibraries(lsFolders))
    {
        const QString lcFileName = QFileInfo(lcPath).fileName();
        qDebug().noquote() << QStringLiteral("Loading Plugin: %1").arg(lcFileName);
        if (LoadPlugin(lcPath)) EmitSplashMessage(lcFileName);
    }

    updatePluginMenu(
        mParts.Settings->value(kLastConnectedModelKey, QString::fromLatin1(kNoModel)).toString());
    LoadWidgetSettings();

    if (lbForceTabs) lpWindow->setDockOptions(lcDockOptions);
}

bool tcPluginHost::LoadPlugin(const QString& acPath)
{
    qDebug().noquote() << QStringLiteral("Loading %1").arg(acPath);
    // The library stays loaded for the life of the process; the loader itself is not needed after.
    QPluginLoader lcLoader(acPath);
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
    mParts.Manager->AddPlugin(mParts.Manager->Count(), lpRecord);
    return true;
}

void tcPluginHost::updatePluginMenu(const QString& ModelNum)
{
    const QStringList lcGroups = mpConfiguration ? mpConfiguration->childGroups() : QStringList();
    const QString lcGroup = ChoosePluginGroup(lcGroups, ModelNum);
    if (lcGroup == mcCurrentGroup) return;
    mcCurrentGroup = lcGroup;
    ShowStatus(tr("Loading plugin group \"%1\"").arg(lcGroup));

    // The entries of the group, in the INI reader's (sorted) key order.
    QStringList lcKeys;
    QStringList lcValues;
    if (mpConfiguration)
    {
        mpConfiguration->beginGroup(lcGroup);
        lcKeys = mpConfiguration->childKeys();
        for (const QString& lcKey : lcKeys)
            lcValues.append(mpConfiguration->value(lcKey).toString());
        mpConfiguration->endGroup();
    }

    // Plugins that leave.
    QList<QAction*> lcMenuActions = mParts.PluginsMenu->actions();
    QList<QAction*> lcToolActions = mParts.ToolBar->actions();
    for (int lnKey : mParts.Manager->GetKeys())
    {
        tsPluginRecord* lpRecord = mParts.Manager->GetPlugin(lnKey);
        if (!lpRecord || !lpRecord->Interface) continue;
        qDebug().noquote() << lcKeys.join(QLatin1Char(' '));
        if (lcValues.contains(lpRecord->Interface->Name())) continue;
        RemoveLeavingPlugin(lnKey, lpRecord, lcMenuActions, lcToolActions);
    }

    // Plugins of the group, in key order.
    for (int lnEntry = 0; lnEntry < lcKeys.size(); ++lnEntry)
    {
        if (!IsPluginEntryKey(lcKeys.at(lnEntry))) continue;
        const QString& lcValue = lcValues.at(lnEntry);
        if (IsSeparatorEntry(lcValue))
            mParts.ToolBar->addSeparator();
        else
            AddGroupPlugin(lcValue);
    }
}

void tcPluginHost::RemoveLeavingPlugin(int anKey, tsPluginRecord* apRecord, QList<QAction*>& arMenuActions,
                                       QList<QAction*>& arToolActions)
{
    // Deletion is deferred throughout: the switch may run inside a slot of one of these widgets or
    // actions (a camera connected from the connection dock).
    const QString lcName = apRecord->Interface->Name();
    const auto lcMenuEntry =
        std::find_if(arMenuActions.begin(), arMenuActions.end(),
                     [&](const QAction* apAction) { return apAction->text() == lcName; });
    if (lcMenuEntry != arMenuActions.end())
    {
        QAction* lpAction = *lcMenuEntry;
        arMenuActions.erase(lcMenuEntry);
        mParts.PluginsMenu->removeAction(lpAction);
        lpAction->deleteLater();
    }

    const auto lcToolEntry =
        std::find_if(arToolActions.begin(), arToolActions.end(),
                     [&](const QAction* apAction) { return CarriesKey(apAction, anKey); });
    if (lcToolEntry != arToolActions.end())
    {
        QAction* lpAction = *lcToolEntry;
        arToolActions.erase(lcToolEntry);
        mParts.ToolBar->removeAction(lpAction);
        if (!IsDockAction(lpAction)) lpAction->deleteLater();
    }

    // Its "&New" entries would make widgets of a plugin the group no longer offers.
    for (QAction* lpAction : mParts.NewMenu->actions())
    {
        if (CarriesKey(lpAction, anKey))
        {
            mParts.NewMenu->removeAction(lpAction);
            lpAction->deleteLater();
        }
    }

    const QList<QWidget*> lcWidgets = apRecord->Widgets;
    for (QWidget* lpWidget : lcWidgets)
    {
        apRecord->Widgets.removeOne(lpWidget);
        RemoveWidget(lpWidget, apRecord);
    }
}

void tcPluginHost::RemoveWidget(QWidget* apWidget, const tsPluginRecord* apRecord)
{
    // What the widget holds now is kept for the next time its plugin's group is selected.
    SaveWidget(apWidget, apRecord->Interface->IsMdiWidget());

    if (QDockWidget* lpDock = DockOf(apWidget))
    {
        mParts.Window->removeDockWidget(lpDock);
        lpDock->deleteLater();
        return;
    }
    bool lbInSubWindow = false;
    for (QMdiSubWindow* lpSubWindow : mParts.MdiArea->subWindowList())
        if (lpSubWindow->widget() == apWidget)
        {
            // Hidden but still the MDI area's child: deleted with it should the event loop not run again.
            lpSubWindow->hide();
            lpSubWindow->deleteLater();
            lbInSubWindow = true;
        }
    if (!lbInSubWindow)
    {
        apWidget->hide();
        apWidget->deleteLater();
    }
}

void tcPluginHost::AddGroupPlugin(const QString& acName)
{
    for (const QAction* lpAction : mParts.PluginsMenu->actions())
        if (lpAction->text() == acName) return; // already offered

    const int lnKey = mParts.Manager->FindPluginKey(acName);
    tsPluginRecord* lpRecord = mParts.Manager->GetPlugin(lnKey);
    if (!lpRecord)
    {
        qWarning().noquote() << QStringLiteral("Plugin %1 was not found").arg(acName);
        return;
    }
    RodEvePluginIface* lpPlugin = lpRecord->Interface;
    const bool lbMulti = lpPlugin->AllowsMultipleInstances();
    const QStringList lcWidgetNames = lpPlugin->WidgetNames();

    for (const QString& lcWidgetName : lcWidgetNames)
    {
        const QIcon lcIcon = lpPlugin->Icon(lcWidgetName);
        if (lcIcon.isNull())
            qWarning().noquote()
                << QStringLiteral("Plugin %1 has null icon for widget %2").arg(acName, lcWidgetName);
        if (lbMulti)
        {
            QAction* lpNew = mParts.ToolBar->addAction(lcIcon, tr("New %1").arg(lcWidgetName));
            lpNew->setData(lnKey);
            connect(lpNew, &QAction::triggered, this, &tcPluginHost::createPluginWidgetInstance);
        }
    }

    // Recreate the widgets that were open at the last shutdown.
    const bool lbLoad = mbWidgetSettingsLoaded;
    const QStringList lcEntries = MatchingLoadedEntries(mcLoaded, lpPlugin->Name());
    if (lcEntries.isEmpty())
    {
        if (!lbMulti) showPlugin(lnKey, 0, lpPlugin->IsShownByDefault(), lbLoad);
    }
    for (const QString& lcEntry : lcEntries)
    {
        int lnInstance = 0;
        if (SavedInstanceNumber(lcEntry, &lnInstance))
            showPlugin(lnKey, lnInstance, true, lbLoad);
        else if (!lbMulti)
            showPlugin(lnKey, 0, true, lbLoad);
    }

    QAction* lpEntry = mParts.PluginsMenu->addAction(lpPlugin->Name());
    lpEntry->setData(lnKey);
    if (lbMulti)
    {
        for (const QString& lcWidgetName : lcWidgetNames)
        {
            QAction* lpNew = mParts.NewMenu->addAction(lcWidgetName);
            lpNew->setData(lnKey);
            connect(lpNew, &QAction::triggered, this, &tcPluginHost::createPluginWidgetInstance);
        }
    }
    else
    {
        lpEntry->setCheckable(true);
        connect(lpEntry, &QAction::triggered, this, &tcPluginHost::createPluginWidgetInstance);
        lpEntry->setChecked(!lpRecord->Widgets.isEmpty() || lpPlugin->IsShownByDefault());
    }
}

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
        // button does; it makes one only when there is none. The tick says the widget exists.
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
    // Qt 5 restores a dock's saved place (from the window's last restoreState) only for a dock not
    // yet in the layout, so the saved place is tried first and the stored area serves without one.
    const bool lbRestored = abShow && lpWindow->restoreDockWidget(lpDock);
    if (!lbRestored)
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
            lpDock->setFloating(true);
            lpDock->hide();
            PlaceBesideOnFirstShow(lpDock, lpWindow);
        }
    }

    QAction* lpToggle = lpDock->toggleViewAction();
    tsPluginRecord* lpRecord = mParts.Manager->GetPlugin(anKey);
    lpToggle->setIcon(lpRecord->Interface->Icon(apWidget->objectName()));
    lpToggle->setData(anKey);
    mParts.ToolBar->addAction(lpToggle);
}

void tcPluginHost::LoadWidgetSettings()
{
    QSettings& lrSettings = *mParts.Settings;
    for (const tsPluginRecord* lpRecord : mParts.Manager->GetPlugins())
        for (QWidget* lpWidget : lpRecord->Widgets)
        {
            auto* lpPravix = qobject_cast<PravixWidget*>(lpWidget);
            if (!lpPravix) continue;
            lrSettings.beginGroup(lpWidget->objectName());
            lpPravix->LoadSettings(lrSettings);
            lrSettings.endGroup();
        }
    mbWidgetSettingsLoaded = true;
}

QStringList tcPluginHost::SaveWidgetSettings()
{
    QStringList lcLoaded;
    for (const tsPluginRecord* lpRecord : mParts.Manager->GetPlugins())
    {
        const RodEvePluginIface* lpPlugin = lpRecord->Interface;
        if (!lpPlugin) continue;
        const bool lbListed = !lpPlugin->IsShownByDefault();
        if (lpPlugin->IsMdiWidget())
        {
            for (int lnIndex = 0; lnIndex < lpRecord->Widgets.size(); ++lnIndex)
            {
                QWidget* lpWidget = lpRecord->Widgets.at(lnIndex);
                SaveWidget(lpWidget, true);
                // A widget without sub-window is saved but not recreated.
                const auto* lpPravix = qobject_cast<const PravixWidget*>(lpWidget);
                if (lbListed && lpPravix && lpPravix->GetSubWindow())
                    lcLoaded.append(LoadedListName(ListedObjectName(lpWidget, lpPlugin->Name(), lnIndex)));
            }
        }
        else
        {
            qDebug().noquote() << QStringLiteral("CentralWidget: %1 Num: %2")
                                      .arg(lpPlugin->Name())
                                      .arg(lpRecord->Widgets.size());
            for (QWidget* lpWidget : lpRecord->Widgets)
            {
                SaveWidget(lpWidget, false);
                if (lbListed) lcLoaded.append(LoadedListName(lpWidget->objectName()));
            }
        }
    }
    return lcLoaded;
}

void tcPluginHost::SaveWidget(QWidget* apWidget, bool abWithPlacement)
{
    auto* lpPravix = qobject_cast<PravixWidget*>(apWidget);
    if (!lpPravix) return;
    QSettings& lrSettings = *mParts.Settings;
    lrSettings.beginGroup(apWidget->objectName());
    lpPravix->SaveSettings(lrSettings);
    if (abWithPlacement)
        if (const QMdiSubWindow* lpSubWindow = lpPravix->GetSubWindow())
        {
            lrSettings.setValue(kSubWindowGeometryKey, lpSubWindow->saveGeometry());
            lrSettings.setValue(kPositionKey, lpSubWindow->pos());
        }
    lrSettings.endGroup();
}

void tcPluginHost::TabWithAreaPeer(QDockWidget* apDock, Qt::DockWidgetArea aeArea)
{
    QMainWindow* lpWindow = mParts.Window;
    for (QDockWidget* lpOther : lpWindow->findChildren<QDockWidget*>())
        if (lpOther != apDock && !lpOther->isFloating() && !lpOther->isHidden() &&
            lpWindow->dockWidgetArea(lpOther) == aeArea)
        {
            lpWindow->tabifyDockWidget(lpOther, apDock);
            apDock->raise();
            return;
        }
}

QDockWidget* tcPluginHost::DockOf(const QWidget* apWidget) const
{
    for (QDockWidget* lpDock : mParts.Window->findChildren<QDockWidget*>())
        if (lpDock->widget() && tcDockScrollArea::FormOf(lpDock->widget()) == apWidget) return lpDock;
    return nullptr;
}

void tcPluginHost::WarnMissingConfiguration(const QString& acText)
{
    tcDialogPrompt::Current().Warning(nullptr, QCoreApplication::applicationName(), acText);
    qWarning().noquote() << acText;
}

void tcPluginHost::WriteStartupLog(const QString& acRootFolder) const
{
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

bool tcPluginHost::ShowStatus(const QString& acText)
{
    // Called directly, not through a signal: the window logs the text without a sender's name.
    return HasMethod(mParts.Window, kStatusSlot) &&
           QMetaObject::invokeMethod(mParts.Window, "onStatusUpdate", Qt::DirectConnection,
                                     Q_ARG(QString, acText));
}

bool tcPluginHost::EmitSplashMessage(const QString& acText)
{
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
    if (auto* lpHost = dynamic_cast<MainAppIface*>(mParts.Window))
        lpHost->LogMessage(acText);
    else
        qWarning().noquote() << acText;
}
