// PluginFolders.cpp - the two folder layouts of the plugins.
#include "PluginFolders.h"

#include <QDir>
#include <QFileInfo>

namespace
{
// Resolved against the executable's folder: as a sibling of it in the development layout, as a
// child of it otherwise.
constexpr char kInstalledSubFolder[] = "plugins";
const QStringList kLibraryFilter{QStringLiteral("*.so")};

QStringList LibrariesIn(const QDir& arFolder)
{
    QStringList lcPaths;
    // Only files directly in the folder, sorted by name; the filter is matched against the whole
    // file name.
    const QFileInfoList lcFiles = arFolder.entryInfoList(kLibraryFilter, QDir::Files, QDir::Name);
    for (const QFileInfo& lcFile : lcFiles)
        lcPaths.append(lcFile.absoluteFilePath());
    return lcPaths;
}
} // namespace

tsPluginFolders ChoosePluginFolders(const QString& acRootFolder, const QString& acApplicationDir,
                                    const QString& acConfigurationFile)
{
    tsPluginFolders lsFolders;
    const QDir lcApplicationDir(acApplicationDir);
    // Lower-cased so the test ignores case. For example, "/x/build/Debug" gives "debug" and the
    // development layout, while "/opt/viewer/bin" gives the installed one.
    const QString lcDirName = lcApplicationDir.dirName().toLower();
    lsFolders.Development = !acRootFolder.isEmpty() || lcDirName.endsWith(QLatin1String("debug")) ||
                            lcDirName.endsWith(QLatin1String("release"));

    // A given root folder wins and is made absolute against the current directory.
    if (!acRootFolder.isEmpty())
        lsFolders.PluginsFolder = QDir(acRootFolder).absolutePath();
    else if (lsFolders.Development)
        lsFolders.PluginsFolder = QDir::cleanPath(
            lcApplicationDir.absoluteFilePath(QStringLiteral("../%1").arg(kInstalledSubFolder)));
    else
        // The folder is taken even when it does not exist: nothing beside the executable is loaded
        // in its place.
        lsFolders.PluginsFolder = QDir::cleanPath(lcApplicationDir.absoluteFilePath(kInstalledSubFolder));

    // An explicit configuration path is used as given, without being made absolute.
    lsFolders.ConfigurationPath = !acConfigurationFile.isEmpty()
                                      ? acConfigurationFile
                                      : lsFolders.PluginsFolder + QLatin1Char('/') + kPluginConfigurationFile;
    return lsFolders;
}

QStringList FindPluginLibraries(const tsPluginFolders& arFolders)
{
    const QDir lcFolder(arFolders.PluginsFolder);
    QStringList lcPaths = LibrariesIn(lcFolder);
    // The installed layout searches only the folder itself.
    if (!arFolders.Development) return lcPaths;

    // One level of sub-folders, each in name order, with their libraries appended after the root
    // folder's own; deeper folders are not searched.
    const QFileInfoList lcSubFolders = lcFolder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& lcSubFolder : lcSubFolders)
        lcPaths.append(LibrariesIn(QDir(lcSubFolder.absoluteFilePath())));
    return lcPaths;
}
