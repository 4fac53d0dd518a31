// SpectrumWidgetSettings.cpp - the plot window's settings inside its own group: grid, axis locks
// and ranges, statistics and control panels, background, source, mouse mode and the curves.
#include "SpectrumWidget.h"

#include "ColorPicker.h"
#include "PlotCurveData.h"
#include "SpectrumAxisDefaults.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>

namespace
{
// Keys for the values saved under the window's group; the curves go in the "plots" array.
const char* const kGridKey = "grid";
const char* const kGridXKey = "gridx";
const char* const kGridYKey = "gridy";
const char* const kLockXKey = "lockx";
const char* const kMinXKey = "minx";
const char* const kMaxXKey = "maxx";
const char* const kLockYKey = "locky";
const char* const kMinYKey = "miny";
const char* const kMaxYKey = "maxy";
const char* const kStatsKey = "stats";
const char* const kControlsKey = "controls";
const char* const kBackgroundKey = "background";
const char* const kSourceKey = "source";
const char* const kCrossHairsKey = "crosshairs";
const char* const kPlotsArray = "plots";
// Ranges used for the min and max boxes when the settings hold none.
constexpr int kRangeMinDefault = 0;
constexpr int kRangeMaxDefault = 1023;
} // namespace

void tcSpectrumWidget::SaveSettings(QSettings& arSettings)
{
    // The host opens the group; a caller that did not gets it opened here.
    const bool lbOpenGroup = !arSettings.group().endsWith(objectName());
    if (lbOpenGroup) arSettings.beginGroup(objectName());
    arSettings.setValue(QLatin1String(kGridKey), mpGridEnableBox->isChecked());
    arSettings.setValue(QLatin1String(kGridXKey), mpXGridLinesSlider->value());
    arSettings.setValue(QLatin1String(kGridYKey), mpYGridLinesSlider->value());
    // The lock values are stored negated and negated again on load, so the checkbox state
    // round-trips; a missing key gives a checked box.
    arSettings.setValue(QLatin1String(kLockXKey), !mpXLockAxisCheckBox->isChecked());
    arSettings.setValue(QLatin1String(kMinXKey), mpXMinBox->value());
    arSettings.setValue(QLatin1String(kMaxXKey), mpXMaxBox->value());
    arSettings.setValue(QLatin1String(kLockYKey), !mpYLockAxisCheckBox->isChecked());
    arSettings.setValue(QLatin1String(kMinYKey), mpYMinBox->value());
    arSettings.setValue(QLatin1String(kMaxYKey), mpYMaxBox->value());
    arSettings.setValue(QLatin1String(kStatsKey), mpStatsGB->isChecked());
    arSettings.setValue(QLatin1String(kControlsKey), mbControlsShown);
    arSettings.setValue(QLatin1String(kBackgroundKey), mpPlot->canvasBackground());
    arSettings.setValue(QLatin1String(kSourceKey), mcSourceName);
    arSettings.setValue(QLatin1String(kCrossHairsKey), mnMouseMode);
    arSettings.beginWriteArray(QLatin1String(kPlotsArray), mcCurves.size());
    for (int i = 0; i < mcCurves.size(); ++i)
    {
        arSettings.setArrayIndex(i);
        // Each curve is saved with its position, but loading discards that position.
        tcPlotProperties(*mcCurves[i], i).Save(arSettings);
    }
    arSettings.endArray();
    if (lbOpenGroup) arSettings.endGroup();
}

void tcSpectrumWidget::LoadSettings(QSettings& arSettings)
{
    // Nothing here opens a group, so values are read from whatever group the caller has current.
    const bool lbGrid = arSettings.value(QLatin1String(kGridKey), true).toBool();
    mpGridEnableBox->setChecked(lbGrid);
    mpGrid->setVisible(lbGrid);
    // Grid visibility is applied and drawn at once, not only the checkbox state.
    mpPlot->replot();
    mpXGridLinesSlider->setValue(arSettings.value(QLatin1String(kGridXKey), kSpectrumGridLinesDefault).toInt());
    mpYGridLinesSlider->setValue(arSettings.value(QLatin1String(kGridYKey), kSpectrumGridLinesDefault).toInt());
    mpXLockAxisCheckBox->setChecked(!arSettings.value(QLatin1String(kLockXKey), false).toBool());
    mpXMinBox->setValue(arSettings.value(QLatin1String(kMinXKey), kRangeMinDefault).toInt());
    mpXMaxBox->setValue(arSettings.value(QLatin1String(kMaxXKey), kRangeMaxDefault).toInt());
    mpYLockAxisCheckBox->setChecked(!arSettings.value(QLatin1String(kLockYKey), false).toBool());
    mpYMinBox->setValue(arSettings.value(QLatin1String(kMinYKey), kRangeMinDefault).toInt());
    mpYMaxBox->setValue(arSettings.value(QLatin1String(kMaxYKey), kRangeMaxDefault).toInt());
    mpStatsGB->setChecked(arSettings.value(QLatin1String(kStatsKey), false).toBool());
    SetControlsVisible(arSettings.value(QLatin1String(kControlsKey), false).toBool());
    // Saved as a brush, read as a colour.
    const QVariant lcBackground = arSettings.value(QLatin1String(kBackgroundKey), QColor(Qt::black));
    mpBackColorPicker->setCurrentColor(lcBackground.value<QColor>());

    QString lcSource = arSettings.value(QLatin1String(kSourceKey)).toString();
    // The first combo entry whose text contains the saved name, in any case, is chosen. For
    // example, "snapshot" matches "Snapshot Control 1". With no match the current source stays.
    if (lcSource.isEmpty()) lcSource = tr("Snapshot Control");
    for (int i = 0; i < mpSourceCombo->count(); ++i)
        if (mpSourceCombo->itemText(i).contains(lcSource, Qt::CaseInsensitive))
        {
            mpSourceCombo->setCurrentIndex(i);
            break;
        }

    // The buttons are in mode order, so a saved mode picks its button by index. An out-of-range
    // value leaves the buttons unchanged, and UserSetMouseMode then applies whichever button is
    // checked.
    QPushButton* const lcModes[] = {mpMouseOff, mpMouseZoom, mpMouseTrack, mpMouseCrossHair};
    const int lnMode = arSettings.value(QLatin1String(kCrossHairsKey), mnMouseMode).toInt();
    if (lnMode >= eMouseOff && lnMode <= eMousePoint) lcModes[lnMode]->setChecked(true);
    UserSetMouseMode();

    const int lnPlots = arSettings.beginReadArray(QLatin1String(kPlotsArray));
    for (int i = 0; i < lnPlots; ++i)
    {
        arSettings.setArrayIndex(i);
        tcPlotProperties lcProperties;
        lcProperties.Load(arSettings);
        // Each saved curve is forced to be new, so ApplyProperties appends it. Loading adds to the
        // curves already shown and does not replace them.
        lcProperties.curveIndex = tcPlotProperties::kNewCurve;
        ApplyProperties(lcProperties, nullptr);
    }
    arSettings.endArray();
}
