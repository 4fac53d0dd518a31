// SnapshotWidgetSource.cpp - the image window's source: the source menu built from the image
// sources the host announces, choosing a source, following the camera when the chosen one goes,
// and taking each new image of the chosen source.
#include "SnapshotWidget.h"

#include "DoubleCamImage.h"
#include "ElidedButton.h"
#include "ImageData.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdint>

void tcSnapshotWidget::onNewPlugin(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasImageSources()) return;
    const tcSourceData* lpSuccessor = mpSources->AddSource(apWidget);
    connect(apWidget, &QObject::destroyed, this, &tcSnapshotWidget::onPluginDestroyed, Qt::UniqueConnection);
    // The camera changed while no other source was there: the new camera's dock takes its place.
    if (lpSuccessor && !mcSelected.IsUsable()) SelectSource(*lpSuccessor);
}

void tcSnapshotWidget::onImageSourceClicked()
{
    mpSources->PopUp(mpSourceButton);
}

void tcSnapshotWidget::onSourceMenuItemClicked(QObject* apEntry)
{
    auto* lpEntry = qobject_cast<tcSourceData*>(apEntry);
    if (!lpEntry || !lpEntry->IsUsable()) return;
    mpSources->Settle();
    SelectSource(*lpEntry);
}

void tcSnapshotWidget::SelectSource(const tcSourceData& arEntry)
{
    const QString lcSourceName = arEntry.mpSource->objectName();
    if (!arEntry.SourceName.isEmpty())
    {
        setWindowTitle(tr("Snapshot: %1 - %2").arg(lcSourceName, arEntry.SourceName));
        mpSourceButton->SetFullText(tr("Source: %1 - %2").arg(lcSourceName, arEntry.SourceName));
    }
    else
    {
        setWindowTitle(tr("Snapshot: %1").arg(lcSourceName));
        mpSourceButton->SetFullText(tr("Source: %1").arg(lcSourceName));
    }
    const bool lbChanged =
        arEntry.mpSource != mcSelected.mpSource || arEntry.SourceIndex != mcSelected.SourceIndex;
    mcSelected = arEntry;
    SetRangeMaximum(arEntry.mpSource->GetImageBitDepth(arEntry.SourceIndex));
    if (!lbChanged) return;
    // The picture under the new title is the new source's: its image when it has one, else none
    // until its first (never the last camera's picture under the new camera's name).
    const tcIntCamImage lcImage = arEntry.mpSource->GetImage(arEntry.SourceIndex);
    if (lcImage.Pixels.isEmpty())
        ClearImage();
    else
        TakeImage(lcImage);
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
    if (const tcSourceData* lpSuccessor = mpSources->Successor(lpGone, lnLostIndex))
        SelectSource(*lpSuccessor);
}

void tcSnapshotWidget::onImageReady(PravixWidget* apSource, int anIndex)
{
    if (mpPauseButton->isChecked()) return;
    if (!mcSelected.IsUsable()) return;
    if (apSource != mcSelected.mpSource) return;
    if (anIndex != mcSelected.SourceIndex && anIndex != -1) return;
    TakeImage(apSource->GetImage(mcSelected.SourceIndex));
}

void tcSnapshotWidget::TakeImage(const tcIntCamImage& acImage)
{
    mcImage = acImage;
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

void tcSnapshotWidget::ClearImage()
{
    mcImage = tcIntCamImage();
    mpRaster->SetImage(tcDoubleCamImage());
    mpImageItem->setData(mpRaster->Clone());
    mpImageItem->detach();
    // Nor are the axes the last source's (a CMV window's columns under the CIS camera's name).
    SetAxesToEmptyField();
    mpPlot->replot();
    // The rates, the readout and the frame were the last source's; its first image frames the axes.
    mcFrameRate = tcFrameRate();
    mbFrameShown = false;
    mbAxesSet = false;
    mpInfoLabel->setText(tr(kInfoIdleText));
    mpTrackerLabel->setText(tr(kTrackerIdleText));
}
