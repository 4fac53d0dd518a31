// SnapshotDockSource.cpp - the dock as image source (raw, background and corrected images) and as
// plot source (rows and columns of the raw and of the corrected image).
#include "SnapshotDock.h"

#include "SnapshotPlotChooser.h"

#include <algorithm>
#include <cstdint>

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
    const int lnKind = acParams.at(0) & kPlotKindMask;
    const int lnIndex = acParams.at(1);
    // Shifted as an unsigned value: an index beyond the id's 23 bits wraps instead of overflowing.
    int lnId =
        static_cast<int>((static_cast<uint32_t>(lnIndex) << kPlotKindBits) | static_cast<uint32_t>(lnKind));
    const QString lcTitleKey = QString::fromLatin1(kPlotTitleKey);
    const QString lcXLabelKey = QString::fromLatin1(kPlotXLabelKey);
    switch (lnKind)
    {
    case kePlotRowRaw:
        arMeta[lcTitleKey] = tr("Row %1").arg(lnIndex);
        arMeta[lcXLabelKey] = tr("Column");
        break;
    case kePlotColumnRaw:
        arMeta[lcTitleKey] = tr("Col %1").arg(lnIndex);
        arMeta[lcXLabelKey] = tr("Row");
        break;
    case kePlotRowCorrected:
        arMeta[lcTitleKey] = tr("Row %1 (Bckgnd Sub)").arg(lnIndex);
        arMeta[lcXLabelKey] = tr("Column");
        break;
    case kePlotColumnCorrected:
        arMeta[lcTitleKey] = tr("Col %1 (Bckgnd Sub)").arg(lnIndex);
        arMeta[lcXLabelKey] = tr("Row");
        break;
    default:
        lnId = kNoPlotId;
        break;
    }
    arMeta[QString::fromLatin1(kPlotYLabelKey)] = tr("Intensity");
    return lnId;
}

QStringList tcSnapshotDock::DecodePlotId(int anPlotId) const
{
    return QStringList{QString::number(PlotIdKind(anPlotId)), QString::number(PlotIdIndex(anPlotId))};
}

bool tcSnapshotDock::GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                                 QVarLengthArray<double, 256>& arY)
{
    const int lnKind = PlotIdKind(anPlotId);
    const int lnIndex = PlotIdIndex(anPlotId);
    const bool lbColumn = lnKind == kePlotColumnRaw || lnKind == kePlotColumnCorrected;
    const bool lbCorrected = lnKind == kePlotRowCorrected || lnKind == kePlotColumnCorrected;
    const tsBackground& lrBackground = mcRawImage.ImageType == 1 ? mcBinnedBackground : mcAreaBackground;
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
