// ImageFileBinary.cpp - the binary image file (.pvi): an 80-byte little-endian head and the pixel
// vector. The head carries the record's 13 header words in their 52-byte form (Data as a 32-bit
// word), written and read field by field so the file does not depend on the in-memory layout.
#include "IntCamImage.h"

#include "FileReplace.h"
#include "FileWrites.h"
#include "ImageGeometry.h"

#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

namespace
{
constexpr uint32_t kPviMagic = 0x0CCD0CCD;
constexpr uint32_t kPviVersion = 1;
constexpr int kMillisPerSecond = 1000;
// Pixels are converted in blocks of this many on hosts that are not little-endian.
constexpr int kSwapBlockPixels = 4096;
// A stream that cannot tell its size is read into the frame in blocks of this many pixels (4 MiB).
constexpr int64_t kStreamBlockPixels = 1 << 20;
// New files get read and write for everyone the process's umask allows, as QFile creates them.
constexpr mode_t kNewFileMode = 0666;

// The head as it lies in the file.
struct tsPviHead
{
    uint32_t Magic;
    uint32_t Version;
    uint32_t Seconds; // of the time stamp since 1970, UTC
    uint32_t Millis;  // 0 to 999
    int32_t ImageType;
    int32_t Rows;
    int32_t Cols;
    int32_t StartRow;
    int32_t StartCol;
    int32_t VerticalBinSet;
    int32_t HorizontalBinSet;
    int32_t ActiveCols;
    int32_t ActiveRows;
    int32_t FrameSeqNo;
    int32_t ImageNo;
    uint32_t Data;
    uint16_t ExtraValue;
    uint16_t Padding;
    int32_t MinPixel;
    int32_t MaxPixel;
    uint32_t PixelCount;
};
constexpr int kPviHeadBytes = 80;
constexpr int kPviWordBytes = 4;
static_assert(sizeof(tsPviHead) == kPviHeadBytes, "pvi head is 80 bytes");
static_assert(offsetof(tsPviHead, Version) == 4, "pvi Version");
static_assert(offsetof(tsPviHead, Seconds) == 8, "pvi Seconds");
static_assert(offsetof(tsPviHead, Millis) == 12, "pvi Millis");
static_assert(offsetof(tsPviHead, ImageType) == 16, "pvi header words");
static_assert(offsetof(tsPviHead, ImageNo) == 56, "pvi ImageNo");
static_assert(offsetof(tsPviHead, Data) == 60, "pvi Data");
static_assert(offsetof(tsPviHead, ExtraValue) == 64, "pvi ExtraValue");
static_assert(offsetof(tsPviHead, MinPixel) == 68, "pvi MinPixel");
static_assert(offsetof(tsPviHead, MaxPixel) == 72, "pvi MaxPixel");
static_assert(offsetof(tsPviHead, PixelCount) == 76, "pvi PixelCount");

#define PVI_FIELDS(X)                                                                                        \
    X(Magic)                                                                                                 \
    X(Version)                                                                                               \
    X(Seconds)                                                                                               \
    X(Millis)                                                                                                \
    X(ImageType)                                                                                             \
    X(Rows)                                                                                                  \
    X(Cols)                                                                                                  \
    X(StartRow)                                                                                              \
    X(StartCol)                                                                                              \
    X(VerticalBinSet)                                                                                        \
    X(HorizontalBinSet)                                                                                      \
    X(ActiveCols)                                                                                            \
    X(ActiveRows)                                                                                            \
    X(FrameSeqNo)                                                                                            \
    X(ImageNo)                                                                                               \
    X(Data)                                                                                                  \
    X(ExtraValue)                                                                                            \
    X(Padding)                                                                                               \
    X(MinPixel)                                                                                              \
    X(MaxPixel)                                                                                              \
    X(PixelCount)

void EncodeHead(const tsPviHead& arHead, uchar* apBytes)
{
#define PVI_PUT(field) qToLittleEndian(arHead.field, apBytes + offsetof(tsPviHead, field));
    PVI_FIELDS(PVI_PUT)
#undef PVI_PUT
}

void DecodeHead(const uchar* apBytes, tsPviHead& arHead)
{
#define PVI_GET(field)                                                                                       \
    arHead.field = qFromLittleEndian<decltype(arHead.field)>(apBytes + offsetof(tsPviHead, field));
    PVI_FIELDS(PVI_GET)
#undef PVI_GET
}

// Reads exactly anBytes; false when the device delivers fewer.
bool ReadFully(QIODevice* apDevice, char* apDest, qint64 anBytes)
{
    while (anBytes > 0)
    {
        const qint64 lnRead = apDevice->read(apDest, anBytes);
        if (lnRead <= 0) return false;
        apDest += lnRead;
        anBytes -= lnRead;
    }
    return true;
}

// Reads anCount pixel words into acPixels. A device that knows its size must hold them all before
// the frame is made, so a damaged head that asks for more pixels than the file has is refused
// without allocating; a stream (a pipe) fills the frame a block at a time, so it never costs more
// memory than what arrived.
bool ReadPixels(QIODevice* apDevice, int64_t anCount, QVector<int>& acPixels)
{
    const qint64 lnBytes = anCount * kPviWordBytes;
    if (!apDevice->isSequential())
    {
        if (apDevice->bytesAvailable() < lnBytes) return false;
        acPixels = QVector<int>(static_cast<int>(anCount));
        return ReadFully(apDevice, reinterpret_cast<char*>(acPixels.data()), lnBytes);
    }
    for (int64_t lnDone = 0; lnDone < anCount;)
    {
        const int64_t lnStep = std::min(anCount - lnDone, kStreamBlockPixels);
        acPixels.resize(static_cast<int>(lnDone + lnStep));
        if (!ReadFully(apDevice, reinterpret_cast<char*>(acPixels.data() + lnDone), lnStep * kPviWordBytes))
            return false;
        lnDone += lnStep;
    }
    return true;
}

bool WriteFully(QIODevice* apDevice, const char* apData, qint64 anBytes)
{
    return apDevice->write(apData, anBytes) == anBytes;
}

bool WritePixels(QIODevice* apDevice, const QVector<int>& acPixels)
{
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        return WriteFully(apDevice, reinterpret_cast<const char*>(acPixels.constData()),
                          qint64(acPixels.size()) * kPviWordBytes);
    int32_t lcBlock[kSwapBlockPixels];
    for (int i = 0; i < acPixels.size(); i += kSwapBlockPixels)
    {
        const int lnCount = qMin(kSwapBlockPixels, acPixels.size() - i);
        qToLittleEndian<int32_t>(acPixels.constData() + i, lnCount, lcBlock);
        if (!WriteFully(apDevice, reinterpret_cast<const char*>(lcBlock), qint64(lnCount) * kPviWordBytes))
            return false;
    }
    return true;
}

// The file's head of the image, as it lies in the file.
void MakeHead(const tcIntCamImage& arImage, uchar* apBytes)
{
    const qint64 lnMillis = arImage.Timestamp.isValid() ? arImage.Timestamp.toMSecsSinceEpoch() : 0;
    // Floor division, so a time before 1970 still gets milliseconds 0 to 999.
    qint64 lnSeconds = lnMillis / kMillisPerSecond;
    if (lnMillis % kMillisPerSecond < 0) --lnSeconds;

    tsPviHead lsHead{};
    lsHead.Magic = kPviMagic;
    lsHead.Version = kPviVersion;
    lsHead.Seconds = static_cast<uint32_t>(lnSeconds);
    lsHead.Millis = static_cast<uint32_t>(lnMillis - lnSeconds * kMillisPerSecond);
    lsHead.ImageType = arImage.ImageType;
    lsHead.Rows = arImage.Rows;
    lsHead.Cols = arImage.Cols;
    lsHead.StartRow = arImage.StartRow;
    lsHead.StartCol = arImage.StartCol;
    lsHead.VerticalBinSet = arImage.VerticalBinSet;
    lsHead.HorizontalBinSet = arImage.HorizontalBinSet;
    lsHead.ActiveCols = arImage.ActiveCols;
    lsHead.ActiveRows = arImage.ActiveRows;
    lsHead.FrameSeqNo = arImage.FrameSeqNo;
    lsHead.ImageNo = arImage.ImageNo;
    lsHead.Data = 0; // a pointer means nothing in a file
    lsHead.ExtraValue = arImage.ExtraValue;
    lsHead.MinPixel = arImage.MinPixel;
    lsHead.MaxPixel = arImage.MaxPixel;
    lsHead.PixelCount = static_cast<uint32_t>(arImage.Pixels.size());
    EncodeHead(lsHead, apBytes);
}
} // namespace

bool tcIntCamImage::WriteBinary(QIODevice* apDevice) const
{
    if (apDevice == nullptr) return false;
    uchar lcBytes[kPviHeadBytes];
    MakeHead(*this, lcBytes);
    if (!WriteFully(apDevice, reinterpret_cast<const char*>(lcBytes), kPviHeadBytes)) return false;
    if (!WritePixels(apDevice, Pixels)) return false;
    // A buffered file reports a full disk only when its buffer goes out.
    if (QFileDevice* lpFile = qobject_cast<QFileDevice*>(apDevice)) return lpFile->flush();
    return true;
}

bool tcIntCamImage::WriteBinaryFile(const QString& acPath, QString& arError) const
{
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
    {
        // The pixels need their bytes turned first: through the device writer.
        QString lcRefusal = NonRegularTargetRefusal(acPath);
        if (!lcRefusal.isEmpty())
        {
            arError = lcRefusal;
            return false;
        }
        QFile lcFile(acPath);
        const bool lbWritten = lcFile.open(QIODevice::WriteOnly) && WriteBinary(&lcFile);
        arError = lcFile.errorString();
        return lbWritten;
    }
    const int lnFd = OpenRegularForWriting(acPath, O_WRONLY, kNewFileMode, arError);
    if (lnFd < 0) return false;
    uchar lcHead[kPviHeadBytes];
    MakeHead(*this, lcHead);
    // Head and pixels in one call, the pixels straight from the image's vector; a short write
    // (a signal, a nearly full disk) goes on where it stopped.
    iovec lcParts[2] = {{lcHead, size_t(kPviHeadBytes)},
                        {const_cast<int*>(Pixels.constData()), size_t(Pixels.size()) * kPviWordBytes}};
    bool lbWritten = WriteAllParts(lnFd, lcParts, 2);
    if (!lbWritten) arError = QString::fromLocal8Bit(std::strerror(errno));
    if (::close(lnFd) != 0 && lbWritten)
    {
        arError = QString::fromLocal8Bit(std::strerror(errno));
        lbWritten = false;
    }
    return lbWritten;
}

bool tcIntCamImage::ReadBinary(QIODevice* apDevice)
{
    if (apDevice == nullptr) return false;
    // A file without the magic number starts with the version word; the head is read into its
    // place after the magic either way.
    uchar lcBytes[kPviHeadBytes];
    char* lpBytes = reinterpret_cast<char*>(lcBytes);
    if (!ReadFully(apDevice, lpBytes, kPviWordBytes)) return false;
    if (qFromLittleEndian<uint32_t>(lcBytes) == kPviMagic)
    {
        if (!ReadFully(apDevice, lpBytes + kPviWordBytes, kPviHeadBytes - kPviWordBytes)) return false;
    }
    else
    {
        memcpy(lcBytes + kPviWordBytes, lcBytes, kPviWordBytes);
        qToLittleEndian(kPviMagic, lcBytes);
        if (qFromLittleEndian<uint32_t>(lcBytes + kPviWordBytes) != kPviVersion) return false;
        if (!ReadFully(apDevice, lpBytes + 2 * kPviWordBytes, kPviHeadBytes - 2 * kPviWordBytes))
            return false;
    }
    tsPviHead lsHead{};
    DecodeHead(lcBytes, lsHead);
    if (lsHead.Version != kPviVersion) return false;
    if (lsHead.Millis >= uint32_t(kMillisPerSecond)) return false;

    tcIntCamImage lsImage(*this);
    lsImage.ImageType = lsHead.ImageType;
    lsImage.Rows = lsHead.Rows;
    lsImage.Cols = lsHead.Cols;
    lsImage.StartRow = lsHead.StartRow;
    lsImage.StartCol = lsHead.StartCol;
    lsImage.VerticalBinSet = lsHead.VerticalBinSet;
    lsImage.HorizontalBinSet = lsHead.HorizontalBinSet;
    lsImage.ActiveCols = lsHead.ActiveCols;
    lsImage.ActiveRows = lsHead.ActiveRows;
    lsImage.FrameSeqNo = lsHead.FrameSeqNo;
    lsImage.ImageNo = lsHead.ImageNo;
    lsImage.Data = nullptr; // the file's word is no pointer of this process
    lsImage.ExtraValue = lsHead.ExtraValue;
    lsImage.MinPixel = lsHead.MinPixel;
    lsImage.MaxPixel = lsHead.MaxPixel;
    const int64_t lnCount = lsHead.PixelCount;
    if (lnCount < 1 || lnCount > kMaxFilePixels) return false;
    if (lnCount != FramePixels(lsImage) || !FileGeometryValid(lsImage)) return false;

    lsImage.Timestamp = QDateTime::fromMSecsSinceEpoch(
        qint64(lsHead.Seconds) * kMillisPerSecond + lsHead.Millis, Qt::LocalTime);
    if (!ReadPixels(apDevice, lnCount, lsImage.Pixels)) return false;
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        qFromLittleEndian<int32_t>(lsImage.Pixels.constData(), static_cast<int>(lnCount),
                                   lsImage.Pixels.data());

    *this = lsImage;
    return true;
}
