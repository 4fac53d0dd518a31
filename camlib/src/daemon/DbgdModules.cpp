// DbgdModules.cpp - the module folder scan: checks on the folder and on each module's open
// descriptor, and loading through that descriptor.
#include "daemon/DbgdModules.h"
#include "daemon/DbgdLevels.h"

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

namespace
{
constexpr int kModuleDetailLevel = 3;
constexpr const char* kModulePrefix = "wb_";
constexpr const char* kModuleSuffix = ".so";
constexpr const char* kSkippedModules[] = {"wb_log.so", "wb_echo.so"};
// A path must be longer than the shortest module path ("/wb_.so" is seven characters).
constexpr size_t kMinModulePathChars = 7;
constexpr mode_t kOthersMayWrite = S_IWGRP | S_IWOTH;
constexpr uid_t kRootUser = 0;
// The name under which the loader opens a descriptor: the file it refers to, not a path.
constexpr const char* kDescriptorPathFormat = "/proc/self/fd/%d";
constexpr size_t kDescriptorPathChars = 32;

bool EndsWith(const std::string& acText, const std::string& acEnd)
{
    return acText.size() >= acEnd.size() &&
           acText.compare(acText.size() - acEnd.size(), acEnd.size(), acEnd) == 0;
}

std::vector<std::string> EntryNames(DIR* apFolder, const std::string& acFolder, tcLog& arLog)
{
    std::vector<std::string> lcNames;
    errno = 0;
    while (const dirent* lpEntry = readdir(apFolder))
    {
        lcNames.emplace_back(lpEntry->d_name);
        errno = 0;
    }
    if (errno != 0) arLog.logSystemError("dbgd: module folder %s cannot be listed", acFolder.c_str());
    std::sort(lcNames.begin(), lcNames.end());
    return lcNames;
}

// Why the module folder could not be opened, in the daemon's log (errors reach standard error
// through the log's error console too).
void LogFolderFailure(const std::string& acFolder, tcLog& arLog)
{
    if (errno == ENOENT)
        arLog.LogError("dbgd: module folder refused (missing): %s", acFolder.c_str());
    else if (errno == ENOTDIR)
        arLog.LogError("dbgd: module folder refused (not a folder): %s", acFolder.c_str());
    else
        arLog.logSystemError("dbgd: module folder %s cannot be opened", acFolder.c_str());
}

// Only the process's own user and root may have put a file where the daemon loads code from.
bool OwnedByUs(const struct stat& arStat)
{
    return arStat.st_uid == geteuid() || arStat.st_uid == kRootUser;
}

// False (logged) when the checked file may not be loaded: what (for the log) is "module" or
// "module folder".
bool Trusted(const struct stat& arStat, const char* acWhat, const std::string& acPath, tcLog& arLog)
{
    if (!OwnedByUs(arStat))
    {
        arLog.LogError("dbgd: %s refused (owned by another user): %s", acWhat, acPath.c_str());
        return false;
    }
    if ((arStat.st_mode & kOthersMayWrite) != 0)
    {
        arLog.LogError("dbgd: %s refused (writable by group or others): %s", acWhat, acPath.c_str());
        return false;
    }
    return true;
}

// The module opened and checked through its descriptor; -1 (logged) when it may not be loaded.
int OpenModule(int anFolder, const std::string& acEntry, const std::string& acPath, tcLog& arLog)
{
    struct stat lsStat;
    // Looked at before it is opened, so a FIFO or device in the folder is never opened.
    if (fstatat(anFolder, acEntry.c_str(), &lsStat, AT_SYMLINK_NOFOLLOW) != 0)
    {
        arLog.logSystemError("dbgd: module %s cannot be read", acPath.c_str());
        return -1;
    }
    if (!S_ISREG(lsStat.st_mode))
    {
        arLog.LogError("dbgd: module refused (not a regular file): %s", acPath.c_str());
        return -1;
    }
    // The descriptor is what is checked and loaded; no link is followed, and an entry swapped for a
    // FIFO since does not block the open.
    const int lnModule = openat(anFolder, acEntry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (lnModule < 0 || fstat(lnModule, &lsStat) != 0)
    {
        arLog.logSystemError("dbgd: module %s cannot be opened", acPath.c_str());
        if (lnModule >= 0) close(lnModule);
        return -1;
    }
    if (!S_ISREG(lsStat.st_mode))
    {
        arLog.LogError("dbgd: module refused (not a regular file): %s", acPath.c_str());
        close(lnModule);
        return -1;
    }
    if (!Trusted(lsStat, "module", acPath, arLog))
    {
        close(lnModule);
        return -1;
    }
    return lnModule;
}
} // namespace

tcDbgdModuleFile::tcDbgdModuleFile(std::string acPath, int anDescriptor)
    : mcPath(std::move(acPath)), mnDescriptor(anDescriptor)
{
}

tcDbgdModuleFile::~tcDbgdModuleFile()
{
    if (mnDescriptor >= 0) close(mnDescriptor);
}

tcDbgdModuleFile::tcDbgdModuleFile(tcDbgdModuleFile&& arOther) noexcept
    : mcPath(std::move(arOther.mcPath)), mnDescriptor(arOther.Release())
{
}

int tcDbgdModuleFile::Release()
{
    const int lnDescriptor = mnDescriptor;
    mnDescriptor = -1;
    return lnDescriptor;
}

bool IsDbgdModuleName(const std::string& acEntry)
{
    if (acEntry.compare(0, strlen(kModulePrefix), kModulePrefix) != 0 || !EndsWith(acEntry, kModuleSuffix))
        return false;
    return std::none_of(std::begin(kSkippedModules), std::end(kSkippedModules),
                        [&](const char* acSkipped) { return acEntry == acSkipped; });
}

std::vector<tcDbgdModuleFile> CheckDbgdModules(const std::string& acFolder, tcLog& arLog)
{
    std::vector<tcDbgdModuleFile> lcModules;
    if (acFolder.size() > kMaxDbgdModulePathChars)
    {
        arLog.LogError("dbgd: module folder refused (longer than %d characters)",
                       static_cast<int>(kMaxDbgdModulePathChars));
        return lcModules;
    }
    std::string lcFolder = acFolder;
    if (lcFolder.size() > 1 && lcFolder.back() == '/') lcFolder.pop_back();
    arLog.logDebug(kLifecycleLevel, "dbgd: scanning directory %s for loadable modules...\n",
                   lcFolder.c_str());
    if (lcFolder.empty() || lcFolder[0] != '/')
    {
        arLog.LogError("dbgd: module folder refused (not an absolute path): %s", lcFolder.c_str());
        return lcModules;
    }

    // Every module is opened relative to this descriptor: a folder renamed or replaced by a link
    // after this point is not the one scanned.
    const int lnFolder = open(lcFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat lsStat;
    if (lnFolder < 0 || fstat(lnFolder, &lsStat) != 0)
    {
        LogFolderFailure(lcFolder, arLog);
        if (lnFolder >= 0) close(lnFolder);
        return lcModules;
    }
    if (!Trusted(lsStat, "module folder", lcFolder, arLog))
    {
        close(lnFolder);
        return lcModules;
    }
    DIR* lpListing = fdopendir(dup(lnFolder));
    if (lpListing == nullptr)
    {
        arLog.logSystemError("dbgd: module folder %s cannot be listed", lcFolder.c_str());
        close(lnFolder);
        return lcModules;
    }
    const std::vector<std::string> lcEntries = EntryNames(lpListing, lcFolder, arLog);
    closedir(lpListing);

    for (const std::string& lcEntry : lcEntries)
    {
        const std::string lcPath = lcFolder + "/" + lcEntry;
        arLog.logDebug(kModuleDetailLevel, "Found file: %s", lcPath.c_str());
        if (lcPath.size() <= kMinModulePathChars || !IsDbgdModuleName(lcEntry)) continue;
        if (lcPath.size() > kMaxDbgdModulePathChars)
        {
            arLog.LogError("dbgd: module refused (path longer than %d characters): %s",
                           static_cast<int>(kMaxDbgdModulePathChars), lcPath.c_str());
            continue;
        }
        const int lnModule = OpenModule(lnFolder, lcEntry, lcPath, arLog);
        if (lnModule >= 0) lcModules.emplace_back(lcPath, lnModule);
    }
    close(lnFolder);
    return lcModules;
}

void* LoadCheckedDbgdModule(tcDbgdModuleFile& arModule, tcLog& arLog)
{
    arLog.logDebug(kLifecycleLevel, "loading module %s", arModule.Path().c_str());
    char lcName[kDescriptorPathChars];
    snprintf(lcName, sizeof lcName, kDescriptorPathFormat, arModule.Descriptor());
    void* lpHandle = dlopen(lcName, RTLD_NOW | RTLD_LOCAL);
    if (lpHandle == nullptr)
    {
        const char* lcReason = dlerror();
        arLog.LogError("Error Loading module %s: %s", arModule.Path().c_str(),
                       lcReason != nullptr ? lcReason : "unknown");
        return nullptr;
    }
    // Modules stay loaded (their handlers stay registered until they remove them); so does the
    // descriptor that names them.
    arModule.Release();
    return lpHandle;
}

int LoadDbgdModules(const std::string& acFolder, tcLog& arLog)
{
    int lnLoaded = 0;
    for (tcDbgdModuleFile& lrModule : CheckDbgdModules(acFolder, arLog))
        if (LoadCheckedDbgdModule(lrModule, arLog) != nullptr) ++lnLoaded;
    return lnLoaded;
}
