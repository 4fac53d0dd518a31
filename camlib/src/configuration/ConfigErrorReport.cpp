// ConfigErrorReport.cpp - the configuration file's problems handed on when the library loads it.
#include "configuration/ConfigErrorReport.h"

#include "api/ExportSupport.h"
#include "configuration/ConfigFile.h"
#include "logging/Log.h"

#include <cerrno>
#include <sstream>
#include <sys/stat.h>

namespace
{
constexpr const char* kConfigLogName = "CONFIG";
constexpr int kConfigLogLevel = 0; // errors only, unless CONFIG_DEBUGLEVEL asks for more
constexpr int kStatusHandle = -1;

tcLog& ConfigLog()
{
    // Created once, also under concurrent first calls, and kept for the life of the process.
    static tcLog* const spLog = []
    {
        tcLog* lpFound = tcLog::FindLog(kConfigLogName);
        return lpFound != nullptr ? lpFound : new tcLog(kConfigLogName, kConfigLogLevel);
    }();
    return *spLog;
}

bool NothingThere(const std::string& acPath)
{
    struct stat lsStat;
    return ::lstat(acPath.c_str(), &lsStat) != 0 && errno == ENOENT;
}
} // namespace

std::vector<std::string> ConfigErrorLines(const tcConfigFile& arConfig, bool abNamed)
{
    // Only the one empty name in the list: the file itself was never read.
    const bool lbNothingRead = arConfig.FilesRead().size() == 1;
    if (!abNamed && lbNothingRead && NothingThere(arConfig.FileName())) return {};
    std::vector<std::string> lcLines;
    std::istringstream lcText(arConfig.ErrorText());
    for (std::string lcLine; std::getline(lcText, lcLine);)
        if (!lcLine.empty()) lcLines.push_back(lcLine);
    return lcLines;
}

void ReportConfigErrors(const tcConfigFile& arConfig, bool abNamed)
{
    const tfErrorCallback lpCallback = StatusCallback();
    for (const std::string& lcLine : ConfigErrorLines(arConfig, abNamed))
    {
        ConfigLog().LogError("%s", lcLine.c_str());
        if (lpCallback != nullptr) lpCallback(kStatusHandle, kConfigErrorCode, kConfigErrorSubCode, lcLine.c_str());
    }
}
