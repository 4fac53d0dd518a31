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
// Bytes asked for per read(): also the most read past the reported size of a file that grows or
// never ends before it is refused.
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
    const qint64 lnReported = qint64(lsStat.st_size);
    if (lnReported > lnMaxBytes)
        return Refused(eFileTooLarge, acPath, Tr("it is larger than %1 bytes").arg(lnMaxBytes));

    // Nothing past the size reported at open is taken: a file that gives more is being written
    // or never ends (/proc files report 0), and is refused after one chunk, not at the limit. A
    // snapshot of the reported size would hand on a file cut at a random place. Reads ask for
    // whole chunks (files such as /proc/self/pagemap take only multiples of 8 bytes), so the
    // buffer has room for one chunk past the reported size.
    tsFileBytes lsRead;
    lsRead.Bytes.resize(int(lnReported + kReadChunkBytes));
    qint64 lnHave = 0;
    for (;;)
    {
        // Always a whole chunk: the buffer keeps room for one past what was read.
        const qint64 lnRoom = std::min(qint64(lsRead.Bytes.size()) - lnHave, kReadChunkBytes);
        const ssize_t lnGot = ::read(lnFd, lsRead.Bytes.data() + lnHave, size_t(lnRoom));
        if (lnGot < 0 && errno == EINTR) continue;
        if (lnGot < 0)
            return Refused(eFileUnreadable, acPath, Tr("a read failed: %1").arg(ErrnoText(errno)));
        if (lnGot == 0) break;
        lnHave += lnGot;
        if (lnHave > lnReported)
            return Refused(eFileGrowing, acPath,
                           Tr("it is growing or endless: it gave more than the %1 bytes it reported").arg(lnReported));
    }
    lsRead.Bytes.resize(int(lnHave));
    lsRead.Refusal = eFileReadOk;
    return lsRead;
}
