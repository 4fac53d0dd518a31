// SnapshotWidgetSource.cpp - the image window's source: the source menu built from the image
// sources the host announces, choosing a source, dropping a destroyed one, and taking each new
// image of the chosen source.
#include "SnapshotWidget.h"

#include "DoubleCamImage.h"
#include "ImageData.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdint>

void tcSnapshotWidget::onNewPlugin(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasImageSources()) return;
    mpSources->AddSource(apWidget);
    connect(apWidget, &QObject::destroyed, this, &tcSnapshotWidget::onPluginDestroyed, Qt::UniqueConnection);
    // The camera changed while no other source was there: the new camera's dock takes its place.
    if (mnRebindIndex >= 0 && !mcSelected.IsUsable()) Rebind(mnRebindIndex);
}

void tcSnapshotWidget::onImageSourceClicked()
{
    mpSources->PopUp(mpSourceButton);
}

void tcSnapshotWidget::onSourceMenuItemClicked(QObject* apEntry)
{
    auto* lpEntry = qobject_cast<tcSourceData*>(apEntry);
    if (!lpEntry || !lpEntry->IsUsable()) return;
    SelectSource(*lpEntry);
}

void tcSnapshotWidget::SelectSource(const tcSourceData& arEntry)
{
    const QString lcSourceName = arEntry.mpSource->objectName();
    if (!arEntry.SourceName.isEmpty())
    {
        setWindowTitle(tr("Snapshot: %1 - %2").arg(lcSourceName, arEntry.SourceName));
        mpSourceButton->setText(tr("Source: %1 - %2").arg(lcSourceName, arEntry.SourceName));
    }
    else
    {
        setWindowTitle(tr("Snapshot: %1").arg(lcSourceName));
        mpSourceButton->setText(tr("Source: %1").arg(lcSourceName));
    }
    mcSelected = arEntry;
    mnRebindIndex = -1;
    SetRangeMaximum(arEntry.mpSource->GetImageBitDepth(arEntry.SourceIndex));
}

void tcSnapshotWidget::onPluginDestroyed()
{
    QObject* lpGone = sender();
    if (!lpGone) return;
    mpSources->RemoveSource(lpGone);
    if (!tcSourceMenu::IsGone(mcSelected, lpGone)) return;
    const int lnLostIndex = mcSelected.SourceIndex;
    mcSelected = tcSourceData();
    // A capture dock goes when the camera or its plugin group changes; the window follows the
    // camera to the dock that replaces it rather than staying on the last image of one gone.
    Rebind(lnLostIndex);
}

void tcSnapshotWidget::Rebind(int anLostIndex)
{
    const tcSourceData* lpEntry = mpSources->Replacement(anLostIndex);
    if (lpEntry)
        SelectSource(*lpEntry);
    else
        mnRebindIndex = anLostIndex < 0 ? 0 : anLostIndex;
}

void tcSnapshotWidget::onImageReady(PravixWidget* apSource, int anIndex)
{
    if (mpPauseButton->isChecked()) return;
    if (!mcSelected.IsUsable()) return;
    if (apSource != mcSelected.mpSource) return;
    if (anIndex != mcSelected.SourceIndex && anIndex != -1) return;

    mcImage = apSource->GetImage(mcSelected.SourceIndex);
    // Area, Binned, MaskH and MaskV are drawn; any other type (read unsigned) updates the label alone.
    const bool lbDrawn =
        static_cast<uint32_t>(mcImage.ImageType) <= static_cast<uint32_t>(VX_IMAGE_TYPE_MASK_V);
    // Locked axes hold (a zoom survives continuous capture) while the frame stays; an image of
    // another frame (camera, readout or region) would show as a sliver or an empty field, so the
    // axes take its extent once.
    const tsImageFrame lcFrame = tsImageFrame::Of(mcImage);
    const bool lbNewFrame = lbDrawn && mbFrameShown && lcFrame != mcShownFrame;
    if (!mbAxesSet || lbNewFrame) SetAxisBoxesToImage();
    // A reading of the last frame is no reading of this one.
    if (lbNewFrame) mpTrackerLabel->setText(tr(kTrackerIdleText));

    mpInfoLabel->setText(mcImage.Description() + mcFrameRate.Add(mcImage.GetTimestamp()) +
                         QStringLiteral(" Min/Max Vals [%1,%2]").arg(mcImage.MinPixel).arg(mcImage.MaxPixel));

    if (lbDrawn)
    {
        mcShownFrame = lcFrame;
        mbFrameShown = true;
        mpRaster->SetImage(tcDoubleCamImage(mcImage));
        ShowCurrentImage();
    }
    emit SaveableUpdate(this);
}
