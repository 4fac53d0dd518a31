// PluginHostGroups.cpp - the plugin group of a camera model: the plugins that leave it lose their
// menu entries, toolbar actions and widgets; the plugins of the group get theirs, with the widgets
// that were open at the last shutdown; the toolbar holds the group's separators and actions in
// the group's order, as after a start with it; the ticks of the "&Plugins" entries follow their
// widgets.
#include "PluginHost.h"

#include "DockScrollArea.h"
#include "LoadedWidgetList.h"
#include "PluginActions.h"
#include "PluginGroupChooser.h"
#include "PluginManager.h"
#include "PluginRecord.h"
#include "RodEvePluginIface.h"

#include <QAction>
#include <QDebug>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

namespace
{
// Marks the toolbar separators a plugin group put there: the next group takes them away again
// and puts its own.
const char* const kGroupSeparatorProperty = "pluginGroupSeparator";

void RemoveGroupSeparators(QToolBar* apToolBar)
{
    for (QAction* lpAction : apToolBar->actions())
        if (lpAction->property(kGroupSeparatorProperty).toBool())
        {
            apToolBar->removeAction(lpAction);
            lpAction->deleteLater();
        }
}

// A plugin that stays takes its place in the new group's order, after the entries before it.
void MoveToolActionsToEnd(QToolBar* apToolBar, int anKey)
{
    for (QAction* lpAction : apToolBar->actions())
        if (CarriesKey(lpAction, anKey))
        {
            apToolBar->removeAction(lpAction);
            apToolBar->addAction(lpAction);
        }
}
} // namespace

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
    RemoveGroupSeparators(mParts.ToolBar);

    // Plugins of the group, in key order.
    for (int lnEntry = 0; lnEntry < lcKeys.size(); ++lnEntry)
    {
        if (!IsPluginEntryKey(lcKeys.at(lnEntry))) continue;
        const QString& lcValue = lcValues.at(lnEntry);
        if (IsSeparatorEntry(lcValue))
            mParts.ToolBar->addSeparator()->setProperty(kGroupSeparatorProperty, true);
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
        RemoveWidget(anKey, lpWidget, apRecord);
    }
}

void tcPluginHost::RemoveWidget(int anKey, QWidget* apWidget, const tsPluginRecord* apRecord)
{
    // What the widget holds now is kept for the next time its plugin's group is selected.
    SaveWidget(apWidget, apRecord->Interface->IsMdiWidget());
    // Its deletion waits for the event loop, but the camera handle the switch announces next
    // belongs to the next camera: a leaving capture dock would program that camera with its own
    // settings (bin codes, test pattern, cooling). From here on it hears nothing of the window.
    QObject::disconnect(mParts.Window, nullptr, apWidget, nullptr);
    for (QObject* lpPart : apWidget->findChildren<QObject*>())
        QObject::disconnect(mParts.Window, nullptr, lpPart, nullptr);

    if (QDockWidget* lpDock = DockOf(apWidget))
    {
        if (!apRecord->Interface->AllowsMultipleInstances()) mcShownWhenLeft.insert(anKey, !lpDock->isHidden());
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
        if (lpAction->text() == acName) // already offered
        {
            MoveToolActionsToEnd(mParts.ToolBar, lpAction->data().toInt());
            return;
        }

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

    // A dock that left with an earlier group comes back open or closed as it left; otherwise the
    // widgets that were open at the last shutdown are made again.
    const bool lbLoad = mbWidgetSettingsLoaded;
    const QStringList lcEntries = MatchingLoadedEntries(mcLoaded, lpPlugin->Name());
    const auto lcLeft = mcShownWhenLeft.constFind(lnKey);
    if (!lbMulti && lcLeft != mcShownWhenLeft.constEnd())
        showPlugin(lnKey, 0, lcLeft.value(), lbLoad);
    else if (lcEntries.isEmpty())
    {
        if (!lbMulti) showPlugin(lnKey, 0, lpPlugin->IsShownByDefault(), lbLoad);
    }
    else
    {
        for (const QString& lcEntry : lcEntries)
        {
            int lnInstance = 0;
            if (SavedInstanceNumber(lcEntry, &lnInstance))
                showPlugin(lnKey, lnInstance, true, lbLoad);
            else if (!lbMulti)
                showPlugin(lnKey, 0, true, lbLoad);
        }
    }

    QAction* lpEntry = mParts.PluginsMenu->addAction(lpPlugin->Name());
    lpEntry->setData(lnKey);
    // A multi-instance plugin's entry opens a new window, as "&New" and the toolbar do; an entry
    // that did nothing would look broken.
    connect(lpEntry, &QAction::triggered, this, &tcPluginHost::createPluginWidgetInstance);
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
        BindMenuTick(lnKey);
    }
}

QAction* tcPluginHost::MenuEntryOf(int anKey) const
{
    for (QAction* lpAction : mParts.PluginsMenu->actions())
        if (lpAction->isCheckable() && CarriesKey(lpAction, anKey)) return lpAction;
    return nullptr;
}

void tcPluginHost::BindMenuTick(int anKey)
{
    QAction* lpEntry = MenuEntryOf(anKey);
    const tsPluginRecord* lpRecord = mParts.Manager->GetPlugin(anKey);
    if (!lpEntry || !lpRecord) return;
    if (lpRecord->Widgets.isEmpty())
    {
        lpEntry->setChecked(false);
        return;
    }
    QWidget* lpWidget = lpRecord->Widgets.first();
    if (QDockWidget* lpDock = DockOf(lpWidget))
    {
        // Ticked while the dock is open, also behind another dock's tab; its show/hide action
        // follows every show and hide, by the operator, the toolbar or a restored layout.
        lpEntry->setChecked(!lpDock->isHidden());
        connect(lpDock->toggleViewAction(), &QAction::toggled, lpEntry, &QAction::setChecked, Qt::UniqueConnection);
        return;
    }
    // A sub-window closed takes its widget with it.
    lpEntry->setChecked(true);
    connect(lpWidget, &QObject::destroyed, lpEntry, [lpEntry]() { lpEntry->setChecked(false); });
}

