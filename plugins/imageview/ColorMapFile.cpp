// ColorMapFile.cpp - reading colour-map text files.
#include "ColorMapFile.h"

#include "BoundedFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QResource>
#include <QTextStream>

namespace
{
constexpr int kComponentsPerLine = 3;

// The bytes of the file: the program's own resources from memory, any other path through the one
// bounded read, so a FIFO, a device or an endless file is refused at once. A refusal is logged
// with its reason and gives no bytes.
bool ReadColorMapBytes(const QString& acPath, QByteArray& arBytes)
{
    if (acPath.startsWith(QLatin1Char(':')))
    {
        const QResource lcResource(acPath);
        if (!lcResource.isValid()) return false; // a folder gives no bytes, so no map
        arBytes = lcResource.uncompressedData();
        return true;
    }
    tsFileBytes lsRead = ReadBoundedFile(acPath, kLargestColorMapFileBytes);
    if (!lsRead.Ok())
    {
        qWarning("Colour map skipped: %s", qPrintable(lsRead.Reason));
        return false;
    }
    arBytes = std::move(lsRead.Bytes);
    return true;
}
} // namespace

tmColorTable ReadColorMapTable(QIODevice& arDevice)
{
    static const QRegularExpression scBlanks(QStringLiteral("\\s+"));
    tmColorTable lcTable;
    QTextStream lcStream(&arDevice);
    while (!lcStream.atEnd())
    {
        const QString lcLine = lcStream.readLine();
        if (lcLine.isEmpty()) break;
        const QStringList lcFields = lcLine.split(scBlanks, Qt::SkipEmptyParts);
        if (lcFields.size() != kComponentsPerLine) continue;
        lcTable.append(
            tsColorRow{lcFields.at(0).toFloat(), lcFields.at(1).toFloat(), lcFields.at(2).toFloat()});
    }
    return lcTable;
}

QwtLinearColorMap* LoadColorMapFile(const QString& acPath, QString& arName)
{
    QByteArray lcBytes;
    if (!ReadColorMapBytes(acPath, lcBytes)) return nullptr;
    QBuffer lcFile(&lcBytes);
    lcFile.open(QIODevice::ReadOnly | QIODevice::Text);
    QwtLinearColorMap* lpMap = ColorMapFromTable(ReadColorMapTable(lcFile));
    if (lpMap) arName = QFileInfo(acPath).baseName();
    return lpMap;
}
