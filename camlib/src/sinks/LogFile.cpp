// LogFile.cpp - text-line sink appending to a file.
#include "sinks/LogFile.h"

#include "logging/LogLine.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Starts with a null stream and the error parameters. Both are replaced only when the open
// succeeds, so after a failed open Write returns at once.
tcLogFile::tcLogFile(const std::string& acPath) : tcLogStream(nullptr, ",Error - No file")
{
    mFd = open(acPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, kCreateMode);
    if (mFd < 0) return;
    SetDescription(acPath);
    mParameters = "," + acPath;
}

// From here the sink owns anFd and closes it in the destructor.
tcLogFile::tcLogFile(int anFd, const std::string& acPath) : tcLogStream(nullptr, ",Error - No file")
{
    mFd = anFd;
    if (mFd < 0) return;
    SetDescription(acPath);
    mParameters = "," + acPath;
}

tcLogFile::~tcLogFile()
{
    if (mFd >= 0) close(mFd);
}

void tcLogFile::Write(const tcLogMsg& arMsg)
{
    if (mFd < 0) return;
    const std::string lcLine = FormatLogLine(arMsg) + '\n';
    const char* lpNext = lcLine.data();
    size_t lnLeft = lcLine.size();
    // write may take only part of the line, so the loop resumes after the bytes already written.
    // An EINTR interruption retries the same bytes.
    while (lnLeft > 0)
    {
        const ssize_t lnWritten = write(mFd, lpNext, lnLeft);
        if (lnWritten < 0 && errno == EINTR) continue;
        if (lnWritten <= 0) return; // disk full or the like: the line is lost, the logger goes on
        lpNext += lnWritten;
        lnLeft -= static_cast<size_t>(lnWritten);
    }
}
