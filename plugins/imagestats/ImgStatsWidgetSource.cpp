// ImgStatsWidgetSource.cpp - the statistics dock's source: the source menu, choosing a source,
// following the camera when the chosen one goes, and pulling each new image of the chosen source.
#include "ImgStatsWidget.h"

#include <QPushButton>

void tcImgStatsWidget::onNewPlugin(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasImageSources()) return;
    const tcSourceData* lpSuccessor = mpSources->AddSource(apWidget);
    connect(apWidget, &QObject::destroyed, this, &tcImgStatsWidget::onPluginDestroyed, Qt::UniqueConnection);
    // The camera changed while no other source was there: the new camera's dock takes its place.
    if (lpSuccessor && !mcSelected.IsUsable()) SelectSource(*lpSuccessor);
}

void tcImgStatsWidget::onPluginDestroyed()
{
    QObject* lpGone = sender();
    if (!lpGone) return;
    mpSources->RemoveSource(lpGone);
    if (!tcSourceMenu::IsGone(mcSelected, lpGone)) return;
    const int lnLostIndex = mcSelected.SourceIndex;
    mcSelected = tcSourceData();
    // As the image window does: the dock follows the camera to the capture dock that replaces the
    // one gone, rather than keeping the last camera's figures.
    if (const tcSourceData* lpSuccessor = mpSources->Successor(lpGone, lnLostIndex))
        SelectSource(*lpSuccessor);
}

void tcImgStatsWidget::OnImageSourceClicked()
{
    mpSources->PopUp(mcForm.mpImageSourceButton);
}

void tcImgStatsWidget::onSourceMenuItemClicked(QObject* apEntry)
{
    auto* lpEntry = qobject_cast<tcSourceData*>(apEntry);
    if (!lpEntry || !lpEntry->IsUsable()) return;
    mpSources->Settle();
    SelectSource(*lpEntry);
}

void tcImgStatsWidget::SelectSource(const tcSourceData& arEntry)
{
    const QString lcSourceName = arEntry.mpSource->objectName();
    if (!arEntry.SourceName.isEmpty())
    {
        setWindowTitle(tr("Snapshot: %1 - %2").arg(lcSourceName, arEntry.SourceName));
        mcForm.mpImageSourceButton->setText(tr("Source: %1 - %2").arg(lcSourceName, arEntry.SourceName));
    }
    else
    {
        setWindowTitle(tr("Snapshot: %1").arg(lcSourceName));
        mcForm.mpImageSourceButton->setText(tr("Source: %1").arg(lcSourceName));
    }
    const bool lbChanged =
        arEntry.mpSource != mcSelected.mpSource || arEntry.SourceIndex != mcSelected.SourceIndex;
    mcSelected = arEntry;
    if (!lbChanged) return;
    // The figures and averages are of one source: they start again from its image, or none.
    ClearFigures();
    const tcIntCamImage lcImage = arEntry.mpSource->GetImage(arEntry.SourceIndex);
    if (!lcImage.Pixels.isEmpty()) OnImageCallbackReceived(lcImage);
}

void tcImgStatsWidget::onImageReady(PravixWidget* apSource, int anIndex)
{
    if (!mcSelected.IsUsable()) return;
    if (apSource != mcSelected.mpSource) return;
    if (anIndex != mcSelected.SourceIndex && anIndex != -1) return;
    OnImageCallbackReceived(apSource->GetImage(mcSelected.SourceIndex));
}
