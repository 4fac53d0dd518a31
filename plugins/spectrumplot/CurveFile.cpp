// CurveFile.cpp - curve CSV text, its file and the plot data report.
#include "CurveFile.h"

#include "FileReplace.h"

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

QString Number(double arValue)
{
    return QString::number(arValue, kNumberFormat, kNumberDigits);
}
} // namespace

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

QString WriteCurveCsvFile(const QString& acPath, const QVector<double>& acY)
{
    return ReplaceFileWith(acPath, CurveCsvText(acY).toLatin1());
}

QVector<QPointF> ReadCurveCsvText(const QString& acText)
{
    const QLocale lcC = QLocale::c();
    QVector<QPointF> lcSamples;
    const QStringList lcParts = acText.split(kSeparator, Qt::SkipEmptyParts);
    for (int i = 0; i < lcParts.size(); ++i)
    {
        bool lbOk = false;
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
