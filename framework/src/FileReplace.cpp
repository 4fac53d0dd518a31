// FileReplace.cpp - saving a file by writing a new one beside it and renaming it over the old.
#include "FileReplace.h"

#include "BoundedFile.h"
#include "FileWrites.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// New files get read and write for everyone the process's umask allows, as QFile creates them.
constexpr mode_t kNewSaveMode = 0666;
constexpr mode_t kPermissionBits = 07777;
// Names tried for the new file before giving up (each is random; a clash is a left-over file).
constexpr int kNewNameTries = 16;

QString SaveTr(const char* acText)
{
    return QCoreApplication::translate("FileReplace", acText);
}

QString SaveErrnoText(int anErrno)
{
    return QString::fromLocal8Bit(std::strerror(anErrno));
}
} // namespace

tcFileReplacement::tcFileReplacement(const QString& acTarget) : mcTarget(acTarget), mcFinalPath(acTarget) {}

tcFileReplacement::~tcFileReplacement()
{
    Discard();
}

void tcFileReplacement::SetError(const QString& acCause)
{
    if (mcError.isEmpty()) mcError = SaveTr("The file %1 cannot be saved: %2").arg(mcTarget, acCause);
}

void tcFileReplacement::Fail(int anErrno)
{
    SetError(SaveErrnoText(anErrno));
}

void tcFileReplacement::Discard()
{
    if (mnFd >= 0) ::close(mnFd);
    mnFd = -1;
    if (!mbCommitted && !mcNewPath.isEmpty()) ::unlink(QFile::encodeName(mcNewPath).constData());
    mcNewPath.clear();
}

bool tcFileReplacement::Begin()
{
    if (mcTarget.isEmpty())
    {
        SetError(SaveTr("no file was named"));
        return false;
    }
    // A link is kept: the regular file it names is replaced.
    struct stat lsStat;
    bool lbExists = ::stat(QFile::encodeName(mcTarget).constData(), &lsStat) == 0;
    if (lbExists && !S_ISREG(lsStat.st_mode))
    {
        SetError(SaveTr("it is %1, not a regular file").arg(NonRegularFileKind(lsStat.st_mode)));
        return false;
    }
    if (lbExists) mcFinalPath = QFileInfo(mcTarget).canonicalFilePath();
    if (mcFinalPath.isEmpty()) mcFinalPath = mcTarget;
    const QFileInfo lcFinal(mcFinalPath);
    for (int lnTry = 0; lnTry < kNewNameTries && mnFd < 0; ++lnTry)
    {
        mcNewPath = QStringLiteral("%1/.%2.new-%3")
                        .arg(lcFinal.absolutePath(), lcFinal.fileName())
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        mnFd = ::open(QFile::encodeName(mcNewPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                      kNewSaveMode);
        if (mnFd < 0 && errno != EEXIST) break;
    }
    if (mnFd < 0)
    {
        SetError(SaveErrnoText(errno));
        mcNewPath.clear();
        return false;
    }
    // The saved file keeps the rights the old one had.
    if (lbExists) ::fchmod(mnFd, lsStat.st_mode & kPermissionBits);
    return true;
}

bool tcFileReplacement::Write(const QByteArray& acBytes)
{
    if (mnFd < 0 || !mcError.isEmpty()) return false;
    iovec lcPart{const_cast<char*>(acBytes.constData()), size_t(acBytes.size())};
    if (acBytes.isEmpty() || WriteAllParts(mnFd, &lcPart, 1)) return true;
    Fail(errno);
    return false;
}

bool tcFileReplacement::Commit()
{
    if (mnFd < 0 || !mcError.isEmpty())
    {
        Discard();
        return false;
    }
    // A full disk may show only when the data goes out.
    if (::fsync(mnFd) != 0 && errno != EINVAL)
    {
        Fail(errno);
        Discard();
        return false;
    }
    const int lnFd = mnFd;
    mnFd = -1;
    if (::close(lnFd) != 0)
    {
        Fail(errno);
        Discard();
        return false;
    }
    if (::rename(QFile::encodeName(mcNewPath).constData(), QFile::encodeName(mcFinalPath).constData()) != 0)
    {
        Fail(errno);
        Discard();
        return false;
    }
    mbCommitted = true;
    return true;
}

QString ReplaceFileWith(const QString& acPath, const QByteArray& acBytes)
{
    tcFileReplacement lcSave(acPath);
    if (lcSave.Begin() && lcSave.Write(acBytes) && lcSave.Commit()) return QString();
    return lcSave.Error();
}

QString NonRegularTargetRefusal(const QString& acPath)
{
    struct stat lsStat;
    if (::stat(QFile::encodeName(acPath).constData(), &lsStat) != 0 || S_ISREG(lsStat.st_mode)) return QString();
    return SaveTr("The file %1 cannot be saved: it is %2, not a regular file").arg(acPath, NonRegularFileKind(lsStat.st_mode));
}

int OpenRegularForWriting(const QString& acPath, int anAccess, unsigned anMode, QString& arError)
{
    // Non-blocking and without truncation until the descriptor is known to be a regular file: a
    // FIFO without a reader fails at once, and a device is never written to.
    int lnFd = -1;
    do
        lnFd = ::open(QFile::encodeName(acPath).constData(), anAccess | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                      mode_t(anMode));
    while (lnFd < 0 && errno == EINTR);
    struct stat lsStat;
    if (lnFd >= 0 && ::fstat(lnFd, &lsStat) == 0 && !S_ISREG(lsStat.st_mode))
    {
        ::close(lnFd);
        arError = SaveTr("it is %1, not a regular file").arg(NonRegularFileKind(lsStat.st_mode));
        return -1;
    }
    if (lnFd >= 0 && ::ftruncate(lnFd, 0) == 0) return lnFd;
    arError = SaveErrnoText(errno);
    if (lnFd >= 0) ::close(lnFd);
    return -1;
}
