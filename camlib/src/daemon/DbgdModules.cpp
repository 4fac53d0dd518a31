// DbgdModules.cpp - the module folder scan.
#include "daemon/DbgdModules.h"

#include "logging/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kLifecycleLevel = 1;
constexpr int kDetailLevel = 3;
constexpr const char* kModulePrefix = "wb_";
constexpr const char* kModuleSuffix = ".so";
constexpr const char* kSkippedModules[] = {"wb_log.so", "wb_echo.so"};
// A path must be longer than the shortest module path ("/wb_.so" is seven characters).
constexpr size_t kMinModulePathChars = 7;
constexpr mode_t kOthersMayWrite = S_IWGRP | S_IWOTH;

bool EndsWith(const std::string& acText, const std::string& acEnd)
{
    return acText.size() >= acEnd.size() &&
           acText.compare(acText.size() - acEnd.size(), acEnd.size(), acEnd) == 0;
}

std::vector<std::string> EntryNames(DIR* apFolder)
{
    std::vector<std::string> lcNames;
    errno = 0;
    while (const dirent* lpEntry = readdir(apFolder))
    {
        lcNames.emplace_back(lpEntry->d_name);
        errno = 0;
    }
    if (errno != 0) fprintf(stderr, "dbgd: listing the module folder: %s\n", strerror(errno));
    std::sort(lcNames.begin(), lcNames.end());
    return lcNames;
}

// False (logged) when the module file may not be loaded.
bool ModuleFileUsable(int anFolder, const std::string& acEntry, const std::string& acPath, tcLog& arLog)
{
    struct stat lsStat;
    if (fstatat(anFolder, acEntry.c_str(), &lsStat, AT_SYMLINK_NOFOLLOW) != 0)
    {
        arLog.logSystemError("dbgd: module %s cannot be read", acPath.c_str());
        return false;
    }
    if (!S_ISREG(lsStat.st_mode))
    {
        arLog.LogError("dbgd: module refused (not a regular file): %s", acPath.c_str());
        return false;
    }
    if ((lsStat.st_mode & kOthersMayWrite) != 0)
    {
        arLog.LogError("dbgd: module refused (writable by group or others): %s", acPath.c_str());
        return false;
    }
    return true;
}
} // namespace

bool IsDbgdModuleName(const std::string& acEntry)
{
    if (acEntry.compare(0, strlen(kModulePrefix), kModulePrefix) != 0 || !EndsWith(acEntry, kModuleSuffix))
        return false;
    return std::none_of(std::begin(kSkippedModules), std::end(kSkippedModules),
                        [&](const char* acSkipped) { return acEntry == acSkipped; });
}

int LoadDbgdModules(const std::string& acFolder, tcLog& arLog)
{
    if (acFolder.size() > kMaxDbgdModulePathChars)
    {
        arLog.LogError("dbgd: module folder refused (longer than %d characters)",
                       static_cast<int>(kMaxDbgdModulePathChars));
        return 0;
    }
    std::string lcFolder = acFolder;
    if (lcFolder.size() > 1 && lcFolder.back() == '/') lcFolder.pop_back();
    arLog.logDebug(kLifecycleLevel, "dbgd: scanning directory %s for loadable modules...\n",
                   lcFolder.c_str());
    if (lcFolder.empty() || lcFolder[0] != '/')
    {
        arLog.LogError("dbgd: module folder refused (not an absolute path): %s", lcFolder.c_str());
        return 0;
    }

    const int lnFolder = open(lcFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat lsStat;
    if (lnFolder < 0 || fstat(lnFolder, &lsStat) != 0)
    {
        fprintf(stderr, "dbgd: %s: %s\n", lcFolder.c_str(), strerror(errno));
        if (lnFolder >= 0) close(lnFolder);
        return 0;
    }
    if ((lsStat.st_mode & kOthersMayWrite) != 0)
    {
        arLog.LogError("dbgd: module folder refused (writable by group or others): %s", lcFolder.c_str());
        close(lnFolder);
        return 0;
    }
    DIR* lpListing = fdopendir(dup(lnFolder));
    if (lpListing == nullptr)
    {
        fprintf(stderr, "dbgd: %s: %s\n", lcFolder.c_str(), strerror(errno));
        close(lnFolder);
        return 0;
    }
    const std::vector<std::string> lcEntries = EntryNames(lpListing);
    closedir(lpListing);

    int lnLoaded = 0;
    for (const std::string& lcEntry : lcEntries)
    {
        const std::string lcPath = lcFolder + "/" + lcEntry;
        arLog.logDebug(kDetailLevel, "Found file: %s", lcPath.c_str());
        if (lcPath.size() <= kMinModulePathChars || !IsDbgdModuleName(lcEntry)) continue;
        if (lcPath.size() > kMaxDbgdModulePathChars)
        {
            arLog.LogError("dbgd: module refused (path longer than %d characters): %s",
                           static_cast<int>(kMaxDbgdModulePathChars), lcPath.c_str());
            continue;
        }
        if (!ModuleFileUsable(lnFolder, lcEntry, lcPath, arLog)) continue;
        arLog.logDebug(kLifecycleLevel, "loading module %s", lcPath.c_str());
        // Modules stay loaded: their handlers are registered until they remove them.
        if (dlopen(lcPath.c_str(), RTLD_NOW | RTLD_LOCAL) == nullptr)
        {
            const char* lcReason = dlerror();
            arLog.LogError("Error Loading module %s: %s", lcPath.c_str(),
                           lcReason != nullptr ? lcReason : "unknown");
            continue;
        }
        ++lnLoaded;
    }
    close(lnFolder);
    return lnLoaded;
}
