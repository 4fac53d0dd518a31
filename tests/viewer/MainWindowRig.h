// MainWindowRig.h - the main window as the viewer's window tests start it: a plugin list file in a
// temporary folder, written once, and for each test a new window on cleared settings with the log
// listener's port 0, so no test listens on the network.
#pragma once

#include "AppGlobal.h"
#include "MainGuiWindow.h"
#include "Startup.h"

#include <QByteArray>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// Writes acText as the plugin list file "PluginManager.ini" of acFolder; its path, or an empty text
// when it cannot be written.
inline QString WritePluginListFile(const QTemporaryDir& acFolder, const QByteArray& acText)
{
    const QString lcPath = acFolder.filePath(QStringLiteral("PluginManager.ini"));
    QFile lcFile(lcPath);
    if (!acFolder.isValid() || !lcFile.open(QIODevice::WriteOnly)) return QString();
    return lcFile.write(acText) == acText.size() ? lcPath : QString();
}

// A new main window, initialised, that reads its plugin list from acPluginFile.
inline std::unique_ptr<tcMainGuiWindow> NewMainWindow(const QString& acPluginFile)
{
    QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
    lpSettings->clear();
    lpSettings->setValue(QStringLiteral("Log Window/LogPort"), 0);
    auto lpWindow = std::make_unique<tcMainGuiWindow>();
    lpWindow->setProperty(kPluginFileProperty, acPluginFile);
    lpWindow->Init();
    return lpWindow;
}
