// ImageFileTiff.cpp - the 16-bit grey TIFF image file: the read-out window, first scanline = the
// window's last row, with the rest of the image record in twelve private LONG tags.
#include "ImageFileTiff.h"
#include "IntCamImage.h"

#include "BoundedFile.h"
#include "FileWrites.h"
#include "ImageFileBytes.h"
#include "ImageGeometry.h"
#include "TiffStripFile.h"

#include <QDebug>
#include <QFile>

#include <tiffio.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

#include <sys/stat.h>

namespace
{
constexpr uint16_t kTiffBitsPerSample = 16;
constexpr uint16_t kTiffSamplesPerPixel = 1;
constexpr int kTiffSampleBytes = 2;
constexpr uint32_t kTiffSampleMask = 0xFFFF;
// Pixels are converted and written in blocks of about this size: large writes, yet a buffer that
// stays in the heap and the cache rather than one the size of the image.
constexpr int64_t kTiffBlockBytes = 256 * 1024;
// Rows of 16-bit samples written in one call, each from where it lies.
constexpr int kTiffRowsPerWrite = 1024;
const char* const kTiffDateTimeFormat = "yyyy-MM-dd HH:mm:ss";

// One value to read, one to write, LONG, custom, not changeable after writing, no count passed.
#define IMAGE_TAG(tag, name)                                                                                 \
    {                                                                                                        \
        tag, 1, 1, TIFF_LONG, FIELD_CUSTOM, 0, 0, const_cast<char*>(name)                                    \
    }
const TIFFFieldInfo kImageTagInfo[] = {
    IMAGE_TAG(kTiffTagTimestampMs, "TimestampMs"),
    IMAGE_TAG(kTiffTagStartRow, "StartRow"),
    IMAGE_TAG(kTiffTagStartCol, "StartCol"),
    IMAGE_TAG(kTiffTagVerticalBinSet, "VerticalBinSet"),
    IMAGE_TAG(kTiffTagHorizontalBinSet, "HorizontalBinSet"),
    IMAGE_TAG(kTiffTagActiveCols, "ActiveCols"),
    IMAGE_TAG(kTiffTagActiveRows, "ActiveRows"),
    IMAGE_TAG(kTiffTagFrameSeqNo, "FrameSeqNo"),
    IMAGE_TAG(kTiffTagImageNo, "ImageNo"),
    IMAGE_TAG(kTiffTagMaxPixel, "MaxPixel"),
    IMAGE_TAG(kTiffTagMinPixel, "MinPixel"),
    IMAGE_TAG(kTiffTagImageType, "ImageType"),
};
#undef IMAGE_TAG
constexpr int kImageTagCount = sizeof(kImageTagInfo) / sizeof(kImageTagInfo[0]);
static_assert(kImageTagCount == 12, "twelve private tags");

// Image types a TIFF may name (Binned through Custom); anything else reads as Area.
constexpr uint32_t kFirstNamedTiffType = VX_IMAGE_TYPE_BINNED;
constexpr uint32_t kLastNamedTiffType = VX_IMAGE_TYPE_CUSTOM;

// The extender is a process-wide setting of libtiff; installing it once keeps concurrent readers
// and writers from racing on it.
void InstallTagExtender()
{
    static std::once_flag sfInstalled;
    std::call_once(sfInstalled, [] { TIFFSetTagExtender(TiffTagExtender); });
}

struct tsTiffCloser
{
    void operator()(TIFF* apTiff) const { TIFFClose(apTiff); }
};
using tpTiff = std::unique_ptr<TIFF, tsTiffCloser>;

struct tsTiffFree
{
    void operator()(void* apBuffer) const { _TIFFfree(apBuffer); }
};
using tpTiffBuffer = std::unique_ptr<uint16_t, tsTiffFree>;

// libtiff's options for one read: no single allocation larger than the strip of the largest frame
// a file may give, twice over for what a compression may add, so a damaged directory cannot make
// libtiff ask for gigabytes.
constexpr tmsize_t kTiffMaxReadAlloc = tmsize_t(kMaxFilePixels) * kTiffSampleBytes * 2;

struct tsTiffOptionsFree
{
    void operator()(TIFFOpenOptions* apOptions) const { TIFFOpenOptionsFree(apOptions); }
};

// The file's bytes as libtiff reads them: a read-only stream over memory the caller keeps.
struct tsTiffBytes
{
    const QByteArray* Bytes;
    toff_t Pos;
};

tmsize_t TiffBytesRead(thandle_t apHandle, void* apBuffer, tmsize_t anSize)
{
    auto* lpStream = static_cast<tsTiffBytes*>(apHandle);
    const toff_t lnSize = toff_t(lpStream->Bytes->size());
    if (anSize < 0 || lpStream->Pos >= lnSize) return 0;
    const tmsize_t lnTake = tmsize_t(std::min<toff_t>(toff_t(anSize), lnSize - lpStream->Pos));
    memcpy(apBuffer, lpStream->Bytes->constData() + lpStream->Pos, size_t(lnTake));
    lpStream->Pos += toff_t(lnTake);
    return lnTake;
}

tmsize_t TiffBytesWrite(thandle_t, void*, tmsize_t)
{
    return -1;
}

toff_t TiffBytesSeek(thandle_t apHandle, toff_t anOffset, int anWhence)
{
    auto* lpStream = static_cast<tsTiffBytes*>(apHandle);
    const toff_t lnSize = toff_t(lpStream->Bytes->size());
    toff_t lnBase = 0;
    if (anWhence == SEEK_CUR) lnBase = lpStream->Pos;
    if (anWhence == SEEK_END) lnBase = lnSize;
    // Offsets are unsigned here; a "negative" one wraps and lands far past the end, where reads give nothing.
    lpStream->Pos = lnBase + anOffset;
    return lpStream->Pos;
}

int TiffBytesClose(thandle_t)
{
    return 0;
}

toff_t TiffBytesSize(thandle_t apHandle)
{
    return toff_t(static_cast<tsTiffBytes*>(apHandle)->Bytes->size());
}

int TiffBytesMap(thandle_t, void**, toff_t*)
{
    return 0; // no mapping: libtiff reads through TiffBytesRead
}

void TiffBytesUnmap(thandle_t, void*, toff_t) {}

tpTiff OpenTiffForReading(tsTiffBytes& arStream)
{
    InstallTagExtender();
    const std::unique_ptr<TIFFOpenOptions, tsTiffOptionsFree> lpOptions(TIFFOpenOptionsAlloc());
    if (!lpOptions) return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(lpOptions.get(), kTiffMaxReadAlloc);
    return tpTiff(TIFFClientOpenExt("memory", "rm", &arStream, TiffBytesRead, TiffBytesWrite, TiffBytesSeek,
                                    TiffBytesClose, TiffBytesSize, TiffBytesMap, TiffBytesUnmap, lpOptions.get()));
}

// Uncompressed samples lie in the file as they are, so such a file must be at least as large as
// the picture's scanlines; compressed files keep libtiff's own checks.
bool HoldsUncompressedPicture(TIFF* apTiff, int64_t anFileBytes, int64_t anPictureBytes)
{
    uint16_t lnCompression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(apTiff, TIFFTAG_COMPRESSION, &lnCompression);
    if (lnCompression != COMPRESSION_NONE) return true;
    return anFileBytes >= anPictureBytes;
}

void SetLongTag(TIFF* apTiff, uint32_t anTag, int32_t anValue)
{
    TIFFSetField(apTiff, anTag, static_cast<uint32_t>(anValue));
}

// Sets arField from the tag when the file has it.
void GetLongTag(TIFF* apTiff, uint32_t anTag, int32_t& arField)
{
    uint32_t lnValue = 0;
    if (TIFFGetField(apTiff, anTag, &lnValue) == 1) arField = static_cast<int32_t>(lnValue);
}

// 16-bit unsigned samples, one per pixel, in strips: what the reader turns into pixels.
bool SampleLayoutSupported(TIFF* apTiff)
{
    uint16_t lnBits = 0;
    uint16_t lnSamples = 0;
    uint16_t lnFormat = 0;
    TIFFGetFieldDefaulted(apTiff, TIFFTAG_BITSPERSAMPLE, &lnBits);
    TIFFGetFieldDefaulted(apTiff, TIFFTAG_SAMPLESPERPIXEL, &lnSamples);
    TIFFGetFieldDefaulted(apTiff, TIFFTAG_SAMPLEFORMAT, &lnFormat);
    return lnBits == kTiffBitsPerSample && lnSamples == kTiffSamplesPerPixel &&
           lnFormat == SAMPLEFORMAT_UINT && !TIFFIsTiled(apTiff);
}

// The window's rows, last first (the file's order), straight from a frame of 16-bit samples: one
// part per row, as many per write as the system takes.
bool WriteSampleRows(const tcIntCamImage& acImage, const uint16_t* apFrame, int anFd)
{
    const int64_t lnRowBytes = int64_t(acImage.Cols) * kTiffSampleBytes;
    std::vector<iovec> lcParts(size_t(std::min(acImage.Rows, kTiffRowsPerWrite)));
    for (int k0 = 0; k0 < acImage.Rows; k0 += kTiffRowsPerWrite)
    {
        const int lnRows = std::min(kTiffRowsPerWrite, acImage.Rows - k0);
        for (int k = k0; k < k0 + lnRows; ++k)
        {
            const int64_t lnFirst =
                (int64_t(acImage.StartRow) + acImage.Rows - 1 - k) * acImage.ActiveCols + acImage.StartCol;
            lcParts[size_t(k - k0)] = {const_cast<uint16_t*>(apFrame + lnFirst), size_t(lnRowBytes)};
        }
        if (!WriteAllParts(anFd, lcParts.data(), lnRows)) return false;
    }
    return true;
}

// The window's rows, last first, converted from the pixels (their low 16 bits) a block of rows at
// a time into one buffer; a part of a row the pixels do not hold reads 0.
bool WritePixelRows(const tcIntCamImage& acImage, int anFd)
{
    const int lnCols = acImage.Cols;
    const int64_t lnRowBytes = int64_t(lnCols) * kTiffSampleBytes;
    // Whole rows per block, at least one.
    const int lnBlockRows =
        static_cast<int>(std::clamp<int64_t>(kTiffBlockBytes / lnRowBytes, 1, acImage.Rows));
    std::vector<uint16_t> lcBlock(size_t(lnBlockRows) * size_t(lnCols));
    const int64_t lnSize = acImage.Pixels.size();
    const int* lpPixels = acImage.Pixels.constData();
    for (int k0 = 0; k0 < acImage.Rows; k0 += lnBlockRows)
    {
        const int lnRows = std::min(lnBlockRows, acImage.Rows - k0);
        for (int k = k0; k < k0 + lnRows; ++k)
        {
            uint16_t* lpSamples = lcBlock.data() + int64_t(k - k0) * lnCols;
            const int64_t lnFirst =
                (int64_t(acImage.StartRow) + acImage.Rows - 1 - k) * acImage.ActiveCols + acImage.StartCol;
            // The part of the row the pixels hold, found once per row.
            const int64_t lnHeld =
                lnFirst < 0 ? 0 : std::max<int64_t>(0, std::min<int64_t>(lnCols, lnSize - lnFirst));
            const int* lpRow = lpPixels + (lnHeld > 0 ? lnFirst : 0);
            for (int64_t j = 0; j < lnHeld; ++j)
                lpSamples[j] = static_cast<uint16_t>(lpRow[j] & kTiffSampleMask);
            std::fill(lpSamples + lnHeld, lpSamples + lnCols, uint16_t(0));
        }
        iovec lsPart{lcBlock.data(), size_t(lnRows) * size_t(lnRowBytes)};
        if (!WriteAllParts(anFd, &lsPart, 1)) return false;
    }
    return true;
}
} // namespace

void TiffTagExtender(TIFF* apTiff)
{
    TIFFMergeFieldInfo(apTiff, kImageTagInfo, kImageTagCount);
}

bool tcIntCamImage::WriteTiff(const QString& acPath) const
{
    int lnErrno = 0;
    return WriteTiffFrom(acPath, nullptr, lnErrno);
}

bool tcIntCamImage::WriteTiffFile(const QString& acPath, int& arErrno) const
{
    return WriteTiffFrom(acPath, nullptr, arErrno);
}

bool tcIntCamImage::WriteTiff(const QString& acPath, const tsImageData& acRecord) const
{
    // The record's 16-bit samples are the pixels' values where its frame is this image's frame.
    const bool lbSamples = acRecord.Data != nullptr && acRecord.ImageType != VX_IMAGE_TYPE_BINNED &&
                           acRecord.ActiveCols == ActiveCols && acRecord.ActiveRows == ActiveRows;
    int lnErrno = 0;
    return WriteTiffFrom(acPath, lbSamples ? static_cast<const uint16_t*>(acRecord.Data) : nullptr, lnErrno);
}

bool tcIntCamImage::WriteTiffFrom(const QString& acPath, const uint16_t* apSamples, int& arErrno) const
{
    arErrno = EINVAL;
    if (Rows <= 0 || Cols <= 0) return false;
    // A window that leaves its frame would give a file no reader can place.
    if (!WindowInsideFrame(*this)) return false;
    InstallTagExtender();
    tcTiffStripFile lcTiff(acPath);
    // libtiff says only that a write failed; the file knows why (a full disk is no I/O error).
    const auto Failed = [&lcTiff, &arErrno]()
    {
        arErrno = lcTiff.Errno() != 0 ? lcTiff.Errno() : EIO;
        return false;
    };
    TIFF* lpFile = lcTiff.Tiff();
    if (!lpFile) return Failed();

    TIFFSetField(lpFile, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(Cols));
    TIFFSetField(lpFile, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(Rows));
    TIFFSetField(lpFile, TIFFTAG_BITSPERSAMPLE, int(kTiffBitsPerSample));
    TIFFSetField(lpFile, TIFFTAG_SAMPLESPERPIXEL, int(kTiffSamplesPerPixel));
    // Standard readers need the photometric interpretation to show the picture.
    TIFFSetField(lpFile, TIFFTAG_PHOTOMETRIC, int(PHOTOMETRIC_MINISBLACK));
    const QByteArray lcDateTime = Timestamp.toString(QLatin1String(kTiffDateTimeFormat)).toLatin1();
    TIFFSetField(lpFile, TIFFTAG_DATETIME, lcDateTime.constData());
    SetLongTag(lpFile, kTiffTagTimestampMs, Timestamp.isValid() ? Timestamp.time().msec() : 0);
    SetLongTag(lpFile, kTiffTagImageType, ImageType);
    SetLongTag(lpFile, kTiffTagStartRow, StartRow);
    SetLongTag(lpFile, kTiffTagStartCol, StartCol);
    SetLongTag(lpFile, kTiffTagVerticalBinSet, VerticalBinSet);
    SetLongTag(lpFile, kTiffTagHorizontalBinSet, HorizontalBinSet);
    SetLongTag(lpFile, kTiffTagActiveCols, ActiveCols);
    SetLongTag(lpFile, kTiffTagActiveRows, ActiveRows);
    SetLongTag(lpFile, kTiffTagFrameSeqNo, FrameSeqNo);
    SetLongTag(lpFile, kTiffTagImageNo, ImageNo);
    SetLongTag(lpFile, kTiffTagMaxPixel, MaxPixel);
    SetLongTag(lpFile, kTiffTagMinPixel, MinPixel);

    // The image is one uncompressed strip (no rows-per-strip given), so its samples go to the file
    // as they are, raw, in one strip write: from the 16-bit samples where they lie, or converted
    // from the pixels a block of rows at a time.
    const int64_t lnStripBytes = int64_t(Rows) * Cols * kTiffSampleBytes;
    bool lbWritten =
        apSamples ? lcTiff.WriteStrip(lnStripBytes,
                                      [&](int anFd) { return WriteSampleRows(*this, apSamples, anFd); })
                  : lcTiff.WriteStrip(lnStripBytes, [&](int anFd) { return WritePixelRows(*this, anFd); });
    if (!lbWritten) qDebug("Error writing scanline");
    // The directory goes out only now; a full disk shows here.
    if (TIFFFlush(lpFile) != 1) lbWritten = false;
    if (!lbWritten) return Failed();
    arErrno = 0;
    return true;
}

bool tcIntCamImage::ReadTiff(const QString& acPath)
{
    const tsFileBytes lsRead = ReadBoundedFile(acPath, kLargestTiffFileBytes);
    return lsRead.Ok() && ReadTiffBytes(lsRead.Bytes, *this);
}

bool ReadTiffBytes(const QByteArray& acBytes, tcIntCamImage& arImage)
{
    tsTiffBytes lsStream{&acBytes, 0};
    tpTiff lpTiff = OpenTiffForReading(lsStream);
    if (!lpTiff) return false;
    TIFF* lpFile = lpTiff.get();
    if (!SampleLayoutSupported(lpFile)) return false;

    uint32_t lnWidth = 0;
    uint32_t lnLength = 0;
    TIFFGetField(lpFile, TIFFTAG_IMAGEWIDTH, &lnWidth);
    TIFFGetField(lpFile, TIFFTAG_IMAGELENGTH, &lnLength);
    if (lnWidth < 1 || lnLength < 1 || lnWidth > uint32_t(kMaxFilePixels) ||
        lnLength > uint32_t(kMaxFilePixels))
        return false;

    tcIntCamImage lsImage(arImage);
    lsImage.Cols = static_cast<int32_t>(lnWidth);
    lsImage.Rows = static_cast<int32_t>(lnLength);
    lsImage.ActiveCols = lsImage.Cols;
    lsImage.ActiveRows = lsImage.Rows;

    char* lpDateTime = nullptr;
    if (TIFFGetField(lpFile, TIFFTAG_DATETIME, &lpDateTime) == 1 && lpDateTime != nullptr)
    {
        lsImage.Timestamp =
            QDateTime::fromString(QString::fromLatin1(lpDateTime), QLatin1String(kTiffDateTimeFormat));
        uint32_t lnMillis = 0;
        if (TIFFGetField(lpFile, kTiffTagTimestampMs, &lnMillis) == 1)
            lsImage.Timestamp = lsImage.Timestamp.addMSecs(lnMillis);
    }

    uint32_t lnType = 0;
    if (TIFFGetField(lpFile, kTiffTagImageType, &lnType) != 1 || lnType < kFirstNamedTiffType ||
        lnType > kLastNamedTiffType)
        lnType = VX_IMAGE_TYPE_AREA;
    lsImage.ImageType = static_cast<int32_t>(lnType);
    GetLongTag(lpFile, kTiffTagStartRow, lsImage.StartRow);
    GetLongTag(lpFile, kTiffTagStartCol, lsImage.StartCol);
    GetLongTag(lpFile, kTiffTagVerticalBinSet, lsImage.VerticalBinSet);
    GetLongTag(lpFile, kTiffTagHorizontalBinSet, lsImage.HorizontalBinSet);
    GetLongTag(lpFile, kTiffTagActiveCols, lsImage.ActiveCols);
    GetLongTag(lpFile, kTiffTagActiveRows, lsImage.ActiveRows);
    GetLongTag(lpFile, kTiffTagFrameSeqNo, lsImage.FrameSeqNo);
    GetLongTag(lpFile, kTiffTagImageNo, lsImage.ImageNo);
    GetLongTag(lpFile, kTiffTagMaxPixel, lsImage.MaxPixel);
    GetLongTag(lpFile, kTiffTagMinPixel, lsImage.MinPixel);
    if (!FileGeometryValid(lsImage)) return false;

    const int64_t lnLineBytes = static_cast<int64_t>(TIFFScanlineSize64(lpFile));
    if (lnLineBytes < int64_t(lsImage.Cols) * kTiffSampleBytes) return false;
    // A damaged size tag is refused before the frame is made.
    if (!HoldsUncompressedPicture(lpFile, acBytes.size(), lnLineBytes * lsImage.Rows)) return false;
    tpTiffBuffer lpLine(static_cast<uint16_t*>(_TIFFmalloc(lnLineBytes)));
    if (!lpLine) return false;

    int* lpPixels = nullptr;
    const uint16_t* lpSamples = lpLine.get();
    int lnMin = lsImage.MinPixel;
    int lnMax = lsImage.MaxPixel;
    for (int k = 0; k < lsImage.Rows; ++k)
    {
        if (TIFFReadScanline(lpFile, lpLine.get(), static_cast<uint32_t>(k), 0) < 0)
        {
            qDebug("Error reading scanline");
            return false;
        }
        // The frame the header declares is made once its first line has come: a file without
        // pixel data is refused before a frame of up to the pixel limit is filled with zeros.
        if (!lpPixels)
        {
            lsImage.Pixels.resize(static_cast<int>(FramePixels(lsImage)));
            lpPixels = lsImage.Pixels.data();
        }
        const int64_t lnFirst =
            (int64_t(lsImage.StartRow) + lsImage.Rows - 1 - k) * lsImage.ActiveCols + lsImage.StartCol;
        for (int j = 0; j < lsImage.Cols; ++j)
        {
            const int lnValue = lpSamples[j];
            lpPixels[lnFirst + j] = lnValue;
            if (lnValue < lnMin) lnMin = lnValue;
            if (lnValue > lnMax) lnMax = lnValue;
        }
    }
    lsImage.MinPixel = lnMin;
    lsImage.MaxPixel = lnMax;
    arImage = lsImage;
    return true;
}
