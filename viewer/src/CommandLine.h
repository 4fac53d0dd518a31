// CommandLine.h - the viewer's own options, scanned from argv before the Qt application object
// exists. The scan removes nothing: Qt sees the whole command line afterwards. "-p" is not part of
// this scan; the main window looks it up in the application's argument list (PluginRootFolder).
#pragma once

#include <QString>
#include <QStringList>

struct tsViewerCommandLine
{
    // The value after "-pluginfile" (any argument that begins with its first 8 characters):
    // the path of the plugin configuration file; empty when not given.
    QString PluginFile;
    // Some argument began with "-internal".
    bool Internal = false;
};

// Scans argv[1] to argv[argc - 1]. An option that takes a value consumes the next argument,
// whatever it looks like; without a following argument the option is skipped.
tsViewerCommandLine ScanViewerCommandLine(int argc, const char* const* argv);

// The folder after the first exact "-p" in the argument list; empty when there is none or "-p" is
// the last argument. The list includes the program name, as QCoreApplication::arguments() does.
QString PluginRootFolder(const QStringList& acArguments);
