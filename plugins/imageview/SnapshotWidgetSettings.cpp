// SnapshotWidgetSettings.cpp - the image window's settings: panel, background, source, colour map
// and clip colours, all at the top level of the settings file (the window has no object name).
#include "SnapshotWidget.h"

#include "ColorPicker.h"
#include "ImagePlot.h"

#include <qwt_plot.h>

#include <QBrush>
#include <QComboBox>
#include <QGroupBox>
#include <QSettings>

namespace
{
const char* const kControlsKey = "controls";
const char* const kBackgroundKey = "background";
const char* const kSourceKey = "source";
const char* const kSourceIndexKey = "sourcekey";
const char* const kColorMapKey = "colormap";
const char* const kClipKey = "clip";
const char* const kClipLowKey = "clip-lo";
const char* const kClipHighKey = "clip-hi";
// The CCD capture dock: the source a window follows until the operator chooses another.
const char* const kDefaultSourceName = "Snapshot Control";
constexpr int kDefaultSourceIndex = 0;

// The background is stored as the canvas brush; a colour stored by hand is read too.
QColor ReadColor(const QVariant& acValue, const QColor& acDefault)
{
    if (!acValue.isValid()) return acDefault;
    if (acValue.userType() == QMetaType::QBrush) return acValue.value<QBrush>().color();
    const QColor lcColor = acValue.value<QColor>();
    return lcColor.isValid() ? lcColor : acDefault;
}
} // namespace

void tcSnapshotWidget::SaveSettings(QSettings& arSettings)
{
    arSettings.setValue(QLatin1String(kControlsKey), mbControlsShown);
    arSettings.setValue(QLatin1String(kBackgroundKey), mpPlot->canvasBackground());
    if (mcSelected.IsUsable())
        arSettings.setValue(QLatin1String(kSourceKey), mcSelected.mpSource->objectName());
    arSettings.setValue(QLatin1String(kSourceIndexKey), mcSelected.SourceIndex);
    arSettings.setValue(QLatin1String(kColorMapKey), mpColorSet->currentIndex());
    arSettings.setValue(QLatin1String(kClipKey), mpClipGroup->isChecked());
    arSettings.setValue(QLatin1String(kClipLowKey), mpClipLow->currentColor());
    arSettings.setValue(QLatin1String(kClipHighKey), mpClipHigh->currentColor());
}

void tcSnapshotWidget::LoadSettings(QSettings& arSettings)
{
    ShowControls(arSettings.value(QLatin1String(kControlsKey), false).toBool());

    const QColor lcBackground = ReadColor(arSettings.value(QLatin1String(kBackgroundKey)), Qt::black);
    SetBackground(lcBackground);
    mpBackgroundPicker->setCurrentColor(lcBackground);

    QString lcSource = arSettings.value(QLatin1String(kSourceKey)).toString();
    int lnIndex = kDefaultSourceIndex;
    if (lcSource.isEmpty())
        lcSource = QString::fromLatin1(kDefaultSourceName);
    else
        lnIndex = arSettings.value(QLatin1String(kSourceIndexKey), kDefaultSourceIndex).toInt();
    // A name contained in the source's object name matches ("Snapshot Control" also finds "CMV
    // Snapshot Control"); of several matches the last in menu order wins.
    const QList<const tcSourceData*> lcMatches = mpSources->Matching(lcSource, lnIndex);
    if (!lcMatches.isEmpty() && lcMatches.last()->IsUsable())
        SelectSource(*lcMatches.last());
    else if (!mcSelected.IsUsable())
    {
        // The saved source went with another camera (the keys are shared by every image window,
        // and the last one saved may have followed a camera connected since): a window takes the
        // current camera's capture dock rather than none.
        if (const tcSourceData* lpCurrent = mpSources->CurrentEntry(lnIndex)) SelectSource(*lpCurrent);
    }

    // A negative index, or one past the list, selects the first map.
    int lnMap = arSettings.value(QLatin1String(kColorMapKey), 0).toInt();
    if (lnMap < 0 || lnMap >= mpColorSet->count()) lnMap = 0;
    mpColorSet->setCurrentIndex(lnMap);

    mpClipGroup->setChecked(arSettings.value(QLatin1String(kClipKey), false).toBool());
    mpClipHigh->setCurrentColor(ReadColor(arSettings.value(QLatin1String(kClipHighKey)), Qt::black));
    mpClipLow->setCurrentColor(ReadColor(arSettings.value(QLatin1String(kClipLowKey)), Qt::black));

    ShowCurrentImage();
}
