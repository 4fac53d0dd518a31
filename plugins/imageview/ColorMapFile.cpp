// ColorMapFile.cpp - reading colour-map text files.
#include "ColorMapFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace
{
constexpr int kComponentsPerLine = 3;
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
    QFile lcFile(acPath);
    if (!lcFile.open(QIODevice::ReadOnly | QIODevice::Text)) return nullptr;
    QwtLinearColorMap* lpMap = ColorMapFromTable(ReadColorMapTable(lcFile));
    if (lpMap) arName = QFileInfo(acPath).baseName();
    return lpMap;
}
