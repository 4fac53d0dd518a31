// ImageFileCsv.cpp - the reader of the CSV image file: a "#PRAVIX Image" line, a frame line of 7
// fields, a window and time line of 11 fields, then one line of Cols values per window row from
// the top. The image display plugin writes these files.
#include "IntCamImage.h"

#include "ImageGeometry.h"

#include <QByteArray>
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
                           &lsImage.ActiveCols, &lsImage.ActiveRows, &lsImage.FrameSeqNo, &lsImage.ImageNo}))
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

    lsImage.Pixels = QVector<int>(static_cast<int>(FramePixels(lsImage)));
    int* lpPixels = lsImage.Pixels.data();
    int lnMin = lsImage.MinPixel;
    int lnMax = lsImage.MaxPixel;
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
    lsImage.MinPixel = lnMin;
    lsImage.MaxPixel = lnMax;
    *this = lsImage;
    return true;
}
