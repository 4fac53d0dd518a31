// BadTargets.cpp - making the save targets no writer may damage.
#include "BadTargets.h"

#include <QFile>
#include <QtTest>

#include <csignal>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
constexpr mode_t kNodeMode = 0600;
constexpr mode_t kReadOnlyFolderMode = 0555;
constexpr mode_t kFolderMode = 0755;
// The full disk: a file of the process may grow to this size, and a save writes more.
constexpr rlim_t kFullDiskBytes = 4;
// The device node made for the test: the full device's numbers, so a write that got through would fail loudly.
constexpr unsigned kDeviceMajor = 1;
constexpr unsigned kDeviceMinor = 7;
const char* const kDevFull = "/dev/full";
// The rights that let root write into a folder without write rights.
constexpr unsigned kRootFileRights =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// Turns root's file rights off (or back on) for the calling thread; false when they cannot be.
bool SetRootFileRights(bool abOn)
{
    __user_cap_header_struct lsHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct lsData[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &lsHeader, lsData) != 0) return false;
    if (abOn)
        lsData[0].effective |= kRootFileRights & lsData[0].permitted;
    else
        lsData[0].effective &= ~kRootFileRights;
    return ::syscall(SYS_capset, &lsHeader, lsData) == 0;
}

bool SameKind(const QString& acPath, mode_t anKind)
{
    struct stat lsStat;
    return ::stat(QFile::encodeName(acPath).constData(), &lsStat) == 0 && (lsStat.st_mode & S_IFMT) == anKind;
}
} // namespace

const QByteArray kDamagedTypedLine = QByteArrayLiteral("Damaged=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\xffQList)\n");

void AddBadTargetRows()
{
    QTest::newRow("FIFO target") << int(eTargetFifo) << false;
    QTest::newRow("device target") << int(eTargetDevice) << false;
    QTest::newRow("/dev/full target") << int(eTargetDevFull) << false;
    QTest::newRow("damaged old file") << int(eTargetDamaged) << true;
    QTest::newRow("read-only folder") << int(eTargetReadOnlyFolder) << false;
    QTest::newRow("full disk") << int(eTargetFullDisk) << false;
}

tcBadTarget::tcBadTarget(teBadTarget aeKind, const QString& acFolder, const QString& acFileName,
                         const QByteArray& acOld)
    : meKind(aeKind), mcFolder(acFolder), mcPath(acFolder + QLatin1Char('/') + acFileName), mcOld(acOld)
{
    const QByteArray lcName = QFile::encodeName(mcPath);
    auto WriteOld = [&](const QByteArray& acBytes) {
        QFile lcFile(mcPath);
        return lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && lcFile.write(acBytes) == acBytes.size();
    };
    switch (aeKind)
    {
    case eTargetFifo:
        mbMade = ::mkfifo(lcName.constData(), kNodeMode) == 0;
        break;
    case eTargetDevice:
        mbMade = ::mknod(lcName.constData(), S_IFCHR | kNodeMode, makedev(kDeviceMajor, kDeviceMinor)) == 0;
        break;
    case eTargetDevFull:
        mcPath = QString::fromLatin1(kDevFull);
        mbMade = SameKind(mcPath, S_IFCHR);
        break;
    case eTargetDamaged:
        mcOld += kDamagedTypedLine;
        mbMade = WriteOld(mcOld);
        break;
    case eTargetReadOnlyFolder:
        mbMade = WriteOld(mcOld) && ::chmod(QFile::encodeName(acFolder).constData(), kReadOnlyFolderMode) == 0;
        if (mbMade && ::geteuid() == 0) mbMade = mbRightsDropped = SetRootFileRights(false);
        break;
    case eTargetFullDisk:
        mbMade = WriteOld(mcOld) && ::getrlimit(RLIMIT_FSIZE, &msOldLimit) == 0;
        if (mbMade)
        {
            // Past the limit a write fails with EFBIG instead of the signal ending the process.
            mpOldHandler = std::signal(SIGXFSZ, SIG_IGN);
            const rlimit lsLimit{kFullDiskBytes, msOldLimit.rlim_max};
            mbMade = mbLimited = ::setrlimit(RLIMIT_FSIZE, &lsLimit) == 0;
        }
        break;
    }
}

tcBadTarget::~tcBadTarget()
{
    if (mbLimited)
    {
        ::setrlimit(RLIMIT_FSIZE, &msOldLimit);
        std::signal(SIGXFSZ, mpOldHandler);
    }
    if (mbRightsDropped) SetRootFileRights(true);
    if (meKind == eTargetReadOnlyFolder) ::chmod(QFile::encodeName(mcFolder).constData(), kFolderMode);
}

bool tcBadTarget::Unchanged() const
{
    switch (meKind)
    {
    case eTargetFifo:
        return SameKind(mcPath, S_IFIFO);
    case eTargetDevice:
    case eTargetDevFull:
        return SameKind(mcPath, S_IFCHR);
    default:
        break;
    }
    QFile lcFile(mcPath);
    return SameKind(mcPath, S_IFREG) && lcFile.open(QIODevice::ReadOnly) && lcFile.readAll() == mcOld;
}
