// image_files_fuzz.cpp - feeds the three image file readers (binary, TIFF, CSV) the same arbitrary
// file. The TIFF reader takes a path, so the input also goes to a temporary file (in memory where
// there is a memory file system). Every read that succeeds must give an image whose pixels fill its
// frame, whose window lies inside the frame, and which survives a binary round trip.
#include "IntCamImage.h"

#include "FuzzFileInput.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <tiffio.h>

#include <cstdint>
#include <cstdlib>
#include <unistd.h>

namespace
{
constexpr int64_t kMaxFilePixels = 0x3FFFFFF;
// Frames up to these sizes also give a row and a column, a binary round trip and ToImage; larger
// ones would only spend the run's time on copies of a frame that is mostly zeros.
constexpr int64_t kMaxRoundTripPixels = 1 << 20;
constexpr int64_t kMaxDrawnPixels = 1 << 16;

QString* gpTiffPath = nullptr;

void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

void RemoveTiffFile()
{
    if (gpTiffPath != nullptr) QFile::remove(*gpTiffPath);
}

void CheckImage(const tcIntCamImage& arImage)
{
    const int64_t lnFrame = int64_t(arImage.ActiveCols) * arImage.ActiveRows;
    if (arImage.ActiveCols < 1 || arImage.ActiveRows < 1 || lnFrame > kMaxFilePixels) abort();
    if (arImage.Pixels.size() != lnFrame) abort();
    if (arImage.StartRow < 0 || arImage.StartCol < 0 || arImage.Rows < 0 || arImage.Cols < 0) abort();
    if (int64_t(arImage.StartRow) + arImage.Rows > arImage.ActiveRows) abort();
    if (int64_t(arImage.StartCol) + arImage.Cols > arImage.ActiveCols) abort();
    if (arImage.Data != nullptr) abort();
    if (lnFrame > kMaxRoundTripPixels) return;
    arImage.GetRow(arImage.ActiveRows - 1);
    arImage.GetColumn(arImage.ActiveCols - 1);

    QByteArray lcBytes;
    QBuffer lcBuffer(&lcBytes);
    lcBuffer.open(QIODevice::WriteOnly);
    if (!arImage.WriteBinary(&lcBuffer)) abort();
    lcBuffer.close();
    lcBuffer.open(QIODevice::ReadOnly);
    tcIntCamImage lcBack;
    if (!lcBack.ReadBinary(&lcBuffer) || lcBack.Pixels != arImage.Pixels) abort();
    if (lnFrame <= kMaxDrawnPixels &&
        arImage.ToImage().size() != QSize(arImage.ActiveCols, arImage.ActiveRows))
        abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qInstallMessageHandler(DropMessage);
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    gpTiffPath = new QString(QDir(FuzzFileInput::Folder()).filePath(QStringLiteral("image_files_fuzz.%1.tif").arg(getpid())));
    atexit(RemoveTiffFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    QByteArray lcInput(reinterpret_cast<const char*>(apData), static_cast<int>(anSize));

    {
        QBuffer lcBuffer(&lcInput);
        lcBuffer.open(QIODevice::ReadOnly);
        tcIntCamImage lcImage;
        if (lcImage.ReadBinary(&lcBuffer)) CheckImage(lcImage);
    }
    {
        QBuffer lcBuffer(&lcInput);
        lcBuffer.open(QIODevice::ReadOnly | QIODevice::Text);
        tcIntCamImage lcImage;
        if (lcImage.ReadCsv(&lcBuffer)) CheckImage(lcImage);
    }
    {
        QFile lcFile(*gpTiffPath);
        if (!lcFile.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            lcFile.write(lcInput) != lcInput.size())
            abort();
        lcFile.close();
        tcIntCamImage lcImage;
        if (lcImage.ReadTiff(*gpTiffPath)) CheckImage(lcImage);
    }
    return 0;
}
