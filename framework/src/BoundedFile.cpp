// BoundedFile.cpp - reading a file through one checked descriptor.
#include "BoundedFile.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Bytes asked for per read() when the file's reported size is no guide (an endless file that
// reports 0, a file that grows while read).
constexpr qint64 kReadChunkBytes = 64 * 1024;
// A byte array holds under 2 GiB; no reader's limit comes near this one.
constexpr qint64 kLargestLimitBytes = qint64(1) << 30;

QString Tr(const char* acText)
{
    return QCoreApplication::translate("BoundedFile", acText);
}

QString ErrnoText(int anErrno)
{
    return QString::fromLocal8Bit(std::strerror(anErrno));
}

tsFileBytes Refused(teFileRefusal aeRefusal, const QString& acPath, const QString& acCause)
{
    tsFileBytes lsRead;
    lsRead.Refusal = aeRefusal;
    lsRead.Cause = acCause;
    // A missing file keeps the sentence readers have always given for it.
    lsRead.Reason = aeRefusal == eFileMissing ? Tr("The file %1 does not exist").arg(acPath)
                                              : Tr("The file %1 cannot be read: %2").arg(acPath, acCause);
    return lsRead;
}

QString NotRegularCause(unsigned anStatMode)
{
    return Tr("it is %1, not a regular file").arg(NonRegularFileKind(anStatMode));
}

// Closes the descriptor whichever way the read ends.
struct tsFdCloser
{
    int Fd;
    ~tsFdCloser() { ::close(Fd); }
};
} // namespace

QString NonRegularFileKind(unsigned anStatMode)
{
    if (S_ISFIFO(anStatMode)) return Tr("a FIFO");
    if (S_ISCHR(anStatMode) || S_ISBLK(anStatMode)) return Tr("a device");
    if (S_ISDIR(anStatMode)) return Tr("a folder");
    if (S_ISSOCK(anStatMode)) return Tr("a socket");
    return Tr("not a regular file");
}

tsFileBytes ReadBoundedFile(const QString& acPath, qint64 anLimitBytes)
{
    const qint64 lnMaxBytes = std::min(std::max(anLimitBytes, qint64(0)), kLargestLimitBytes);
    const QByteArray lcName = QFile::encodeName(acPath);
    if (acPath.isEmpty()) return Refused(eFileMissing, acPath, Tr("no file was named"));
    // Non-blocking: opening a FIFO without a writer returns at once, and the descriptor is then
    // refused below before anything is read from it.
    int lnFd = -1;
    do
        lnFd = ::open(lcName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (lnFd < 0 && errno == EINTR);
    if (lnFd < 0)
    {
        const int lnErrno = errno;
        if (lnErrno == ENOENT) return Refused(eFileMissing, acPath, Tr("the file does not exist"));
        // A socket (or a device without its driver) cannot be opened at all; its kind is only named.
        struct stat lsStat;
        if (lnErrno == ENXIO && ::stat(lcName.constData(), &lsStat) == 0 && !S_ISREG(lsStat.st_mode))
            return Refused(eFileNotRegular, acPath, NotRegularCause(lsStat.st_mode));
        return Refused(eFileUnreadable, acPath, Tr("it cannot be opened: %1").arg(ErrnoText(lnErrno)));
    }
    const tsFdCloser lcCloser{lnFd};
    struct stat lsStat;
    if (::fstat(lnFd, &lsStat) != 0)
        return Refused(eFileUnreadable, acPath, Tr("it cannot be opened: %1").arg(ErrnoText(errno)));
    if (!S_ISREG(lsStat.st_mode))
        return Refused(eFileNotRegular, acPath, NotRegularCause(lsStat.st_mode));
    const QString lcTooLarge = Tr("it is larger than %1 bytes").arg(lnMaxBytes);
    if (qint64(lsStat.st_size) > lnMaxBytes) return Refused(eFileTooLarge, acPath, lcTooLarge);

    // The reported size only sizes the buffer; the limit holds whatever the reads deliver. Reads
    // ask for whole chunks (files such as /proc/self/pagemap take only multiples of 8 bytes), so
    // the buffer ends at most one chunk past the limit.
    tsFileBytes lsRead;
    lsRead.Bytes.resize(int(std::min(qint64(lsStat.st_size), lnMaxBytes) + kReadChunkBytes));
    qint64 lnHave = 0;
    while (lnHave <= lnMaxBytes)
    {
        if (lsRead.Bytes.size() - lnHave < kReadChunkBytes)
            lsRead.Bytes.resize(int(std::min(lnHave * 2, lnMaxBytes) + kReadChunkBytes));
        const ssize_t lnGot = ::read(lnFd, lsRead.Bytes.data() + lnHave, size_t(kReadChunkBytes));
        if (lnGot < 0 && errno == EINTR) continue;
        if (lnGot < 0)
            return Refused(eFileUnreadable, acPath, Tr("a read failed: %1").arg(ErrnoText(errno)));
        if (lnGot == 0) break;
        lnHave += lnGot;
    }
    if (lnHave > lnMaxBytes) return Refused(eFileTooLarge, acPath, lcTooLarge);
    lsRead.Bytes.resize(int(lnHave));
    lsRead.Refusal = eFileReadOk;
    return lsRead;
}
