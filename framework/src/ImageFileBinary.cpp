// ImageFileBinary.cpp - the binary image file (.pvi): an 80-byte little-endian head and the pixel
// vector. The head carries the record's 13 header words in their 52-byte form (Data as a 32-bit
// word), written and read field by field so the file does not depend on the in-memory layout.
#include "IntCamImage.h"

#include "ImageGeometry.h"

#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <cstddef>
#include <cstring>

namespace
{
constexpr uint32_t kPviMagic = 0x0CCD0CCD;
constexpr uint32_t kPviVersion = 1;
constexpr int kMillisPerSecond = 1000;
// Pixels are converted in blocks of this many on hosts that are not little-endian.
constexpr int kSwapBlockPixels = 4096;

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
} // namespace

bool tcIntCamImage::WriteBinary(QIODevice* apDevice) const
{
    if (apDevice == nullptr) return false;
    const qint64 lnMillis = Timestamp.isValid() ? Timestamp.toMSecsSinceEpoch() : 0;
    // Floor division, so a time before 1970 still gets milliseconds 0 to 999.
    qint64 lnSeconds = lnMillis / kMillisPerSecond;
    if (lnMillis % kMillisPerSecond < 0) --lnSeconds;

    tsPviHead lsHead{};
    lsHead.Magic = kPviMagic;
    lsHead.Version = kPviVersion;
    lsHead.Seconds = static_cast<uint32_t>(lnSeconds);
    lsHead.Millis = static_cast<uint32_t>(lnMillis - lnSeconds * kMillisPerSecond);
    lsHead.ImageType = ImageType;
    lsHead.Rows = Rows;
    lsHead.Cols = Cols;
    lsHead.StartRow = StartRow;
    lsHead.StartCol = StartCol;
    lsHead.VerticalBinSet = VerticalBinSet;
    lsHead.HorizontalBinSet = HorizontalBinSet;
    lsHead.ActiveCols = ActiveCols;
    lsHead.ActiveRows = ActiveRows;
    lsHead.FrameSeqNo = FrameSeqNo;
    lsHead.ImageNo = ImageNo;
    lsHead.Data = 0; // a pointer means nothing in a file
    lsHead.ExtraValue = ExtraValue;
    lsHead.MinPixel = MinPixel;
    lsHead.MaxPixel = MaxPixel;
    lsHead.PixelCount = static_cast<uint32_t>(Pixels.size());

    uchar lcBytes[kPviHeadBytes];
    EncodeHead(lsHead, lcBytes);
    if (!WriteFully(apDevice, reinterpret_cast<const char*>(lcBytes), kPviHeadBytes)) return false;
    if (!WritePixels(apDevice, Pixels)) return false;
    // A buffered file reports a full disk only when its buffer goes out.
    if (QFileDevice* lpFile = qobject_cast<QFileDevice*>(apDevice)) return lpFile->flush();
    return true;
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
    lsImage.Pixels = QVector<int>(static_cast<int>(lnCount));
    if (!ReadFully(apDevice, reinterpret_cast<char*>(lsImage.Pixels.data()), lnCount * kPviWordBytes))
        return false;
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        qFromLittleEndian<int32_t>(lsImage.Pixels.constData(), static_cast<int>(lnCount),
                                   lsImage.Pixels.data());

    *this = lsImage;
    return true;
}
