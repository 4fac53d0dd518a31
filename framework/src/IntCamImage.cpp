// IntCamImage.cpp - the image record: building from a callback record, rows, columns, a grey
// picture and the readout-type name. The file formats live in the ImageFile*.cpp files.
#include "IntCamImage.h"

#include "ImageGeometry.h"

#include <QObject>

#include <algorithm>
#include <limits>

namespace
{
constexpr int kGreyLevels = 256;
constexpr int kGreyMax = kGreyLevels - 1;
// Grey levels wrap modulo 256 (a mask, so negative levels wrap too).
constexpr int64_t kGreyWrapMask = kGreyLevels - 1;
// ToImage scales by the low 16 bits of MaxPixel - MinPixel.
constexpr int64_t kGreyRangeMask = 0xFFFF;

// Indexed by ImageType, VX_IMAGE_TYPE_AREA through VX_IMAGE_TYPE_CUSTOM.
const char* const kTypeNames[] = {"Area", "Binned", "MaskH", "MaskV", "Custom"};
constexpr int kNamedTypes = sizeof(kTypeNames) / sizeof(kTypeNames[0]);
static_assert(VX_IMAGE_TYPE_AREA == 0 && kNamedTypes == VX_IMAGE_TYPE_CUSTOM + 1, "one name per named type");

// Widens anCount samples into the pixels and widens arMin/arMax over them. The pointers are
// declared not to overlap and the bounds come in as plain integers, so the compiler vectorises
// the loop (it would not with the header fields, which an int store might alias).
template <typename tSample>
void CopyRun(const tSample* __restrict apSource, int* __restrict apTarget, int64_t anCount, int& arMin,
             int& arMax)
{
    int lnMin = arMin;
    int lnMax = arMax;
    for (int64_t i = 0; i < anCount; ++i)
    {
        const int lnValue = static_cast<int>(apSource[i]);
        apTarget[i] = lnValue;
        lnMin = std::min(lnMin, lnValue);
        lnMax = std::max(lnMax, lnValue);
    }
    arMin = lnMin;
    arMax = lnMax;
}

// Copies the record's window, clipped to its frame, from its frame-sized buffer into the pixels at
// the same frame positions, widening MinPixel and MaxPixel. Rows that do not fit the pixel vector
// are skipped. A window as wide as the frame is one run of pixels, copied in one pass.
template <typename tSample> void CopyWindow(tcIntCamImage& arImage, const tsImageData& arRecord)
{
    if (arRecord.Data == nullptr) return;
    tsImageData lsWindow = arRecord;
    ClipWindowToFrame(lsWindow);
    if (lsWindow.Rows <= 0 || lsWindow.Cols <= 0) return;

    // The geometry in locals, decided once before any pixel moves.
    const int64_t lnStride = lsWindow.ActiveCols;
    const int64_t lnCols = lsWindow.Cols;
    const int64_t lnOrigin = int64_t(lsWindow.StartRow) * lnStride + lsWindow.StartCol;
    const int64_t lnSize = arImage.Pixels.size();
    // Later rows lie further on, so the rows that fit are the first ones.
    int64_t lnRows = 0;
    while (lnRows < lsWindow.Rows && lnOrigin + lnRows * lnStride + lnCols <= lnSize)
        ++lnRows;
    if (lnRows == 0) return;

    const tSample* lpSource = static_cast<const tSample*>(arRecord.Data) + lnOrigin;
    int* lpPixels = arImage.Pixels.data() + lnOrigin; // detaches once
    int lnMin = arImage.MinPixel;
    int lnMax = arImage.MaxPixel;
    if (lnCols == lnStride)
        CopyRun(lpSource, lpPixels, lnRows * lnCols, lnMin, lnMax);
    else
        for (int64_t r = 0; r < lnRows; ++r)
            CopyRun(lpSource + r * lnStride, lpPixels + r * lnStride, lnCols, lnMin, lnMax);
    arImage.MinPixel = lnMin;
    arImage.MaxPixel = lnMax;
}
} // namespace

tcIntCamImage::tcIntCamImage() : tsImageData{}, MinPixel(0), MaxPixel(0) {}

void tcIntCamImage::Clear()
{
    Rows = 0;
    Cols = 0;
    StartRow = 0;
    StartCol = 0;
    VerticalBinSet = 0;
    HorizontalBinSet = 0;
    ActiveCols = 0;
    ActiveRows = 0;
    FrameSeqNo = 0;
    ImageNo = 0;
    Data = nullptr;
    Timestamp = QDateTime();
    Pixels = QVector<int>();
    MinPixel = 0;
    MaxPixel = 0;
}

void tcIntCamImage::SetHeader(const tsImageData& arRecord)
{
    MinPixel = std::numeric_limits<int>::max();
    MaxPixel = std::numeric_limits<int>::min();
    ImageType = arRecord.ImageType;
    Rows = arRecord.Rows;
    Cols = arRecord.Cols;
    StartRow = arRecord.StartRow;
    StartCol = arRecord.StartCol;
    VerticalBinSet = arRecord.VerticalBinSet;
    HorizontalBinSet = arRecord.HorizontalBinSet;
    ActiveCols = arRecord.ActiveCols;
    ActiveRows = arRecord.ActiveRows;
    FrameSeqNo = arRecord.FrameSeqNo;
    ImageNo = arRecord.ImageNo;
    Data = nullptr;
    // A frame no vector can hold (or a negative size) becomes an empty frame, so the pixel count
    // always matches ActiveCols x ActiveRows.
    if (ActiveCols < 0 || ActiveRows < 0 || FramePixels(*this) > kMaxFramePixels)
    {
        ActiveCols = 0;
        ActiveRows = 0;
    }
    // The library does not check the readout area against the sensor; the record keeps only the
    // part of the window that lies inside the frame.
    ClipWindowToFrame(*this);
    Pixels = QVector<int>(static_cast<int>(FramePixels(*this)));
    Timestamp = QDateTime::currentDateTime();
}

void tcIntCamImage::CopyPixels16(const tsImageData& arRecord)
{
    CopyWindow<uint16_t>(*this, arRecord);
}

void tcIntCamImage::CopyPixels32(const tsImageData& arRecord)
{
    CopyWindow<int32_t>(*this, arRecord);
}

QVector<int> tcIntCamImage::GetRow(int anRow) const
{
    if (anRow < 0 || ActiveCols <= 0) return QVector<int>();
    const int64_t lnFirst = int64_t(anRow) * ActiveCols;
    if (lnFirst + ActiveCols > Pixels.size()) return QVector<int>();
    return Pixels.mid(static_cast<int>(lnFirst), ActiveCols);
}

QVector<int> tcIntCamImage::GetColumn(int anColumn) const
{
    QVector<int> lcColumn;
    if (ActiveCols <= 0 || anColumn < 0 || anColumn >= ActiveCols) return lcColumn;
    const int64_t lnSize = Pixels.size();
    lcColumn.reserve(static_cast<int>((lnSize - anColumn + ActiveCols - 1) / ActiveCols));
    for (int64_t i = anColumn; i < lnSize; i += ActiveCols)
        lcColumn.append(Pixels.at(static_cast<int>(i)));
    return lcColumn;
}

QImage tcIntCamImage::ToImage() const
{
    if (ActiveCols <= 0 || ActiveRows <= 0) return QImage();
    QImage lcPicture(ActiveCols, ActiveRows, QImage::Format_RGB32);
    if (lcPicture.isNull()) return lcPicture;

    // The range is the low 16 bits of the difference (the picture of 16-bit images); 64-bit sums
    // keep 32-bit pixel values from overflowing, and the grey level wraps modulo 256.
    int64_t lnRange = (int64_t(MaxPixel) - MinPixel) & kGreyRangeMask;
    if (lnRange == 0) lnRange = 1;
    const int64_t lnSize = Pixels.size();
    const int* lpPixels = Pixels.constData();
    for (int y = 0; y < ActiveRows; ++y)
    {
        QRgb* lpLine = reinterpret_cast<QRgb*>(lcPicture.scanLine(ActiveRows - 1 - y));
        const int64_t lnFirst = int64_t(y) * ActiveCols;
        for (int x = 0; x < ActiveCols; ++x)
        {
            const int64_t i = lnFirst + x;
            const int64_t lnValue = i < lnSize ? lpPixels[i] : 0;
            const int lnGrey = static_cast<int>(((lnValue - MinPixel) * kGreyMax / lnRange) & kGreyWrapMask);
            lpLine[x] = qRgb(lnGrey, lnGrey, lnGrey);
        }
    }
    return lcPicture;
}

QString tcIntCamImage::TypeName() const
{
    if (ImageType >= 0 && ImageType < kNamedTypes) return QString::fromLatin1(kTypeNames[ImageType]);
    return QStringLiteral("UNK %1").arg(ImageType);
}

QString tcIntCamImage::Description() const
{
    // Shared by several plugins, so translated in the plain object context.
    return QObject::tr("%5 Image %1 [frame %2]  %3 x %4")
        .arg(QString::number(static_cast<uint32_t>(ImageNo)), QString::number(FrameSeqNo),
             QString::number(Cols), QString::number(Rows), TypeName());
}

void RegisterImageMetaType()
{
    qRegisterMetaType<tcIntCamImage>("tcIntCamImage");
}
