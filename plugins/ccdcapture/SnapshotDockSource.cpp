// SnapshotDockSource.cpp - the dock as image source (raw, background and corrected images) and as
// plot source (rows and columns of the raw and of the corrected image).
#include "SnapshotDock.h"

#include "PlotId.h"
#include "SnapshotPlotChooser.h"

#include <algorithm>

namespace
{
// Copies the values into arY, as many as both hold; the rest of arY becomes 0.
void CopyValues(const QVector<int>& acValues, QVarLengthArray<double, 256>& arY)
{
    const int lnCopied = std::min(acValues.size(), arY.size());
    for (int i = 0; i < lnCopied; ++i)
        arY[i] = acValues.at(i);
    for (int i = lnCopied; i < arY.size(); ++i)
        arY[i] = 0.0;
}

// x = 0, 1, ..., anCount - 1 and y sized to match.
void PreparePoints(int anCount, QVarLengthArray<double, 256>& arX, QVarLengthArray<double, 256>& arY)
{
    const int lnCount = std::max(anCount, 0);
    arX.resize(lnCount);
    arY.resize(lnCount);
    for (int i = 0; i < lnCount; ++i)
        arX[i] = i;
}
} // namespace

bool tcSnapshotDock::HasImageSources() const
{
    return true;
}

QStringList tcSnapshotDock::GetImageSourceNames() const
{
    return QStringList{tr("Raw Image"), tr("Noise - Area"), tr("Noise - Binned"), tr("Corrected Area"),
                       tr("Corrected Binned")};
}

tcIntCamImage tcSnapshotDock::GetImage(int anSource)
{
    switch (anSource)
    {
    case keSourceRaw:
        return mcRawImage;
    case keSourceNoiseArea:
        return mcAreaBackground.Noise;
    case keSourceNoiseBinned:
        return mcBinnedBackground.Noise;
    case keSourceCorrectedArea:
        return mcAreaBackground.Corrected;
    case keSourceCorrectedBinned:
        return mcBinnedBackground.Corrected;
    default:
        break;
    }
    return tcIntCamImage();
}

bool tcSnapshotDock::HasPlots() const
{
    return true;
}

PlotChooserWidget* tcSnapshotDock::CreatePlotChooser(int anPlotId)
{
    return new tcSnapshotPlotChooser(this, this, anPlotId);
}

int tcSnapshotDock::EncodePlotId(QVector<int> acParams, tmStringMap& arMeta)
{
    if (acParams.size() != kPlotIdParamCount) return kNoPlotId;
    // The kind is the low byte of its parameter.
    const int lnKind = acParams.at(0) & kPlotKindMask;
    const int lnIndex = acParams.at(1);
    QString lcTitle;
    QString lcXLabel;
    switch (lnKind)
    {
    case kePlotRowRaw:
        lcTitle = tr("Row %1").arg(lnIndex);
        lcXLabel = tr("Column");
        break;
    case kePlotColumnRaw:
        lcTitle = tr("Col %1").arg(lnIndex);
        lcXLabel = tr("Row");
        break;
    case kePlotRowCorrected:
        lcTitle = tr("Row %1 (Bckgnd Sub)").arg(lnIndex);
        lcXLabel = tr("Column");
        break;
    case kePlotColumnCorrected:
        lcTitle = tr("Col %1 (Bckgnd Sub)").arg(lnIndex);
        lcXLabel = tr("Row");
        break;
    default:
        break;
    }
    // An index the id cannot carry gives no plot rather than the id of another one.
    const int lnId = lcTitle.isEmpty() ? kNoPlotId : ComposePlotId(lnKind, lnIndex);
    if (lnId == kNoPlotId)
    {
        // No plot of the dock; the y-label is set all the same.
        arMeta.insert(QString::fromLatin1(kPlotYLabelKey), tr("Intensity"));
        return kNoPlotId;
    }
    SetPlotMetaData(arMeta, lcTitle, lcXLabel, tr("Intensity"));
    return lnId;
}

QStringList tcSnapshotDock::DecodePlotId(int anPlotId) const
{
    return PlotIdParamTexts(anPlotId);
}

bool tcSnapshotDock::GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                                 QVarLengthArray<double, 256>& arY)
{
    const int lnKind = PlotIdKind(anPlotId);
    const int lnIndex = PlotIdIndex(anPlotId);
    const bool lbColumn = lnKind == kePlotColumnRaw || lnKind == kePlotColumnCorrected;
    const bool lbCorrected = lnKind == kePlotRowCorrected || lnKind == kePlotColumnCorrected;
    const tsBackground& lrBackground =
        mcRawImage.ImageType == VX_IMAGE_TYPE_BINNED ? mcBinnedBackground : mcAreaBackground;
    const tcIntCamImage& lrImage = lbCorrected ? lrBackground.Corrected : mcRawImage;

    // The limits are the raw image's, whichever image is plotted.
    if (lbColumn)
    {
        if (lnIndex < 0 || lnIndex >= mcRawImage.ActiveCols) return false;
        PreparePoints(mcRawImage.ActiveRows, arX, arY);
        CopyValues(lrImage.GetColumn(lnIndex), arY);
    }
    else
    {
        if (lnIndex < 0 || lnIndex >= mcRawImage.ActiveRows) return false;
        PreparePoints(mcRawImage.ActiveCols, arX, arY);
        CopyValues(lrImage.GetRow(lnIndex), arY);
    }
    return true;
}
