// BadFiles.cpp - making the files no reader may take.
#include "BadFiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kDevicePath = "/dev/zero";
const char* const kEndlessPath = "/proc/self/pagemap";
constexpr mode_t kFifoMode = 0600;

// Makes a symbolic link at acLink that points to acTarget. Returns false when symlink fails, for
// example when acLink already exists.
bool MakeLink(const QString& acTarget, const QString& acLink)
{
    return ::symlink(QFile::encodeName(acTarget).constData(), QFile::encodeName(acLink).constData()) == 0;
}
} // namespace

// The swapped link expects "FIFO" because after Swap the path leads to a FIFO.
const tsBadFileRow kBadFileRows[6] = {
    {"FIFO", eBadFifo, "FIFO"},
    {"link to a device", eBadDeviceLink, "device"},
    {"link to an endless file", eBadEndlessLink, "growing or endless"},
    {"folder", eBadFolder, "folder"},
    {"oversize", eBadOversize, "larger than"},
    {"link swapped to a FIFO", eBadSwappedLink, "FIFO"},
};

void AddBadFileRows()
{
    // Each row puts the kind as an int and the reason as a QString, matching the column order the
    // test declares.
    for (const tsBadFileRow& lrRow : kBadFileRows)
        QTest::newRow(lrRow.Name) << int(lrRow.Kind) << QString::fromLatin1(lrRow.Reason);
}

bool WriteTestFile(const QString& acPath, const QByteArray& acBytes)
{
    QFile lcFile(acPath);
    // Returns true only when open, the full write and the flush all succeed. Evaluation stops at
    // the first failure.
    return lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) && lcFile.write(acBytes) == acBytes.size() &&
           lcFile.flush();
}

QByteArray ReadTestFile(const QString& acPath)
{
    QFile lcFile(acPath);
    return lcFile.open(QIODevice::ReadOnly) ? lcFile.readAll() : QByteArray();
}

tcBadFile::tcBadFile(teBadFile aeKind, const QString& acPath, const QByteArray& acGood, qint64 anOversizeBytes)
    : meKind(aeKind), mcPath(acPath)
{
    // Clears a leftover file or link first, since mkfifo and symlink fail on an existing path.
    QFile::remove(acPath);
    const QByteArray lcName = QFile::encodeName(acPath);
    switch (aeKind)
    {
    case eBadFifo:
        mbMade = ::mkfifo(lcName.constData(), kFifoMode) == 0;
        break;
    case eBadDeviceLink:
        mbMade = MakeLink(QString::fromLatin1(kDevicePath), acPath);
        break;
    case eBadEndlessLink:
        mbMade = MakeLink(QString::fromLatin1(kEndlessPath), acPath);
        break;
    case eBadFolder:
        mbMade = QDir().mkpath(acPath);
        break;
    case eBadOversize:
    {
        // Sparse: the size the file reports is what counts, its bytes need no disk.
        QFile lcFile(acPath);
        // The size is at least one byte more than acGood, even when anOversizeBytes is smaller. A
        // 3000-byte good file with 100 asked for gives 3001.
        mbMade = lcFile.open(QIODevice::WriteOnly) && lcFile.write(acGood) == acGood.size() &&
                 lcFile.resize(std::max<qint64>(anOversizeBytes, acGood.size() + 1));
        break;
    }
    case eBadSwappedLink:
    {
        // The good file sits in mcAside, which lives as long as this object, so the link keeps its
        // target.
        const QString lcGood = mcAside.filePath(QStringLiteral("good"));
        mbMade = mcAside.isValid() && WriteTestFile(lcGood, acGood) && MakeLink(lcGood, acPath);
        break;
    }
    }
}

bool tcBadFile::Swap()
{
    // Other kinds have nothing to swap, so they report success.
    if (meKind != eBadSwappedLink) return true;
    // The new link is made aside and renamed over the old one, as a swap between two reads would be.
    const QString lcFifo = mcAside.filePath(QStringLiteral("fifo"));
    const QString lcLink = mcAside.filePath(QStringLiteral("link"));
    // rename replaces the link in one step, so a reader sees the old link or the new one, never no
    // file. A second Swap fails because "fifo" already exists in mcAside.
    return ::mkfifo(QFile::encodeName(lcFifo).constData(), kFifoMode) == 0 && MakeLink(lcFifo, lcLink) &&
           ::rename(QFile::encodeName(lcLink).constData(), QFile::encodeName(mcPath).constData()) == 0;
}

QByteArray RandomBytes()
{
    constexpr int kRandomFileBytes = 3000;
    constexpr quint32 kSeed = 46;
    // The fixed seed gives the same bytes in every run. bounded(256) yields 0 to 255.
    QRandomGenerator lcRandom(kSeed);
    QByteArray lcBytes(kRandomFileBytes, '\0');
    for (char& lrByte : lcBytes)
        lrByte = char(lcRandom.bounded(256));
    return lcBytes;
}
