// CurveFile.cpp - curve CSV text, its file and the plot data report.
#include "CurveFile.h"

#include "FileReplace.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTextStream>

#include <cmath>

namespace
{
// The way a text stream writes a double by default: 'g', six significant digits.
constexpr char kNumberFormat = 'g';
constexpr int kNumberDigits = 6;
const QChar kSeparator = QLatin1Char(',');
const QChar kLineEnd = QLatin1Char('\n');

// The control characters a text file may hold: tab, line feed, vertical tab, form feed and
// carriage return; every other one below the space, and delete, is no text.
constexpr unsigned char kFirstTextControl = '\t';
constexpr unsigned char kLastTextControl = '\r';
constexpr unsigned char kFirstPrintable = ' ';
constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kLineFeed = '\n';
constexpr int kByteHexDigits = 2;
constexpr int kHexBase = 16;

// Every byte from the space upward passes except delete, so bytes 0x80 and above count as text and
// UTF-8 or Latin-1 files are accepted.
bool IsTextByte(unsigned char anByte)
{
    if (anByte == kDelete) return false;
    return anByte >= kFirstPrintable || (anByte >= kFirstTextControl && anByte <= kLastTextControl);
}

QString Number(double arValue)
{
    return QString::number(arValue, kNumberFormat, kNumberDigits);
}
} // namespace

// Every value, the last included, is followed by a comma, and no line end is written: 1, 2.5 and
// 1e7 give "1,2.5,1e+07,". Only y is written; a value's position serves as its x.
QString CurveCsvText(const QVector<double>& acY)
{
    QString lcText;
    for (double lrValue : acY)
    {
        lcText += Number(lrValue);
        lcText += kSeparator;
    }
    return lcText;
}

// The numbers are plain ASCII, so the Latin-1 conversion loses nothing; the result is
// ReplaceFileWith's reason string.
QString WriteCurveCsvFile(const QString& acPath, const QVector<double>& acY)
{
    return ReplaceFileWith(acPath, CurveCsvText(acY).toLatin1());
}

QString CurveFileProblem(const QByteArray& acBytes)
{
    int lnLine = 1;
    int lnColumn = 1;
    for (const char lcChar : acBytes)
    {
        const unsigned char lnByte = static_cast<unsigned char>(lcChar);
        if (!IsTextByte(lnByte))
            return QCoreApplication::translate("CurveFile",
                                               "it is not a curve file: byte 0x%1 at line %2, column %3 is not text")
                .arg(static_cast<uint>(lnByte), kByteHexDigits, kHexBase, QLatin1Char('0'))
                .arg(lnLine)
                .arg(lnColumn);
        // Lines count from 1 and restart the column at each line feed; columns count bytes, so a
        // multibyte character advances several columns.
        if (lnByte == kLineFeed)
        {
            ++lnLine;
            lnColumn = 1;
        }
        else
            ++lnColumn;
    }
    return QString();
}

QVector<QPointF> ReadCurveCsvText(const QString& acText)
{
    const QLocale lcC = QLocale::c();
    QVector<QPointF> lcSamples;
    // Empty fields are dropped before numbering, so x is the index among the non-empty fields:
    // "1,,2," gives (0,1) and (1,2).
    const QStringList lcParts = acText.split(kSeparator, Qt::SkipEmptyParts);
    for (int i = 0; i < lcParts.size(); ++i)
    {
        bool lbOk = false;
        // With the C locale, '.' is the decimal point whatever the system locale. A field that
        // fails still uses up its x: "1,a,3" gives (0,1) and (2,3).
        const double lrValue = lcC.toDouble(lcParts[i].trimmed(), &lbOk);
        if (lbOk && std::isfinite(lrValue)) lcSamples.append(QPointF(i, lrValue));
    }
    return lcSamples;
}

QString PlotDataReportText(const QList<tsReportCurve>& acCurves)
{
    if (acCurves.isEmpty()) return QString();
    QString lcText = QStringLiteral("x");
    for (const tsReportCurve& lrCurve : acCurves)
        lcText += kSeparator + lrCurve.Title;
    lcText += kLineEnd;
    // Rows follow the first curve: x comes only from it, a shorter curve leaves an empty field,
    // and samples past its length are not written.
    const QVector<QPointF>& lrFirst = acCurves.first().Samples;
    for (int i = 0; i < lrFirst.size(); ++i)
    {
        lcText += Number(lrFirst[i].x());
        for (const tsReportCurve& lrCurve : acCurves)
        {
            lcText += kSeparator;
            if (i < lrCurve.Samples.size()) lcText += Number(lrCurve.Samples[i].y());
        }
        lcText += kLineEnd;
    }
    return lcText;
}
