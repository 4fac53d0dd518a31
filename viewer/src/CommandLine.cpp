// CommandLine.cpp - the viewer's command-line options, matched with plain C string comparisons.
#include "CommandLine.h"

#include <QDebug>

#include <cstring>

namespace
{
constexpr char kInternalOption[] = "-internal";
constexpr size_t kInternalMatchChars = 9; // the whole word: longer arguments match too
constexpr char kLogFileOption[] = "-logfile";
constexpr size_t kLogFileMatchChars = 11; // past the terminator: only the exact word matches
constexpr char kPluginFileOption[] = "-pluginfile";
constexpr size_t kPluginFileMatchChars = 8; // "-pluginf": abbreviations and longer words match
constexpr char kPluginRootOption[] = "-p";
} // namespace

tsViewerCommandLine ScanViewerCommandLine(int argc, const char* const* argv)
{
    tsViewerCommandLine lsLine;
    for (int lnArg = 1; lnArg < argc; ++lnArg)
    {
        const char* lpArg = argv[lnArg];
        const bool lbHasValue = lnArg + 1 < argc;
        if (std::strncmp(lpArg, kInternalOption, kInternalMatchChars) == 0)
        {
            qDebug() << "Internal user selected...";
            lsLine.Internal = true;
        }
        else if (std::strncmp(lpArg, kLogFileOption, kLogFileMatchChars) == 0 && lbHasValue)
        {
            ++lnArg; // the log file's name has no use, but it is not scanned as an option
        }
        else if (std::strncmp(lpArg, kPluginFileOption, kPluginFileMatchChars) == 0 && lbHasValue)
        {
            lsLine.PluginFile = QString::fromLocal8Bit(argv[++lnArg]);
        }
    }
    return lsLine;
}

QString PluginRootFolder(const QStringList& acArguments)
{
    const int lnIndex = acArguments.indexOf(QString::fromLatin1(kPluginRootOption));
    if (lnIndex < 0 || lnIndex + 1 >= acArguments.size()) return QString();
    return acArguments.at(lnIndex + 1);
}
