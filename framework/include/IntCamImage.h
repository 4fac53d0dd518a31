// IntCamImage.h - an image as the viewer and the plugins handle it: the library's image header, the
// time of acquisition, the frame's pixels as 32-bit integers and the window's smallest and largest
// pixel. Copies share the pixel vector until one of them writes to it, so images travel by value.
#pragma once

#include "PravixExport.h"
#include "vxtypes.h"

#include <QDateTime>
#include <QImage>
#include <QMetaType>
#include <QString>
#include <QVector>

class QIODevice;

// The header fields come first, as the library's record: ImageType, Rows, Cols, StartRow, StartCol,
// VerticalBinSet, HorizontalBinSet, ActiveCols, ActiveRows, FrameSeqNo, ImageNo, Data, ExtraValue.
// Pixels holds ActiveCols x ActiveRows values, index y x ActiveCols + x; only the window is filled.
// Every image this class builds or reads keeps its window inside its frame.
class PRAVIX_EXPORT tcIntCamImage : public tsImageData
{
public:
    tcIntCamImage();

    // Rows through Data, the time stamp, the pixels and MinPixel/MaxPixel back to empty; ImageType
    // and ExtraValue keep their values.
    void Clear();

    // First step of building from a callback record: the header (window clipped to the frame),
    // zeroed frame pixels, the current local time, and MinPixel/MaxPixel ready to be widened.
    void SetHeader(const tsImageData& arRecord);
    // Second step: copies the record's window from its frame-sized buffer, 16-bit unsigned pixels
    // (Area images) or 32-bit signed pixels (Binned images). Parts outside the frame are skipped.
    void CopyPixels16(const tsImageData& arRecord);
    void CopyPixels32(const tsImageData& arRecord);

    QDateTime GetTimestamp() const { return Timestamp; }
    // The ActiveCols values of frame row anRow; empty when the row is not in the pixels.
    QVector<int> GetRow(int anRow) const;
    // The values of frame column anColumn from the top row down; empty when it is not in the frame.
    QVector<int> GetColumn(int anColumn) const;
    // A grey picture of the whole frame, the first pixel row at the bottom.
    QImage ToImage() const;
    // "Area", "Binned", "MaskH", "MaskV", "Custom" or "UNK <type>".
    QString TypeName() const;
    // "<type> Image <no> [frame <seq>]  <cols> x <rows>".
    QString Description() const;

    // The binary image file (.pvi) on an open device. WriteBinary is false when a write fails.
    bool WriteBinary(QIODevice* apDevice) const;
    // The same file written to acPath (created or replaced) with one write of the head and the
    // pixels as they lie in memory. False when it cannot be written, with the reason in arError.
    bool WriteBinaryFile(const QString& acPath, QString& arError) const;
    // Reads a .pvi file; on false the image is left as it was.
    bool ReadBinary(QIODevice* apDevice);
    // The 16-bit TIFF of the window with the private tags of ImageFileTiff.h; false when the window
    // is empty or outside the frame, or the file cannot be written.
    bool WriteTiff(const QString& acPath) const;
    // The same file written from acRecord, the callback record this image was built from: its
    // 16-bit samples go to the file as they lie, without a conversion (the pixels serve for a
    // Binned record or one without samples or of another frame).
    bool WriteTiff(const QString& acPath, const tsImageData& acRecord) const;
    // WriteTiff(acPath) for a save that reports its cause: on false arErrno holds the system's
    // errno of the write that failed (ENOSPC on a full disk), EINVAL for a window that gives no
    // file, and EIO when libtiff failed without a failed write.
    bool WriteTiffFile(const QString& acPath, int& arErrno) const;
    // Reads such a TIFF (or any 16-bit grey one); on false the image is left as it was.
    bool ReadTiff(const QString& acPath);
    // Reads the CSV image file from a device opened read-only in text mode; on false the image is
    // left as it was.
    bool ReadCsv(QIODevice* apDevice);
    // Writes the CSV image file (lines ending in CR LF) to a device opened write-only, not in text
    // mode; pixels of the window that the vector does not hold are written as 0. False when a write
    // fails.
    bool WriteCsv(QIODevice* apDevice) const;

    QDateTime Timestamp;
    QVector<int> Pixels;
    int MinPixel;
    int MaxPixel;

private:
    // WriteTiff's file, its samples from a frame of 16-bit samples or, without one, the pixels.
    // anErrno gets the cause of a failure as WriteTiffFile gives it.
    bool WriteTiffFrom(const QString& acPath, const uint16_t* apSamples, int& arErrno) const;
};

Q_DECLARE_METATYPE(tcIntCamImage)

// Registers tcIntCamImage under the name "tcIntCamImage" for queued connections and QVariant.
PRAVIX_EXPORT void RegisterImageMetaType();
