// MainGuiWindowPlugins.cpp - the main window's plugin operations, which its plugin host carries
// out: discovery and loading at start-up, the plugin group of a camera model, and the widgets'
// settings and closing at shutdown.
#include "MainGuiWindow.h"

#include "AppGlobal.h"
#include "PluginHost.h"
#include "PluginManager.h"
#include "ui_MainGuiWindow.h"

#include <QSettings> // before the host's QPointer<QSettings> is used

void tcMainGuiWindow::SetupPlugins(const QString& acRootFolder)
{
    tsPluginHostParts lsParts;
    lsParts.Window = this;
    lsParts.MdiArea = mpMdiArea;
    lsParts.PluginsMenu = mpPluginsMenu;
    lsParts.NewMenu = mpNewMenu;
    lsParts.ToolBar = mpUi->mainToolBar;
    lsParts.Settings = tcAppGlobal::Instance().GetSettings();
    lsParts.Manager = mpPluginManager;
    mpPluginHost = new tcPluginHost(lsParts, this);
    mpPluginHost->SetLoadedWidgetList(mcLoadedWidgets);
    mpPluginHost->setupPlugins(acRootFolder);
}

void tcMainGuiWindow::updatePluginMenu(const QString& ModelNum)
{
    // Before Init has made the menus there is nothing to switch.
    if (mpPluginHost) mpPluginHost->updatePluginMenu(ModelNum);
}

QStringList tcMainGuiWindow::SavePluginWidgets()
{
    // Without a host no widget exists, and the stored list stays as it was read.
    return mpPluginHost ? mpPluginHost->SaveWidgetSettings() : mcLoadedWidgets;
}

void tcMainGuiWindow::CloseAllPluginWidgets()
{
    mpPluginManager->CleanUp();
}

QString tcMainGuiWindow::CurrentPluginGroup() const
{
    return mpPluginHost ? mpPluginHost->CurrentGroup() : QString();
}

QDir tcMainGuiWindow::PluginsFolder() const
{
    return mpPluginHost ? QDir(mpPluginHost->PluginsFolder()) : QDir();
}
