// SnapshotWidgetColors.cpp - the image window's colour handling: the colour map drawn with (Color
// Set, Range, "Scale Colors to Data", clip colours), the colour bar on the right axis, window and
// level, and the Range maxima of a source's bit depth.
#include "SnapshotWidget.h"

#include "ClippedColorMap.h"
#include "ColorMapList.h"
#include "ColorPicker.h"
#include "DoubleToInt.h"
#include "ImageData.h"
#include "ImagePlot.h"
#include "WindowLevel.h"

#include <qwt_color_map.h>
#include <qwt_plot.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>

namespace
{
// The colour bar's interval when the Range has no width.
const QwtInterval kFallbackBarInterval(0.0, 65535.0);
const QwtInterval kColorMapInterval(0.0, 1.0);

bool HasWidth(const QwtInterval& acInterval)
{
    return acInterval.isValid() && acInterval.width() > 0.0;
}
} // namespace

int tcSnapshotWidget::SelectedColorMap() const
{
    // A Color Set box that selects nothing (a stored index past the list) draws with the first map.
    const int lnIndex = mpColorSet->currentData().isValid() ? mpColorSet->currentData().toInt() : 0;
    return lnIndex >= 0 && lnIndex < mpColorMaps->Count() ? lnIndex : 0;
}

void tcSnapshotWidget::updateColorMap()
{
    if (mbUpdating) return;
    const bool lbScaleToData = mpScaleToData->isChecked();
    mpRangeLow->setEnabled(!lbScaleToData);
    mpRangeHigh->setEnabled(!lbScaleToData);
    const QwtInterval lcData = mpRaster->DataInterval();
    if (lbScaleToData && lcData.isValid())
    {
        mbUpdating = true;
        mpRangeLow->setValue(TruncateToInt(lcData.minValue(), mpRangeLow->minimum(), mpRangeLow->maximum()));
        mpRangeHigh->setValue(
            TruncateToInt(lcData.maxValue(), mpRangeHigh->minimum(), mpRangeHigh->maximum()));
        mbUpdating = false;
    }

    const QwtInterval lcRange(mpRangeLow->value(), mpRangeHigh->value());
    const QwtLinearColorMap& lrBase = mpColorMaps->Map(SelectedColorMap());
    QwtColorMap* lpMap = nullptr;
    if (HasWidth(lcRange) && HasWidth(lcData))
    {
        const bool lbClip = mpClipGroup->isChecked();
        lpMap = BuildClippedColorMap(lcData, lcRange, lrBase, lbClip ? mpClipLow->currentColor() : QColor(),
                                     lbClip ? mpClipHigh->currentColor() : QColor());
    }
    else
        lpMap = BuildClippedColorMap(kColorMapInterval, kColorMapInterval, lrBase, QColor(), QColor());
    mpImageItem->setColorMap(lpMap);
    updateColorBar();
    mpPlot->replot();
}

void tcSnapshotWidget::updateColorBar()
{
    QwtColorMap* lpBarMap = CopyColorMap(mpColorMaps->Map(SelectedColorMap()));
    QwtScaleWidget* lpAxis = mpPlot->axisWidget(QwtPlot::yRight);
    QwtInterval lcScale;
    if (mpScaleToData->isChecked())
        lcScale = mpRaster->DataInterval();
    else
        lcScale = QwtInterval(mpRangeLow->value(), mpRangeHigh->value());
    // Qwt draws nothing over an interval without width.
    lpAxis->setColorMap(HasWidth(lcScale) ? lcScale : kFallbackBarInterval, lpBarMap);
    // Qwt's scale engine divides no interval without width; such a scale is set as it is.
    if (HasWidth(lcScale))
        mpPlot->setAxisScale(QwtPlot::yRight, lcScale.minValue(), lcScale.maxValue());
    else
        mpPlot->setAxisScaleDiv(QwtPlot::yRight, QwtScaleDiv(lcScale.minValue(), lcScale.maxValue()));
}

void tcSnapshotWidget::ApplyWindowLevelSliders(int anWindow, int anLevel)
{
    const QwtInterval lcData = mpRaster->DataInterval();
    const tsColorRange lsRange = ApplyWindowLevel(anWindow, anLevel, lcData.minValue(), lcData.maxValue());
    mbUpdating = true;
    mpRangeLow->setValue(lsRange.Low);
    mpRangeHigh->setValue(lsRange.High);
    mbUpdating = false;
    updateColorMap();
}

void tcSnapshotWidget::onWindowChanged(int anWindow)
{
    ApplyWindowLevelSliders(anWindow, mpLevelSlider->value());
}

void tcSnapshotWidget::onLevelChanged(int anLevel)
{
    ApplyWindowLevelSliders(mpWindowSlider->value(), anLevel);
}

void tcSnapshotWidget::onClippingChanged()
{
    ShowCurrentImage();
}

void tcSnapshotWidget::SetRangeMaximum(int anBitDepth)
{
    const int lnMax = RangeMaximumForBitDepth(anBitDepth);
    // A range held at the top of a smaller source's scale (a 10-bit camera's) opens up again for
    // the next source, up to the default, or its images would show clipped.
    const int lnOldMax = mpRangeHigh->maximum();
    const bool lbPinned = mpRangeHigh->value() == lnOldMax && lnOldMax < kRangeHighDefault;
    mpRangeLow->setMaximum(lnMax);
    mpRangeHigh->setMaximum(lnMax);
    if (lbPinned && lnMax > lnOldMax) mpRangeHigh->setValue(std::min(lnMax, kRangeHighDefault));
}
