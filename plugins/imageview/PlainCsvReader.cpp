// PlainCsvReader.cpp - reading the plain numeric CSV in pieces, and the image made from it.
#include "PlainCsvReader.h"

#include "IntCamImage.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
constexpr int kPieceChars = 512;
constexpr char kSeparator = ',';
// The image readers' limit on a file's pixel count (26 bits).
constexpr int64_t kMaxPlainCsvPixels = 0x3FFFFFF;
// Fields of the first piece that must stand before its last, comma-less one: the two counts and at
// least one value.
constexpr int kFirstPieceFields = 3;

// Feeds the fields to the reader's state; false once reading stops.
class tcPlainCsvParser
{
public:
    explicit tcPlainCsvParser(tsPlainCsv& arResult) : mrResult(arResult) {}

    // One piece: its text without line end, whether the line ends after it.
    bool Piece(const QByteArray& acText, bool abLineEnds)
    {
        QList<QByteArray> lcFields = acText.split(kSeparator);
        if (!mcHeld.isEmpty())
        {
            // A held field is the start of a number cut at the border, unless this piece starts
            // with a comma.
            if (!acText.isEmpty() && !acText.startsWith(kSeparator))
                lcFields.first().prepend(mcHeld);
            else
                lcFields.prepend(mcHeld);
            mcHeld.clear();
        }
        lcFields.removeAll(QByteArray());
        const bool lbEndsWithComma = acText.endsWith(kSeparator);

        if (mbFirstPiece)
        {
            mbFirstPiece = false;
            const int lnCounted = lcFields.size() - (lbEndsWithComma ? 0 : 1);
            if (lnCounted < kFirstPieceFields) return Invalid();
            bool lbColsOk = false;
            bool lbRowsOk = false;
            mrResult.Cols = lcFields.at(0).trimmed().toInt(&lbColsOk);
            mrResult.Rows = lcFields.at(1).trimmed().toInt(&lbRowsOk);
            if (!lbColsOk || !lbRowsOk || mrResult.Cols < 1 || mrResult.Rows < 1 ||
                int64_t(mrResult.Cols) * mrResult.Rows > kMaxPlainCsvPixels)
                return Invalid();
            mbValid = true;
            mnWanted = mrResult.Cols * mrResult.Rows;
            lcFields.erase(lcFields.begin(), lcFields.begin() + 2);
        }

        // Inside a line, a piece that does not end with a comma may end inside a number.
        if (!abLineEnds && !lbEndsWithComma && !lcFields.isEmpty()) mcHeld = lcFields.takeLast();
        for (const QByteArray& lcField : lcFields)
            if (!Convert(lcField)) return false;
        return true;
    }

    // The end of the file: a field still held is the last one.
    void Finish()
    {
        if (!mcHeld.isEmpty()) Convert(mcHeld);
        mcHeld.clear();
    }

    bool Valid() const { return mbValid; }

private:
    bool Invalid()
    {
        qDebug("File invalid!");
        return false;
    }

    bool Convert(const QByteArray& acField)
    {
        bool lbOk = false;
        const double lrValue = acField.trimmed().toDouble(&lbOk);
        if (!lbOk || !std::isfinite(lrValue)) return false;
        mrResult.Values.append(lrValue);
        return mrResult.Values.size() < mnWanted; // surplus values are never shown
    }

    tsPlainCsv& mrResult;
    QByteArray mcHeld;
    bool mbFirstPiece = true;
    bool mbValid = false;
    int mnWanted = 0;
};
} // namespace

bool ReadPlainCsv(QIODevice& arDevice, tsPlainCsv& arResult)
{
    arResult = tsPlainCsv();
    tcPlainCsvParser lcParser(arResult);
    bool lbGoOn = true;
    while (lbGoOn && !arDevice.atEnd())
    {
        // At most kPieceChars characters, or up to and including the line end.
        QByteArray lcPiece = arDevice.readLine(kPieceChars + 1);
        const bool lbLineEnds = lcPiece.endsWith('\n') || arDevice.atEnd();
        while (lcPiece.endsWith('\n') || lcPiece.endsWith('\r'))
            lcPiece.chop(1);
        lbGoOn = lcParser.Piece(lcPiece, lbLineEnds);
    }
    if (lbGoOn) lcParser.Finish();
    if (!lcParser.Valid())
    {
        if (lbGoOn) qDebug("File invalid!"); // an empty file
        arResult = tsPlainCsv();
        return false;
    }
    return true;
}

tcIntCamImage PlainCsvImage(const tsPlainCsv& acCsv)
{
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_AREA;
    lcImage.Rows = lcImage.ActiveRows = acCsv.Rows;
    lcImage.Cols = lcImage.ActiveCols = acCsv.Cols;
    lcImage.StartRow = lcImage.StartCol = 0;
    lcImage.Timestamp = QDateTime::currentDateTime();
    const int lnCount = acCsv.Cols * acCsv.Rows;
    lcImage.Pixels = QVector<int>(lnCount, 0);
    const int lnValues = std::min(lnCount, acCsv.Values.size());
    for (int i = 0; i < lnValues; ++i)
    {
        const double lrRounded = std::round(acCsv.Values.at(i));
        lcImage.Pixels[i] =
            lrRounded <= double(std::numeric_limits<int>::min())   ? std::numeric_limits<int>::min()
            : lrRounded >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                   : static_cast<int>(lrRounded);
    }
    const auto lcBounds = std::minmax_element(lcImage.Pixels.cbegin(), lcImage.Pixels.cend());
    lcImage.MinPixel = *lcBounds.first;
    lcImage.MaxPixel = *lcBounds.second;
    return lcImage;
}
