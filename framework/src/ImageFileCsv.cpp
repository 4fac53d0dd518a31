// ImageFileCsv.cpp - the CSV image file: a "#PRAVIX Image" line, a frame line of 7 fields, a window
// and time line of 11 fields, then one line of Cols values per window row from the top. The image
// display plugin writes these files; the viewer and the plugins read them.
#include "IntCamImage.h"

#include "ImageGeometry.h"

#include <QByteArray>
#include <QFileDevice>
#include <QIODevice>
#include <QList>
#include <QString>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <limits>

namespace
{
const char* const kCsvImageTag = "#PRAVIX Image";
const char* const kCsvDateTimeFormat = "yyyyMMddHHmmsszzz";
constexpr char kCsvSeparator = ',';
constexpr int kFrameLineFields = 7;
constexpr int kWindowLineFields = 11;
// Fields 5 to 11 of the window line: year, month, day, hour, minute, second, millisecond.
constexpr int kFirstTimeField = 4;
// The frame line's counters (FrameSeqNo, ImageNo) are written unsigned.
constexpr int kFirstCounterField = 5;
const char* const kCsvLineEnd = "\r\n";
// The writer hands the device its text in blocks of about this size.
constexpr int kCsvWriteBlockBytes = 1 << 20;
// Widths of the time fields: year, month, day, hour, minute, second, millisecond.
constexpr int kYearDigits = 4;
constexpr int kTwoDigits = 2;
constexpr int kMillisecondDigits = 3;

// The next line without its line break; false at the end of the device.
bool NextLine(QIODevice* apDevice, QByteArray& arLine)
{
    if (apDevice->atEnd()) return false;
    arLine = apDevice->readLine();
    while (arLine.endsWith('\n') || arLine.endsWith('\r'))
        arLine.chop(1);
    return true;
}

bool IsBlank(char acChar)
{
    return acChar == ' ' || acChar == '\t';
}

// A decimal integer between blanks, with an optional sign; false for anything else or a value
// outside the int range.
bool ParseInt(const char* apBegin, const char* apEnd, int32_t& arValue)
{
    while (apBegin < apEnd && IsBlank(*apBegin))
        ++apBegin;
    while (apEnd > apBegin && IsBlank(apEnd[-1]))
        --apEnd;
    if (apBegin < apEnd && *apBegin == '+')
    {
        ++apBegin; // from_chars takes only a minus sign
        if (apBegin == apEnd || *apBegin < '0' || *apBegin > '9') return false;
    }
    const std::from_chars_result lsResult = std::from_chars(apBegin, apEnd, arValue);
    return lsResult.ec == std::errc() && lsResult.ptr == apEnd;
}

bool ToInt(const QByteArray& acField, int32_t& arValue)
{
    return ParseInt(acField.constData(), acField.constData() + acField.size(), arValue);
}

// A 32-bit counter written unsigned (4294967295) or signed (-1): its bits.
bool ToCounter(const QByteArray& acField, int32_t& arValue)
{
    const QByteArray lcField = acField.trimmed();
    const char* lpBegin = lcField.constData();
    const char* const lpEnd = lpBegin + lcField.size();
    if (lpBegin < lpEnd && *lpBegin == '+') ++lpBegin;
    int64_t lnValue = 0;
    const std::from_chars_result lsResult = std::from_chars(lpBegin, lpEnd, lnValue);
    if (lsResult.ec != std::errc() || lsResult.ptr != lpEnd || lpBegin == lpEnd) return false;
    if (lnValue < std::numeric_limits<int32_t>::min() || lnValue > std::numeric_limits<uint32_t>::max())
        return false;
    arValue = static_cast<int32_t>(static_cast<uint32_t>(lnValue));
    return true;
}

// The first fields of the list, in order, into the targets; false on a non-number.
bool ToInts(const QList<QByteArray>& acFields, std::initializer_list<int32_t*> acTargets)
{
    int i = 0;
    for (int32_t* lpTarget : acTargets)
        if (!ToInt(acFields.at(i++), *lpTarget)) return false;
    return true;
}

// Raises the frame size to at least the window's end; false when that end passes the int range.
bool RaiseToWindowEnd(int32_t& arActive, int32_t anStart, int32_t anCount)
{
    const int64_t lnEnd = int64_t(anStart) + anCount;
    if (lnEnd > std::numeric_limits<int32_t>::max()) return false;
    arActive = static_cast<int32_t>(std::max<int64_t>(arActive, lnEnd));
    return true;
}

// The fewest bytes the window's value lines take: a digit per value, a separator between two
// values and a line break between two rows. The window lies inside a valid frame, so this cannot
// overflow.
int64_t LeastWindowBytes(const tsImageData& arHeader)
{
    if (arHeader.Rows == 0 || arHeader.Cols == 0) return 0;
    return 2 * int64_t(arHeader.Rows) * arHeader.Cols - 1;
}
} // namespace

bool tcIntCamImage::ReadCsv(QIODevice* apDevice)
{
    if (apDevice == nullptr) return false;
    QByteArray lcLine;
    if (!NextLine(apDevice, lcLine) || !lcLine.startsWith(kCsvImageTag))
    {
        qWarning("Invalid image tag %s", lcLine.constData());
        return false;
    }

    tcIntCamImage lsImage(*this);
    if (!NextLine(apDevice, lcLine)) lcLine.clear();
    QList<QByteArray> lcFields = lcLine.split(kCsvSeparator);
    if (lcFields.size() != kFrameLineFields)
    {
        qWarning("Bad header1 in csv file - %d entries", lcFields.size());
        return false;
    }
    if (!ToInts(lcFields, {&lsImage.ImageType, &lsImage.VerticalBinSet, &lsImage.HorizontalBinSet,
                           &lsImage.ActiveCols, &lsImage.ActiveRows}) ||
        !ToCounter(lcFields.at(kFirstCounterField), lsImage.FrameSeqNo) ||
        !ToCounter(lcFields.at(kFirstCounterField + 1), lsImage.ImageNo))
        return false;

    if (!NextLine(apDevice, lcLine)) lcLine.clear();
    lcFields = lcLine.split(kCsvSeparator);
    if (lcFields.size() != kWindowLineFields)
    {
        qWarning("Bad header2 in csv file - %d entries", lcFields.size());
        return false;
    }
    if (!ToInts(lcFields, {&lsImage.Rows, &lsImage.Cols, &lsImage.StartRow, &lsImage.StartCol})) return false;
    if (lsImage.Rows < 0 || lsImage.Cols < 0 || lsImage.StartRow < 0 || lsImage.StartCol < 0) return false;
    // The frame grows to hold the whole window, so every value has its place.
    if (!RaiseToWindowEnd(lsImage.ActiveRows, lsImage.StartRow, lsImage.Rows) ||
        !RaiseToWindowEnd(lsImage.ActiveCols, lsImage.StartCol, lsImage.Cols) || !FileGeometryValid(lsImage))
        return false;
    QByteArray lcTime;
    for (int i = kFirstTimeField; i < kWindowLineFields; ++i)
        lcTime += lcFields.at(i).trimmed();
    // A time that does not parse leaves an invalid time stamp; it is no error.
    lsImage.Timestamp = QDateTime::fromString(QString::fromLatin1(lcTime), QLatin1String(kCsvDateTimeFormat));

    // The window's values lie in the file: a device that knows its size must hold at least that
    // much before the frame is made, so a damaged header is refused without allocating.
    if (!apDevice->isSequential() && apDevice->bytesAvailable() < LeastWindowBytes(lsImage))
    {
        qWarning("Window of %d x %d values in csv file larger than the file", lsImage.Cols, lsImage.Rows);
        return false;
    }
    lsImage.Pixels = QVector<int>(static_cast<int>(FramePixels(lsImage)));
    int* lpPixels = lsImage.Pixels.data();
    // The extremes of the window's values alone, not of the record read into (an empty window keeps
    // 0 and 0).
    int lnMin = std::numeric_limits<int>::max();
    int lnMax = std::numeric_limits<int>::min();
    for (int r = 0; r < lsImage.Rows; ++r)
    {
        if (!NextLine(apDevice, lcLine)) return false;
        if (lcLine.count(kCsvSeparator) + 1 != lsImage.Cols) return false;
        // Fields are parsed in place: a row may hold millions of values.
        const char* lpField = lcLine.constData();
        const char* const lpLineEnd = lpField + lcLine.size();
        int* lpRow = lpPixels + (int64_t(lsImage.StartRow) + r) * lsImage.ActiveCols + lsImage.StartCol;
        for (int c = 0; c < lsImage.Cols; ++c)
        {
            const char* lpFieldEnd = std::find(lpField, lpLineEnd, kCsvSeparator);
            int32_t lnValue = 0;
            if (!ParseInt(lpField, lpFieldEnd, lnValue)) return false;
            lpRow[c] = lnValue;
            lnMin = std::min(lnMin, lnValue);
            lnMax = std::max(lnMax, lnValue);
            if (lpFieldEnd < lpLineEnd) lpField = lpFieldEnd + 1;
        }
    }
    const bool lbEmptyWindow = lsImage.Rows == 0 || lsImage.Cols == 0;
    lsImage.MinPixel = lbEmptyWindow ? 0 : lnMin;
    lsImage.MaxPixel = lbEmptyWindow ? 0 : lnMax;
    *this = lsImage;
    return true;
}

namespace
{
// Collects the file's text and hands it to the device in blocks; remembers a failed write.
class tcCsvWriter
{
public:
    explicit tcCsvWriter(QIODevice* apDevice) : mpDevice(apDevice) { mcBlock.reserve(kCsvWriteBlockBytes); }

    void Text(const char* acText) { mcBlock.append(acText); }
    void Number(int64_t anValue)
    {
        char lcDigits[24];
        const std::to_chars_result lsResult = std::to_chars(lcDigits, lcDigits + sizeof(lcDigits), anValue);
        mcBlock.append(lcDigits, static_cast<int>(lsResult.ptr - lcDigits));
    }
    // The number padded on the left with "0" to the width.
    void Padded(int anValue, int anWidth) { mcBlock.append(QByteArray::number(anValue).rightJustified(anWidth, '0')); }
    void Field(int64_t anValue)
    {
        mcBlock.append(kCsvSeparator);
        Number(anValue);
    }
    void PaddedField(int anValue, int anWidth)
    {
        mcBlock.append(kCsvSeparator);
        Padded(anValue, anWidth);
    }
    void EndLine()
    {
        mcBlock.append(kCsvLineEnd);
        if (mcBlock.size() >= kCsvWriteBlockBytes) Flush();
    }
    // Writes what is collected; false once any write failed. Buffered files are flushed, so a full
    // disk shows here and not only at close.
    bool Finish()
    {
        Flush();
        if (auto* lpFile = qobject_cast<QFileDevice*>(mpDevice))
            if (!lpFile->flush()) mbFailed = true;
        return !mbFailed;
    }

private:
    void Flush()
    {
        if (!mbFailed && !mcBlock.isEmpty() && mpDevice->write(mcBlock) != mcBlock.size()) mbFailed = true;
        mcBlock.clear();
    }

    QIODevice* mpDevice;
    QByteArray mcBlock;
    bool mbFailed = false;
};
} // namespace

bool tcIntCamImage::WriteCsv(QIODevice* apDevice) const
{
    if (apDevice == nullptr || !apDevice->isWritable()) return false;
    tcCsvWriter lcOut(apDevice);
    lcOut.Text(kCsvImageTag);
    lcOut.EndLine();

    lcOut.Number(ImageType);
    lcOut.Field(VerticalBinSet);
    lcOut.Field(HorizontalBinSet);
    lcOut.Field(ActiveCols);
    lcOut.Field(ActiveRows);
    lcOut.Field(static_cast<uint32_t>(FrameSeqNo));
    lcOut.Field(static_cast<uint32_t>(ImageNo));
    lcOut.EndLine();

    lcOut.Number(Rows);
    lcOut.Field(Cols);
    lcOut.Field(StartRow);
    lcOut.Field(StartCol);
    // An image without a time writes zeros, which read back as no time.
    const QDate lcDate = Timestamp.isValid() ? Timestamp.date() : QDate();
    const QTime lcTime = Timestamp.isValid() ? Timestamp.time() : QTime();
    lcOut.PaddedField(lcDate.isValid() ? lcDate.year() : 0, kYearDigits);
    lcOut.PaddedField(lcDate.isValid() ? lcDate.month() : 0, kTwoDigits);
    lcOut.PaddedField(lcDate.isValid() ? lcDate.day() : 0, kTwoDigits);
    lcOut.PaddedField(lcTime.isValid() ? lcTime.hour() : 0, kTwoDigits);
    lcOut.PaddedField(lcTime.isValid() ? lcTime.minute() : 0, kTwoDigits);
    lcOut.PaddedField(lcTime.isValid() ? lcTime.second() : 0, kTwoDigits);
    lcOut.PaddedField(lcTime.isValid() ? lcTime.msec() : 0, kMillisecondDigits);
    lcOut.EndLine();

    // Indexes in 64 bits; only pixels the vector holds are read.
    const int64_t lnPixels = Pixels.size();
    const int* lpPixels = Pixels.constData();
    for (int r = 0; r < Rows; ++r)
    {
        const int64_t lnRowStart = (int64_t(StartRow) + r) * ActiveCols + StartCol;
        for (int c = 0; c < Cols; ++c)
        {
            const int64_t lnIndex = lnRowStart + c;
            const int64_t lnValue = lnIndex >= 0 && lnIndex < lnPixels ? lpPixels[lnIndex] : 0;
            if (c == 0)
                lcOut.Number(lnValue);
            else
                lcOut.Field(lnValue);
        }
        lcOut.EndLine();
    }
    return lcOut.Finish();
}
