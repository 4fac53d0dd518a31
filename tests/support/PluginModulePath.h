// PluginModulePath.h - where the build put a plugin module. VX_PLUGIN_DIR, the one folder every
// plugin module is built into, comes with the test's build (cmake/PluginTests.cmake).
#pragma once

#include <QDir>
#include <QString>

#ifndef VX_PLUGIN_DIR
#error "VX_PLUGIN_DIR names the folder the plugin modules are built into (cmake/PluginTests.cmake)"
#endif

// "connectdock" gives libconnectdock.so in that folder.
inline QString PluginModulePath(const QString& acModule)
{
    return QDir(QStringLiteral(VX_PLUGIN_DIR)).filePath(QStringLiteral("lib%1.so").arg(acModule));
}
