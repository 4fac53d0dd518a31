// ProfilePlots.cpp - plot ids and points of the capture docks' row and column profiles.
#include "ProfilePlots.h"

#include "CapturePlotPoints.h"

#include <QCoreApplication>

namespace
{
// Titles and axis labels are all looked up under this one translation context, whichever dock asks
// for them.
const char* const kPlotsContext = "tcProfilePlots";

QString Text(const char* acText)
{
    return QCoreApplication::translate(kPlotsContext, acText);
}

} // namespace

// The kind is the first parameter's low bits and the index is the second parameter as given. A
// known kind picks a title and an x label; an unknown kind leaves the title empty and so yields
// kNoPlotId. For example, {4, 7} gives the title "Col 7 (Bckgnd Sub)", the x label "Row" and the y
// label "Intensity".
int EncodeProfilePlotId(const QVector<int>& acParams, tmStringMap& arMeta)
{
    // A wrong parameter count returns before arMeta is touched, unlike a bad kind or index.
    if (acParams.size() != kPlotIdParamCount) return kNoPlotId;
    const int lnKind = acParams.at(0) & kPlotKindMask;
    const int lnIndex = acParams.at(1);
    QString lcTitle;
    QString lcXLabel;
    switch (lnKind)
    {
    case tcCapturePlotChooser::kePlotRowRaw:
        lcTitle = Text("Row %1").arg(lnIndex);
        lcXLabel = Text("Column");
        break;
    case tcCapturePlotChooser::kePlotColumnRaw:
        lcTitle = Text("Col %1").arg(lnIndex);
        lcXLabel = Text("Row");
        break;
    case tcCapturePlotChooser::kePlotRowCorrected:
        lcTitle = Text("Row %1 (Bckgnd Sub)").arg(lnIndex);
        lcXLabel = Text("Column");
        break;
    case tcCapturePlotChooser::kePlotColumnCorrected:
        lcTitle = Text("Col %1 (Bckgnd Sub)").arg(lnIndex);
        lcXLabel = Text("Row");
        break;
    default:
        break;
    }
    // An index the id cannot carry gives no plot rather than the id of another one.
    const int lnId = lcTitle.isEmpty() ? kNoPlotId : ComposePlotId(lnKind, lnIndex);
    if (lnId == kNoPlotId)
    {
        arMeta.insert(QString::fromLatin1(kPlotYLabelKey), Text("Intensity"));
        return kNoPlotId;
    }
    // Title, x label and y label are written together only for an id that is returned.
    SetPlotMetaData(arMeta, lcTitle, lcXLabel, Text("Intensity"));
    return lnId;
}

QStringList DecodeProfilePlotId(int anPlotId)
{
    return PlotIdParamTexts(anPlotId);
}

// Kind and index are read back from the id. A kind that is neither column kind is drawn as a row,
// and only the two corrected kinds read acCorrected.
bool ProfilePlotData(int anPlotId, const tcIntCamImage& acRaw, const tcIntCamImage& acCorrected,
                     QVarLengthArray<double, 256>& arX, QVarLengthArray<double, 256>& arY)
{
    const int lnKind = PlotIdKind(anPlotId);
    const int lnIndex = PlotIdIndex(anPlotId);
    const bool lbColumn = lnKind == tcCapturePlotChooser::kePlotColumnRaw ||
                          lnKind == tcCapturePlotChooser::kePlotColumnCorrected;
    const bool lbCorrected = lnKind == tcCapturePlotChooser::kePlotRowCorrected ||
                             lnKind == tcCapturePlotChooser::kePlotColumnCorrected;
    const tcIntCamImage& lrImage = lbCorrected ? acCorrected : acRaw;

    // The limits are the raw image's, whichever image is plotted.
    if (lbColumn)
    {
        // A column runs down the frame, so its index is checked against the width and its points
        // number ActiveRows. For example, ActiveCols 640 accepts indexes 0 to 639.
        if (lnIndex < 0 || lnIndex >= acRaw.ActiveCols) return false;
        FillPlotPoints(acRaw.ActiveRows, lrImage.GetColumn(lnIndex), arX, arY);
    }
    else
    {
        if (lnIndex < 0 || lnIndex >= acRaw.ActiveRows) return false;
        FillPlotPoints(acRaw.ActiveCols, lrImage.GetRow(lnIndex), arX, arY);
    }
    return true;
}
