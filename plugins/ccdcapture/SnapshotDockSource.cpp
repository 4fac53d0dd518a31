// SnapshotDockSource.cpp - the dock as image source (raw, background and corrected images) and as
// plot source (rows and columns of the raw and of the corrected image).
#include "SnapshotDock.h"

#include "PlotId.h"
#include "ProfilePlots.h"
#include "SnapshotPlotChooser.h"

bool tcSnapshotDock::HasImageSources() const
{
    return true;
}

QStringList tcSnapshotDock::GetImageSourceNames() const
{
    return BackgroundImageSourceNames();
}

tcIntCamImage tcSnapshotDock::GetImage(int anSource)
{
    return BackgroundImageSource(anSource, mcRawImage, mcAreaBackground, mcBinnedBackground);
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
    return EncodeProfilePlotId(acParams, arMeta);
}

QStringList tcSnapshotDock::DecodePlotId(int anPlotId) const
{
    return DecodeProfilePlotId(anPlotId);
}

bool tcSnapshotDock::GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX,
                                 QVarLengthArray<double, 256>& arY)
{
    // The corrected image of the raw image's kind.
    const tsBackground& lrBackground =
        mcRawImage.ImageType == VX_IMAGE_TYPE_BINNED ? mcBinnedBackground : mcAreaBackground;
    return ProfilePlotData(anPlotId, mcRawImage, lrBackground.Corrected, arX, arY);
}
