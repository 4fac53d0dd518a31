// SnapshotWidgetSource.cpp - the image window's source: the source menu built from the image
// sources the host announces, choosing a source, dropping a destroyed one, and taking each new
// image of the chosen source.
#include "SnapshotWidget.h"

#include "DoubleCamImage.h"
#include "ImageData.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalMapper>

#include <algorithm>
#include <cstdint>

void tcSnapshotWidget::onNewPlugin(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasImageSources()) return;
    const QStringList lcNames = apWidget->GetImageSourceNames();
    const QString lcTitle = apWidget->objectName();
    if (lcNames.isEmpty())
        AddSourceEntry(mpSourceMenu, lcTitle, apWidget, QString(), 0);
    else
    {
        QMenu* lpSubMenu = mpSourceMenu->addMenu(lcTitle);
        for (int i = 0; i < lcNames.size(); ++i)
            AddSourceEntry(lpSubMenu, lcNames.at(i), apWidget, lcNames.at(i), i);
    }
    connect(apWidget, &QObject::destroyed, this, &tcSnapshotWidget::onPluginDestroyed, Qt::UniqueConnection);
}

void tcSnapshotWidget::AddSourceEntry(QMenu* apMenu, const QString& acTitle, PravixWidget* apSource,
                                      const QString& acName, int anIndex)
{
    QAction* lpAction = apMenu->addAction(acTitle);
    auto* lpEntry = new tcSourceData(apSource, acName, anIndex, lpAction);
    mcEntries.append(lpEntry);
    // An entry goes with its action; the list must not keep it.
    // Compared by address: the entry is no tcSourceData any more while it is destroyed.
    connect(lpEntry, &QObject::destroyed, this,
            [this](QObject* apGone)
            {
                mcEntries.erase(std::remove_if(mcEntries.begin(), mcEntries.end(),
                                               [apGone](const tcSourceData* apEntry)
                                               { return reinterpret_cast<const void*>(apEntry) == apGone; }),
                                mcEntries.end());
            });
    mpSourceMapper->setMapping(lpAction, lpEntry);
    connect(lpAction, &QAction::triggered, mpSourceMapper, qOverload<>(&QSignalMapper::map));
}

void tcSnapshotWidget::onImageSourceClicked()
{
    mpSourceMenu->move(mpSourceButton->mapToGlobal(mpSourceButton->pos()));
    mpSourceMenu->show();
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
    SetRangeMaximum(arEntry.mpSource->GetImageBitDepth(arEntry.SourceIndex));
}

void tcSnapshotWidget::onPluginDestroyed()
{
    QObject* lpGone = sender();
    if (!lpGone) return;
    // A dying widget's guards may still point at it (QWidget announces its end before QObject
    // clears them) or already read null: both count as the sender.
    const auto lfIsGone = [lpGone](const tcSourceData& arEntry)
    { return arEntry.mpSource.isNull() || arEntry.IsSource(lpGone); };
    for (int i = mcEntries.size() - 1; i >= 0; --i)
        if (lfIsGone(*mcEntries.at(i))) mcEntries.removeAt(i);
    const QString lcName = lpGone->objectName();
    for (QAction* lpAction : mpSourceMenu->actions())
        if (lpAction->text() == lcName)
        {
            mpSourceMenu->removeAction(lpAction);
            // A submenu goes with its actions and their entries; a plain action with its entry.
            if (QMenu* lpSubMenu = lpAction->menu())
                delete lpSubMenu;
            else
                delete lpAction;
        }
    if (lfIsGone(mcSelected)) mcSelected = tcSourceData();
}

void tcSnapshotWidget::onImageReady(PravixWidget* apSource, int anIndex)
{
    if (mpPauseButton->isChecked()) return;
    if (!mcSelected.IsUsable()) return;
    if (apSource != mcSelected.mpSource) return;
    if (anIndex != mcSelected.SourceIndex && anIndex != -1) return;

    mcImage = apSource->GetImage(mcSelected.SourceIndex);
    if (!mbAxesSet) SetAxisBoxesToImage();

    mpInfoLabel->setText(mcImage.Description() + mcFrameRate.Add(mcImage.GetTimestamp()) +
                         QStringLiteral(" Min/Max Vals [%1,%2]").arg(mcImage.MinPixel).arg(mcImage.MaxPixel));

    // Area, Binned, MaskH and MaskV are drawn; any other type (read unsigned) updates the label alone.
    if (static_cast<uint32_t>(mcImage.ImageType) <= static_cast<uint32_t>(VX_IMAGE_TYPE_MASK_V))
    {
        mpRaster->SetImage(tcDoubleCamImage(mcImage));
        ShowCurrentImage();
    }
    emit SaveableUpdate(this);
}
