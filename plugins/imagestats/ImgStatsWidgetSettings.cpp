// ImgStatsWidgetSettings.cpp - the statistics dock's settings: its controls and its source.
#include "ImgStatsWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QSettings>
#include <QSpinBox>

namespace
{
// Key names are stored exactly as written, mixed case included, inside the widget's own group.
// Renaming one makes earlier saved values unreadable.
const char* const kPeakCutoffKey = "peak_cutoff";
const char* const kWindowKey = "window";
const char* const kXMarginKey = "xmargin";
const char* const kYMarginKey = "ymargin";
const char* const kKernelSizeKey = "KernelSize";
const char* const kEnabledKey = "enabled";
const char* const kAutoPlotKey = "AutoPlot";
const char* const kSourceKey = "source";
const char* const kSourceIndexKey = "sourcekey";
// The capture dock's raw image is followed until the user picks another source.
const char* const kDefaultSourceName = "Snapshot Control";
// Used both for the default source and when a saved source name has no saved index.
constexpr int kDefaultSourceIndex = 0;

QString Key(const char* acKey)
{
    return QString::fromLatin1(acKey);
}
} // namespace

// QSettings::group() returns the full prefix, so the group is skipped only when the host opened
// exactly this widget's name. That avoids keys ending up under "name/name"; with any other prefix,
// the widget's group is nested under it.
template <typename F> void tcImgStatsWidget::InOwnGroup(QSettings& arSettings, F afWork)
{
    const bool lbOpen = arSettings.group() != objectName();
    if (lbOpen) arSettings.beginGroup(objectName());
    afWork();
    if (lbOpen) arSettings.endGroup();
}

void tcImgStatsWidget::SaveSettings(QSettings& arSettings)
{
    InOwnGroup(arSettings,
               [&]
               {
                   arSettings.setValue(Key(kPeakCutoffKey), mcForm.mpPeakCutoff->value());
                   arSettings.setValue(Key(kWindowKey), mcForm.mpWindow->value());
                   arSettings.setValue(Key(kXMarginKey), mcForm.mpXMargin->value());
                   arSettings.setValue(Key(kYMarginKey), mcForm.mpYMargin->value());
                   arSettings.setValue(Key(kKernelSizeKey), mnKernelSize);
                   arSettings.setValue(Key(kEnabledKey), mcForm.mpEnableGroup->isChecked());
                   arSettings.setValue(Key(kAutoPlotKey), mcForm.mpAutoPlot->isChecked());
                   // An unusable selection writes nothing here, so the source keys saved earlier
                   // stay in the settings.
                   if (mcSelected.IsUsable())
                   {
                       arSettings.setValue(Key(kSourceKey), mcSelected.mpSource->objectName());
                       arSettings.setValue(Key(kSourceIndexKey), mcSelected.SourceIndex);
                   }
               });
}

void tcImgStatsWidget::LoadSettings(QSettings& arSettings)
{
    InOwnGroup(arSettings,
               [&]
               {
                   mcForm.mpPeakCutoff->setValue(arSettings.value(Key(kPeakCutoffKey), kDefaultCutoff).toInt());
                   mcForm.mpWindow->setValue(arSettings.value(Key(kWindowKey), kDefaultWindow).toInt());
                   mcForm.mpXMargin->setValue(arSettings.value(Key(kXMarginKey), 0).toInt());
                   mcForm.mpYMargin->setValue(arSettings.value(Key(kYMarginKey), 0).toInt());
                   // The fallback is the current member, 5 unless changed before loading.
                   mcForm.mpKernelSize->setValue(arSettings.value(Key(kKernelSizeKey), mnKernelSize).toInt());
                   mcForm.mpEnableGroup->setChecked(arSettings.value(Key(kEnabledKey), false).toBool());
                   // Called directly so the enabled state is applied whether or not setChecked
                   // reported a change.
                   OnEnabledToggled(mcForm.mpEnableGroup->isChecked());
                   mcForm.mpAutoPlot->setChecked(arSettings.value(Key(kAutoPlotKey), false).toBool());
                   // The auto flag is copied straight from the checkbox rather than through
                   // OnAutoToggled.
                   mbAutoPlot = mcForm.mpAutoPlot->isChecked();

                   QString lcSource = arSettings.value(Key(kSourceKey)).toString();
                   int lnIndex = kDefaultSourceIndex;
                   // With no saved name, the default source at index 0 is used and any saved index
                   // is ignored.
                   if (lcSource.isEmpty())
                       lcSource = QString::fromLatin1(kDefaultSourceName);
                   else
                       lnIndex = arSettings.value(Key(kSourceIndexKey), kDefaultSourceIndex).toInt();
                   const QList<const tcSourceData*> lcMatches = mpSources->Matching(lcSource, lnIndex);
                   // Only the first match is tried. If it is unusable, the current selection stays
                   // as it was.
                   if (!lcMatches.isEmpty() && lcMatches.first()->IsUsable()) SelectSource(*lcMatches.first());
               });
}
