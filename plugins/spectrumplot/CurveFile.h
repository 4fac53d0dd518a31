// CurveFile.h - the curve CSV file and the plot data report as text: a curve's y values each
// followed by a comma, read back with the C locale; and all curves side by side under a header.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVector>


// A curve file of a million samples (each at most 13 characters and a comma) stays below this; a
// larger file is no curve file.
constexpr qint64 kLargestCurveFileBytes = 16 * 1024 * 1024;

// The file text of the y values: each in 'g' format with six significant digits, followed by ",".
QString CurveCsvText(const QVector<double>& acY);
// Saves the text as the file at acPath (written beside it, renamed over it once whole); empty on
// success, else the reason naming the file (a FIFO or device target, a full disk, say).
QString WriteCurveCsvFile(const QString& acPath, const QVector<double>& acY);
// Why a file's bytes are no curve file, as a clause for Open File's warning naming where ("it is
// not a curve file: byte 0x00 at line 3, column 7 is not text"); empty when they are one. A curve
// file is text: any byte but the control characters other than tab, line and page breaks, so
// the comment lines and 8-bit names of a spectrum file are read while a damaged or binary file,
// which holds them by the hundred, is refused before any number of it is taken.
QString CurveFileProblem(const QByteArray& acBytes);
// The samples of a file's text: the text split at commas, empty parts skipped, each other part at
// position i (counting every non-empty part from 0) read with the C locale as the writer writes;
// a part that is not a finite number gives no sample but still counts.
QVector<QPointF> ReadCurveCsvText(const QString& acText);

// One curve of the report.
struct tsReportCurve
{
    QString Title;
    QVector<QPointF> Samples;
};
// "x" and the titles, then one line per sample of the first curve: its x, then each curve's y at
// that index; a curve shorter than the first leaves its field empty. Every line ends in a line
// feed; numbers in 'g' format with six significant digits. Empty for no curves.
QString PlotDataReportText(const QList<tsReportCurve>& acCurves);
