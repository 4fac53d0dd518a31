// ImageFileRead.cpp - an image file from a path: one bounded read, then the reader of its kind.
#include "ImageFileRead.h"

#include "BoundedFile.h"
#include "ImageFileBytes.h"
#include "ImageFileKind.h"

#include <QBuffer>
#include <QCoreApplication>

namespace
{
QString ImageTr(const char* acText)
{
    return QCoreApplication::translate("ImageFileRead", acText);
}

// Where a device reader stopped: the first byte it did not take, as a clause.
QString DamagedAt(const QBuffer& acBuffer)
{
    return ImageTr("its contents are damaged or not an image of the kind its name says (at byte %1)")
        .arg(acBuffer.pos());
}
} // namespace

// Byte limit for the kind named by the last suffix. An unknown kind gives 0, a limit ReadImageFile
// never uses because it refuses such names before reading.
qint64 LargestImageFileBytes(const QString& acPath)
{
    switch (ImageFileKindOf(acPath))
    {
    case eImageFileBinary: return kLargestPviFileBytes;
    case eImageFileCsv: return kLargestCsvFileBytes;
    case eImageFileTiff: return kLargestTiffFileBytes;
    case eImageFileUnknown: break;
    }
    return 0;
}

// Works on a copy of arImage and assigns it back only after a successful read, so on failure
// arImage keeps its old contents and arCause says why. apBytes, when given, is cleared first and
// then holds the file's bytes whenever the bounded read succeeded, even if the contents later fail
// to parse.
bool ReadImageFile(const QString& acPath, tcIntCamImage& arImage, QString& arCause, QByteArray* apBytes)
{
    if (apBytes) apBytes->clear();
    const teImageFileKind leKind = ImageFileKindOf(acPath);
    if (leKind == eImageFileUnknown)
    {
        arCause = ImageTr("its name ends in none of .pvi, .csv, .tif or .tiff");
        return false;
    }
    const tsFileBytes lsRead = ReadBoundedFile(acPath, LargestImageFileBytes(acPath));
    if (!lsRead.Ok())
    {
        arCause = lsRead.Cause;
        return false;
    }
    if (apBytes) *apBytes = lsRead.Bytes;
    if (lsRead.Bytes.isEmpty())
    {
        arCause = ImageTr("the file is empty");
        return false;
    }
    tcIntCamImage lcImage(arImage);
    bool lbRead = false;
    if (leKind == eImageFileTiff)
    {
        lbRead = ReadTiffBytes(lsRead.Bytes, lcImage);
        if (!lbRead) arCause = ImageTr("its contents are damaged or not a 16-bit grey TIFF image");
    }
    else
    {
        QBuffer lcBuffer;
        lcBuffer.setData(lsRead.Bytes);
        // CSV is opened in text mode so Qt turns CRLF line ends into LF for the reader; binary
        // files are read byte for byte as they are.
        const QIODevice::OpenMode leMode =
            leKind == eImageFileCsv ? QIODevice::ReadOnly | QIODevice::Text : QIODevice::ReadOnly;
        lcBuffer.open(leMode);
        lbRead = leKind == eImageFileCsv ? lcImage.ReadCsv(&lcBuffer) : lcImage.ReadBinary(&lcBuffer);
        if (!lbRead) arCause = DamagedAt(lcBuffer);
    }
    if (!lbRead) return false;
    arImage = lcImage;
    return true;
}
