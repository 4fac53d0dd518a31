// SpectrumWidgetFiles.cpp - the plot window's curves as files and as a report: saving a curve as a
// curve CSV file, opening one as a new curve, and the "Plot Data" report of all curves.
#include "SpectrumWidget.h"

#include "BoundedFile.h"
#include "CurveContrast.h"
#include "CurveFile.h"
#include "DialogPrompt.h"
#include "PlotCurveData.h"
#include "SaveFailure.h"

#include <qwt_plot.h>
#include <qwt_text.h>

#include <QFile>
#include <QFileInfo>

namespace
{
const char* const kCsvFilter = "CSV Files (*.csv)";

QVector<QPointF> Samples(const tcPlotCurveData& arCurve)
{
    QVector<QPointF> lcSamples;
    lcSamples.reserve(static_cast<int>(arCurve.dataSize()));
    for (size_t i = 0; i < arCurve.dataSize(); ++i)
        lcSamples.append(arCurve.sample(static_cast<int>(i)));
    return lcSamples;
}
} // namespace

QStringList tcSpectrumWidget::GetSaveNames() const
{
    QStringList lcNames;
    for (const tcPlotCurveData* lpCurve : mcCurves)
        lcNames.append(lpCurve->title().text());
    return lcNames;
}

QStringList tcSpectrumWidget::GetLoadFilters() const
{
    return QStringList{QString::fromLatin1(kCsvFilter)};
}

bool tcSpectrumWidget::SaveItem(const QString& acName)
{
    const tcPlotCurveData* lpCurve = nullptr;
    for (const tcPlotCurveData* lpEach : mcCurves)
        if (lpEach->title().text() == acName)
        {
            lpCurve = lpEach;
            break;
        }
    if (!lpCurve) return false;
    const QString lcPath = tcDialogPrompt::Current().SaveFileName(this, tr("Save %1").arg(acName), mcSaveDir,
                                                                  tr("CSV Files (*.csv)"));
    if (lcPath.isEmpty()) return false;
    mcSaveDir = QFileInfo(lcPath).absolutePath();
    const QString lcError = WriteCurveCsv(lcPath, *lpCurve);
    if (lcError.isEmpty()) return true;
    WarnSaveFailed(this, tr("Save %1").arg(acName), lcPath, lcError);
    return false;
}

QString tcSpectrumWidget::WriteCurveCsv(const QString& acPath, const tcPlotCurveData& arCurve) const
{
    QVector<double> lcY;
    for (const QPointF& lrSample : Samples(arCurve))
        lcY.append(lrSample.y());
    return WriteCurveCsvFile(acPath, lcY);
}

bool tcSpectrumWidget::OpenFile(const QString& acPath)
{
    // One bounded read: a FIFO, a device or an endless file is refused at once.
    const tsFileBytes lsRead = ReadBoundedFile(acPath, kLargestCurveFileBytes);
    if (!lsRead.Ok())
    {
        SetOpenFileProblem(lsRead.Cause);
        return false;
    }
    // A damaged or binary file would otherwise give a curve of whatever of it reads as numbers.
    const QString lcProblem = CurveFileProblem(lsRead.Bytes);
    if (!lcProblem.isEmpty())
    {
        SetOpenFileProblem(lcProblem);
        return false;
    }
    const QVector<QPointF> lcSamples = ReadCurveCsvText(QString::fromLatin1(lsRead.Bytes));
    tcPlotProperties lcProperties;
    lcProperties.plotPen = QPen(Qt::black, 0, Qt::SolidLine);
    // The file names no colour: where its black would be lost on the background (the default one
    // is black too), the curve takes the next colour of the window's cycle that shows.
    const QColor lcBackground = mpPlot->canvasBackground().color();
    if (PenLostOnBackground(lcProperties.plotPen.color(), lcBackground))
    {
        mnNextColour = NextShowingColour(mcColours, mnNextColour, lcBackground);
        lcProperties.plotPen.setColor(mcColours[mnNextColour]);
    }
    lcProperties.metaData.insert(QLatin1String(kPlotTitleKey), QFileInfo(acPath).fileName());
    lcProperties.key = kNoPlotId;
    tcPlotCurveData* lpCurve = AddCurve(lcProperties);
    lpCurve->setSamples(lcSamples);
    mpPlot->replot();
    emit SaveableUpdate(this);
    return true;
}

void tcSpectrumWidget::GenDataReport()
{
    if (mcCurves.isEmpty()) return;
    QList<tsReportCurve> lcCurves;
    for (const tcPlotCurveData* lpCurve : mcCurves)
        lcCurves.append(tsReportCurve{lpCurve->title().text(), Samples(*lpCurve)});
    emit ShowReport(PlotDataReportText(lcCurves), tr("Plot Data"));
}
