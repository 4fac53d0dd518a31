// ImgStatsWidgetSource.cpp - the statistics dock's source: the source menu, choosing a source,
// dropping a destroyed one, and pulling each new image of the chosen source.
#include "ImgStatsWidget.h"

#include <QPushButton>

void tcImgStatsWidget::onNewPlugin(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasImageSources()) return;
    mpSources->AddSource(apWidget);
    connect(apWidget, &QObject::destroyed, this, &tcImgStatsWidget::onPluginDestroyed, Qt::UniqueConnection);
}

void tcImgStatsWidget::onPluginDestroyed()
{
    QObject* lpGone = sender();
    if (!lpGone) return;
    mpSources->RemoveSource(lpGone);
    if (tcSourceMenu::IsGone(mcSelected, lpGone)) mcSelected = tcSourceData();
}

void tcImgStatsWidget::OnImageSourceClicked()
{
    mpSources->PopUp(mcForm.mpImageSourceButton);
}

void tcImgStatsWidget::onSourceMenuItemClicked(QObject* apEntry)
{
    auto* lpEntry = qobject_cast<tcSourceData*>(apEntry);
    if (!lpEntry || !lpEntry->IsUsable()) return;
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
    mcSelected = arEntry;
}

void tcImgStatsWidget::onImageReady(PravixWidget* apSource, int anIndex)
{
    if (!mcSelected.IsUsable()) return;
    if (apSource != mcSelected.mpSource) return;
    if (anIndex != mcSelected.SourceIndex && anIndex != -1) return;
    OnImageCallbackReceived(apSource->GetImage(mcSelected.SourceIndex));
}
