// SpectrumWidgetControls.cpp - the plot window's controls: axis divisions and scale engines (linear
// or log), the range fields with their "Autoscale" and "Log Scale" boxes, grid lines, zoom, the
// axis dialog's changes, mouse modes and point tracking, background and contrast colour, the
// collapsible panel, the grid and "Pause Updating".
#include "SpectrumWidget.h"

#include "AxisSettings.h"
#include "CurveZoomer.h"
#include "DoubleToInt.h"
#include "EditAxisDialog.h"
#include "PanelButtons.h"
#include "PlotCurveData.h"
#include "PositiveLogScaleEngine.h"
#include "SpectrumAxisDefaults.h"

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_picker.h>
#include <qwt_scale_engine.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <cmath>
#include <limits>

namespace
{
// Backgrounds darker than this value (0 .. 255) get white tracking, else black.
constexpr int kDarkBackgroundValue = 100;
constexpr double kLogBase = 10.0;
// The tracking label's numbers: six significant digits.
constexpr char kTrackFormat = 'g';
constexpr int kTrackDigits = 6;

// The bound written into a range field, limited to the field's range before truncation.
void SetBox(QSpinBox* apBox, double arValue)
{
    apBox->setValue(TruncateToInt(arValue, apBox->minimum(), apBox->maximum()));
}

bool IsLogEngine(const QwtScaleEngine* apEngine)
{
    return dynamic_cast<const QwtLogScaleEngine*>(apEngine) != nullptr;
}
} // namespace

// Uses the colour's HSV value, its largest channel: (40, 40, 90) has value 90 and gets white,
// while (0, 0, 150) has value 150 and gets black.
QColor tcSpectrumWidget::ContrastColour(const QColor& acBackground)
{
    return acBackground.value() < kDarkBackgroundValue ? QColor(Qt::white) : QColor(Qt::black);
}

// Replaces the axis's scale engine only when its kind (log or not) differs from abLog, then fixes
// the axis to a division of acRange. Setting a fixed scale division turns off autoscaling for that
// axis until setAxisAutoScale is called again.
void tcSpectrumWidget::SetAxisDivision(int anAxis, const QwtInterval& acRange, int anMajor, int anMinor, bool abLog)
{
    // The axis's own engine follows the log box, so ticks, mapping and autoscaling agree.
    if (IsLogEngine(mpPlot->axisScaleEngine(anAxis)) != abLog)
    {
        // The lambda captures this and the axis, so the log engine asks SmallestPositive afresh
        // each time it is used and follows the curves present at that moment. The plot takes
        // ownership of the new engine and drops the old one.
        QwtScaleEngine* lpEngine = abLog ? static_cast<QwtScaleEngine*>(new tcPositiveLogScaleEngine(
                                               kLogBase, [this, anAxis] { return SmallestPositive(anAxis); }))
                                         : static_cast<QwtScaleEngine*>(new QwtLinearScaleEngine);
        // Floating keeps the scale ends at the given bounds instead of widening them to whole
        // steps.
        lpEngine->setAttribute(QwtScaleEngine::Floating, true);
        mpPlot->setAxisScaleEngine(anAxis, lpEngine);
    }
    mpPlot->setAxisScaleDiv(anAxis, mpPlot->axisScaleEngine(anAxis)->divideScale(
                                        acRange.minValue(), acRange.maxValue(), anMajor, anMinor));
}

// Scans every sample of every curve, so its cost grows with the total point count. For x values 0,
// -2, 0.5 and 3 it returns 0.5; for no curves, or only zero and negative values, infinity survives
// the loop and 0 is returned.
double tcSpectrumWidget::SmallestPositive(int anAxis) const
{
    const bool lbX = anAxis == QwtPlot::xBottom;
    double lrSmallest = std::numeric_limits<double>::infinity();
    for (const tcPlotCurveData* lpCurve : mcCurves)
        for (size_t i = 0; i < lpCurve->dataSize(); ++i)
        {
            const QPointF lcSample = lpCurve->sample(i);
            const double lrValue = lbX ? lcSample.x() : lcSample.y();
            if (lrValue > 0.0 && lrValue < lrSmallest) lrSmallest = lrValue;
        }
    return std::isfinite(lrSmallest) ? lrSmallest : 0.0;
}

// Stores the lock flags, then re-divides both axes with the minor ticks scaled from the major
// count, and draws once at the end.
void tcSpectrumWidget::ApplyAxisSettings(const tsAxisSettings& arSettings)
{
    mbXLocked = arSettings.XLocked;
    mbYLocked = arSettings.YLocked;
    SetAxisDivision(QwtPlot::xBottom, arSettings.XRange, arSettings.XGridLines,
                    kSpectrumMinorPerMajor * arSettings.XGridLines, arSettings.XLog);
    SetAxisDivision(QwtPlot::yLeft, arSettings.YRange, arSettings.YGridLines,
                    kSpectrumMinorPerMajor * arSettings.YGridLines, arSettings.YLog);
    mpPlot->replot();
}

// Copies the plot's current axis intervals into the four range fields. The flag keeps
// onControlsAxisChanged from reacting to these writes.
void tcSpectrumWidget::WriteRangeFields()
{
    mbUpdatingControls = true;
    const QwtInterval lcX = mpPlot->axisScaleDiv(QwtPlot::xBottom).interval();
    const QwtInterval lcY = mpPlot->axisScaleDiv(QwtPlot::yLeft).interval();
    SetBox(mpXMinBox, lcX.minValue());
    SetBox(mpXMaxBox, lcX.maxValue());
    SetBox(mpYMinBox, lcY.minValue());
    SetBox(mpYMaxBox, lcY.maxValue());
    mbUpdatingControls = false;
}

// Builds the settings from the controls. A checked Autoscale box means the axis is not locked,
// hence the negation.
void tcSpectrumWidget::onControlsAxisChanged()
{
    if (mbUpdatingControls) return;
    tsAxisSettings lsSettings;
    const bool lbXWasLocked = mbXLocked;
    // The flag is cleared before autoscaling. The nested onControlsAxisChanged called by
    // AutoScaleAxis then finds the axis already unlocked and does not autoscale it again.
    lsSettings.XLocked = mbXLocked = !mpXLockAxisCheckBox->isChecked();
    if (lbXWasLocked && !mbXLocked) onAutoXClicked();
    // Read after any autoscale, so the autoscaled bounds are used. They come from the integer
    // fields, so a fractional bound is applied as the field's integer.
    lsSettings.XRange = QwtInterval(mpXMinBox->value(), mpXMaxBox->value());
    lsSettings.XLog = mpXGridLogCheckBox->isChecked();
    lsSettings.XGridLines = mpXGridLinesSlider->value();

    const bool lbYWasLocked = mbYLocked;
    lsSettings.YLocked = mbYLocked = !mpYLockAxisCheckBox->isChecked();
    if (lbYWasLocked && !mbYLocked) onAutoYClicked();
    lsSettings.YRange = QwtInterval(mpYMinBox->value(), mpYMaxBox->value());
    lsSettings.YLog = mpYGridLogCheckBox->isChecked();
    lsSettings.YGridLines = mpYGridLinesSlider->value();
    ApplyAxisSettings(lsSettings);
}

// The replot makes the plot compute the autoscaled division before it is read back. The flag keeps
// the field writes from re-entering onControlsAxisChanged.
void tcSpectrumWidget::AutoScaleAxis(int anAxis)
{
    mpPlot->setAxisAutoScale(anAxis);
    mpPlot->replot();
    mbUpdatingControls = true;
    const QwtInterval lcRange = mpPlot->axisScaleDiv(anAxis).interval();
    const bool lbX = anAxis == QwtPlot::xBottom;
    SetBox(lbX ? mpXMinBox : mpYMinBox, lcRange.minValue());
    SetBox(lbX ? mpXMaxBox : mpYMaxBox, lcRange.maxValue());
    mbUpdatingControls = false;
    // Takes the new scales as the zoomer's base without another replot.
    mpZoomer->setZoomBase(false);
    // Turns the new field values into fixed axis settings. This keeps the lock flags, log boxes
    // and grid counts as the controls show them.
    onControlsAxisChanged();
}

void tcSpectrumWidget::onAutoXClicked()
{
    AutoScaleAxis(QwtPlot::xBottom);
}

void tcSpectrumWidget::onAutoYClicked()
{
    AutoScaleAxis(QwtPlot::yLeft);
}

// A zoom locks both axes by clearing their Autoscale boxes under the flag. It then shows the
// zoomed ranges in the fields and re-divides both axes over them with the current grid counts and
// log settings.
void tcSpectrumWidget::onZoomed()
{
    mbUpdatingControls = true;
    mbXLocked = mbYLocked = true;
    mpXLockAxisCheckBox->setChecked(false);
    mpYLockAxisCheckBox->setChecked(false);
    mbUpdatingControls = false;
    WriteRangeFields();
    onXGridChanged();
    onYGridChanged();
    mpPlot->replot();
}

// Keeps the axis's current interval and changes only the tick counts and the engine kind. It draws
// nothing itself; onZoomed replots after both axes are done.
void tcSpectrumWidget::onXGridChanged()
{
    const int lnLines = mpXGridLinesSlider->value();
    SetAxisDivision(QwtPlot::xBottom, mpPlot->axisScaleDiv(QwtPlot::xBottom).interval(), lnLines,
                    kSpectrumMinorPerMajor * lnLines, mpXGridLogCheckBox->isChecked());
}

void tcSpectrumWidget::onYGridChanged()
{
    const int lnLines = mpYGridLinesSlider->value();
    SetAxisDivision(QwtPlot::yLeft, mpPlot->axisScaleDiv(QwtPlot::yLeft).interval(), lnLines,
                    kSpectrumMinorPerMajor * lnLines, mpYGridLogCheckBox->isChecked());
}

// Expects mpAxisDialog to exist. The controls are made to mirror the dialog under the flag so that
// no partial settings are applied. The lock boxes are set inverted, as they show autoscaling.
void tcSpectrumWidget::onAxisChanged()
{
    const tsAxisSettings lsSettings = mpAxisDialog->GetAxisSettings();
    mbUpdatingControls = true;
    SetBox(mpXMinBox, lsSettings.XRange.minValue());
    SetBox(mpXMaxBox, lsSettings.XRange.maxValue());
    SetBox(mpYMinBox, lsSettings.YRange.minValue());
    SetBox(mpYMaxBox, lsSettings.YRange.maxValue());
    mpXGridLinesSlider->setValue(lsSettings.XGridLines);
    mpYGridLinesSlider->setValue(lsSettings.YGridLines);
    mpXGridLogCheckBox->setChecked(lsSettings.XLog);
    mpYGridLogCheckBox->setChecked(lsSettings.YLog);
    mpXLockAxisCheckBox->setChecked(!lsSettings.XLocked);
    mpYLockAxisCheckBox->setChecked(!lsSettings.YLocked);
    mbUpdatingControls = false;
    ApplyAxisSettings(lsSettings);
}

// The first checked button decides the mode, and none checked means off. Note that mpMouseTrack
// gives eMouseCrossHair and mpMouseCrossHair gives eMousePoint.
void tcSpectrumWidget::UserSetMouseMode()
{
    if (mpMouseZoom->isChecked())
        mnMouseMode = eMouseZoom;
    else if (mpMouseTrack->isChecked())
        mnMouseMode = eMouseCrossHair;
    else if (mpMouseCrossHair->isChecked())
        mnMouseMode = eMousePoint;
    else
        mnMouseMode = eMouseOff;
    mpPicker->setEnabled(mnMouseMode != eMouseOff);
    mpZoomer->setEnabled(mnMouseMode == eMouseZoom);
    mpMarker->setVisible(mnMouseMode == eMousePoint);
    // Only point mode shows the marker. It also drops the cross rubber band there, so only the
    // marker marks the point.
    if (mnMouseMode == eMousePoint)
    {
        mpMarker->attach(mpPlot);
        mpPicker->setRubberBand(QwtPicker::NoRubberBand);
    }
    else
    {
        mpMarker->detach();
        mpPicker->setRubberBand(QwtPicker::CrossRubberBand);
    }
    mpTrackerTextLabel->clear();
    mpPlot->replot();
}

// Finds the nearest sample over all curves, but acts only in point mode, when the marker is
// visible.
void tcSpectrumWidget::onTrackerUpdate(const QPoint& acPoint)
{
    if (mcCurves.isEmpty()) return;
    tcPlotCurveData* lpNearest = nullptr;
    int lnNearestIndex = -1;
    double lrBest = std::numeric_limits<double>::max();
    for (tcPlotCurveData* lpCurve : mcCurves)
    {
        double lrDistance = std::numeric_limits<double>::max();
        const int lnIndex = lpCurve->closestPoint(acPoint, &lrDistance);
        // Strictly closer: on a tie the earlier curve stays nearest.
        if (lnIndex >= 0 && lrDistance < lrBest)
        {
            lrBest = lrDistance;
            lpNearest = lpCurve;
            lnNearestIndex = lnIndex;
        }
    }
    if (!lpNearest || !mpMarker->isVisible()) return;
    const QPointF lcSample = lpNearest->sample(lnNearestIndex);
    // Replots only when the nearest sample changes, so a still mouse costs no redraws.
    if (mpMarker->value() != lcSample)
    {
        mpMarker->setValue(lcSample);
        mpPlot->replot();
    }
    mpTrackerTextLabel->setText(tr("Curve: %1 (%2, %3)")
                                    .arg(lpNearest->title().text())
                                    .arg(lcSample.x(), 0, kTrackFormat, kTrackDigits)
                                    .arg(lcSample.y(), 0, kTrackFormat, kTrackDigits));
}

// Both pickers and the marker's symbol pen get the contrast colour, so tracking stays readable on
// the new background.
void tcSpectrumWidget::SetBackground(const QColor& acColor)
{
    mpPlot->setCanvasBackground(QBrush(acColor));
    const QColor lcContrast = ContrastColour(acColor);
    for (QwtPicker* lpPicker : {static_cast<QwtPicker*>(mpPicker), static_cast<QwtPicker*>(mpZoomer)})
    {
        lpPicker->setRubberBandPen(QPen(lcContrast));
        lpPicker->setTrackerPen(QPen(lcContrast));
    }
    const QwtSymbol* lpOld = mpMarker->symbol();
    // Copies the old symbol's style, brush, pen and size before setSymbol. The marker deletes its
    // previous symbol when given a new one, which would leave lpOld dangling.
    auto* lpSymbol = lpOld ? new QwtSymbol(lpOld->style(), lpOld->brush(), lpOld->pen(), lpOld->size())
                           : new QwtSymbol(QwtSymbol::NoSymbol);
    QPen lcPen = lpSymbol->pen();
    lcPen.setColor(lcContrast);
    lpSymbol->setPen(lcPen);
    mpMarker->setSymbol(lpSymbol);
    mpPlot->replot();
}

void tcSpectrumWidget::SetControlsVisible(bool abShow)
{
    mpControlPanel->setVisible(abShow);
    mbControlsShown = abShow;
    ShowPanelState(*mpExpandButton, abShow);
}

void tcSpectrumWidget::onExpand()
{
    // Toggles the panel: a hidden panel is shown and a shown one is hidden.
    SetControlsVisible(mpControlPanel->isHidden());
}

void tcSpectrumWidget::onPlaybackEnable(bool abPaused)
{
    // Only updates the button's look.
    ShowPauseState(*mpUpdateDisableButton, abPaused);
}

void tcSpectrumWidget::onGridEnable(bool abOn)
{
    mpGrid->setVisible(abOn);
    mpPlot->replot();
}
