// PluginHostSettings.cpp - every plugin widget's settings in the group named by its object name, and
// the list of widgets to recreate at the next start.
#include "PluginHost.h"

#include "LoadedWidgetList.h"
#include "PluginManager.h"
#include "PluginPlacementKeys.h"
#include "PluginRecord.h"
#include "PravixWidget.h"
#include "RodEvePluginIface.h"

#include <QDebug>
#include <QMdiSubWindow>
#include <QSettings>

namespace
{
// A widget without object name (the image window keeps its settings at the top level) is listed
// under its plugin's name and its number, as numbered windows name themselves, so that start-up
// finds it again.
QString ListedObjectName(const QWidget* apWidget, const QString& acPluginName, int anIndex)
{
    const QString lcName = apWidget->objectName();
    return lcName.isEmpty() ? QStringLiteral("%1 %2").arg(acPluginName).arg(anIndex) : lcName;
}
} // namespace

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
