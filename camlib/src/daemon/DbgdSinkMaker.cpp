// DbgdSinkMaker.cpp - the LOG command's sinks, with its files kept inside the log folder.
#include "daemon/DbgdSinkMaker.h"

#include "sinks/LogBuffer.h"
#include "sinks/LogFile.h"
#include "sinks/LogStream.h"
#include "sinks/MakeLogConsumer.h"

#include <climits>
#include <fcntl.h>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// NAME_MAX is the longest single file name the system takes.
constexpr size_t kMaxNameChars = NAME_MAX;
constexpr const char* kWorkingFolder = ".";

bool IsNameChar(char acChar)
{
    return (acChar >= 'a' && acChar <= 'z') || (acChar >= 'A' && acChar <= 'Z') ||
           (acChar >= '0' && acChar <= '9') || acChar == '.' || acChar == '_' || acChar == '-';
}
} // namespace

bool IsPlainSinkName(const std::string& acName)
{
    // A leading '.' refuses ".", ".." and hidden names, and a leading '-' refuses option-like
    // names. Since '/' is never a name character, a name cannot reach outside the folder.
    if (acName.empty() || acName.size() > kMaxNameChars || acName[0] == '.' || acName[0] == '-') return false;
    for (char lcChar : acName)
        if (!IsNameChar(lcChar)) return false;
    return true;
}

tcLogConsumerPtr tcDbgdSinks::Buffer(int anLines)
{
    return std::make_shared<tcLogBuffer>(anLines);
}

tcLogConsumerPtr tcDbgdSinks::StandardOutput()
{
    return std::make_shared<tcLogStream>(&std::cout, ",cout");
}

tcLogConsumerPtr tcDbgdSinks::File(const std::string& acName)
{
    if (!IsPlainSinkName(acName)) return nullptr;
    const std::string lcFolder = mFolder.empty() ? kWorkingFolder : mFolder;
    // The folder is opened as a descriptor and the file is opened relative to it with openat, so
    // the name is resolved only inside that folder.
    const int lnFolder = open(lcFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lnFolder < 0) return nullptr;
    // Non-blocking for the open only: a FIFO planted under the name must not hang the client.
    const int lnFd = openat(lnFolder, acName.c_str(),
                            O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK,
                            tcLogFile::kCreateMode);
    close(lnFolder);
    if (lnFd < 0) return nullptr;
    struct stat lsStat;
    // fstat refuses a FIFO, a device or anything else that is not a regular file. F_SETFL then
    // drops O_NONBLOCK, so the log writes block normally.
    if (fstat(lnFd, &lsStat) != 0 || !S_ISREG(lsStat.st_mode) ||
        fcntl(lnFd, F_SETFL, O_WRONLY | O_APPEND) != 0)
    {
        close(lnFd);
        return nullptr;
    }
    return std::make_shared<tcLogFile>(lnFd, lcFolder + "/" + acName);
}

tcLogConsumerPtr tcDbgdSinks::FromUri(const std::string& acUri)
{
    return MakeLogConsumer(acUri.c_str());
}
