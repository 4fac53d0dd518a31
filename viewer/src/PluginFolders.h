// PluginFolders.h - where the viewer looks for its plugin libraries and PluginManager.ini.
//
// Installed layout (also the build tree: cmake/Plugins.cmake builds every plugin into
// <build>/viewer/plugins beside the executable): the libraries and PluginManager.ini lie in the
// folder "plugins" beside the executable.
// Development layout: chosen by a plugin root folder on the command line ("-p <folder>"), or when
// the executable lies in a per-configuration folder whose name ends in "debug" or "release" (a
// multi-configuration build), whose parent then holds the folder "plugins". PluginManager.ini lies
// in the root folder; the libraries in it and in each of its sub-folders (one per plugin).
#pragma once

#include <QString>
#include <QStringList>

// The name of the plugin configuration file.
inline constexpr char kPluginConfigurationFile[] = "PluginManager.ini";

struct tsPluginFolders
{
    bool Development = false;  // the development layout applies
    QString PluginsFolder;     // absolute path of the folder the libraries are looked for in
    QString ConfigurationPath; // the plugin configuration file
};

// acRootFolder: the "-p" folder, empty when none was given; acApplicationDir: the executable's
// folder; acConfigurationFile: the "-pluginfile" path, empty when none was given.
tsPluginFolders ChoosePluginFolders(const QString& acRootFolder, const QString& acApplicationDir,
                                    const QString& acConfigurationFile);

// The absolute paths of the candidate libraries ("*.so"), sorted by name within each folder so that
// the plugin keys do not depend on the order the file system lists them in.
QStringList FindPluginLibraries(const tsPluginFolders& arFolders);
