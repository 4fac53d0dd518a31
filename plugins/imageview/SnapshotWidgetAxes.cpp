// SnapshotWidgetAxes.cpp - the image window's plot: set-up of the axes, zoomer, panner and colour
// bar, showing the current image, the axis range boxes, zoom, the axis dialog, the pixel readout
// and the canvas background.
#include "SnapshotWidget.h"

#include "AxisSettings.h"
#include "DoubleToInt.h"
#include "EditAxisDialog.h"
#include "ImageData.h"
#include "ImagePlot.h"
#include "ImageZoomer.h"

#include <qwt_plot.h>
#include <qwt_plot_panner.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace
{
constexpr double kInitialXMax = 1023.0;
constexpr double kInitialYMax = 255.0;
// The left axis keeps room for a label this wide.
const char* const kLeftAxisWidestLabel = "100.00";
// The pixel readout: six significant digits, the shorter of fixed and exponent notation.
constexpr int kReadoutDigits = 6;
// The least coordinate the readout keeps room for.
constexpr int kLeastReadoutCoordinate = 9999;

void SetBox(QSpinBox* apBox, double arValue)
{
    apBox->setValue(TruncateToInt(arValue, apBox->minimum(), apBox->maximum()));
}
} // namespace

void tcSnapshotWidget::SetUpPlot()
{
    mpRaster = std::make_unique<tcImageData>();
    mpImageItem = new tcImagePlot;

    SetAxesToEmptyField();
    mbUpdating = true;
    mpXAutoscale->setChecked(false);
    mpYAutoscale->setChecked(false);
    mbUpdating = false;
    for (int lnAxis : {QwtPlot::xBottom, QwtPlot::yLeft})
        mpPlot->axisScaleEngine(lnAxis)->setAttribute(QwtScaleEngine::Floating, true);

    mpPlot->enableAxis(QwtPlot::yRight);
    mpPlot->axisWidget(QwtPlot::yRight)->setColorBarEnabled(true);
    const QFontMetrics lcMetrics(mpPlot->axisWidget(QwtPlot::yLeft)->font());
    mpPlot->axisScaleDraw(QwtPlot::yLeft)
        ->setMinimumExtent(lcMetrics.horizontalAdvance(QLatin1String(kLeftAxisWidestLabel)));

    mpZoomer = new ImageZoomer(mpPlot->canvas(), this);
    mpZoomer->setRubberBandPen(QPen(Qt::darkBlue));
    mpZoomer->setTrackerPen(QPen(Qt::darkBlue));
    mpZoomer->setMousePattern(QwtEventPattern::MouseSelect2, Qt::RightButton, Qt::ControlModifier);
    mpZoomer->setMousePattern(QwtEventPattern::MouseSelect3, Qt::RightButton);

    mpPanner = new QwtPlotPanner(mpPlot->canvas());
    mpPanner->setMouseButton(Qt::MiddleButton);
    mpPanner->setAxisEnabled(QwtPlot::yRight, false);
}

void tcSnapshotWidget::ShowCurrentImage()
{
    mpImageItem->setData(mpRaster->Clone());
    mpImageItem->attach(mpPlot);
    if (!mbXLocked) mpPlot->setAxisAutoScale(QwtPlot::xBottom);
    if (!mbYLocked) mpPlot->setAxisAutoScale(QwtPlot::yLeft);
    updateColorMap();
    SetAxisBoxesToPlot();
}

void tcSnapshotWidget::SetAxisBoxesToPlot()
{
    mbUpdating = true;
    const QwtScaleDiv& lrX = mpPlot->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv& lrY = mpPlot->axisScaleDiv(QwtPlot::yLeft);
    SetBox(mpXMin, lrX.lowerBound());
    SetBox(mpXMax, lrX.upperBound());
    SetBox(mpYMin, lrY.lowerBound());
    SetBox(mpYMax, lrY.upperBound());
    mbUpdating = false;
}

void tcSnapshotWidget::FitReadoutToFrame()
{
    // The frame's last column and row (at least four digits, as every camera's frame has), and the
    // widest value six digits give (an integer pixel's lowest), so no reading is cut at the edge.
    const QString lcWidest =
        QStringLiteral("(%1, %2, Val=%3)")
            .arg(std::max(mcImage.ActiveCols - 1, kLeastReadoutCoordinate))
            .arg(std::max(mcImage.ActiveRows - 1, kLeastReadoutCoordinate))
            .arg(QString::number(double(std::numeric_limits<int>::min()), 'g', kReadoutDigits));
    mpTrackerLabel->setMinimumWidth(mpTrackerLabel->fontMetrics().horizontalAdvance(lcWidest));
}

void tcSnapshotWidget::SetAxisBoxesToImage()
{
    FitReadoutToFrame();
    // The window's pixels whole (pixel c covers c to c + 1), so a one-row binned image fills the
    // plot and a window in the middle of its frame is not lost in an empty field. An image without
    // a window shows its frame.
    const bool lbWindow = mcImage.Rows > 0 && mcImage.Cols > 0;
    const double lrX0 = lbWindow ? mcImage.StartCol : 0.0;
    const double lrY0 = lbWindow ? mcImage.StartRow : 0.0;
    const double lrWidth = lbWindow ? mcImage.Cols : mcImage.ActiveCols;
    const double lrHeight = lbWindow ? mcImage.Rows : mcImage.ActiveRows;
    mbUpdating = true;
    SetBox(mpXMin, lrX0);
    SetBox(mpXMax, lrX0 + lrWidth);
    SetBox(mpYMin, lrY0);
    SetBox(mpYMax, lrY0 + lrHeight);
    mbUpdating = false;
    onControlsAxisChanged();
    mpZoomer->setZoomBase(false);
}

void tcSnapshotWidget::SetAxesToEmptyField()
{
    // A new window's field, until an image frames the axes.
    mpPlot->setAxisScale(QwtPlot::xBottom, 0.0, kInitialXMax);
    mpPlot->setAxisScale(QwtPlot::yLeft, 0.0, kInitialYMax);
    mbUpdating = true;
    mpXMin->setValue(0);
    mpXMax->setValue(static_cast<int>(kInitialXMax));
    mpYMin->setValue(0);
    mpYMax->setValue(static_cast<int>(kInitialYMax));
    mbUpdating = false;
    if (mpZoomer) mpZoomer->setZoomBase(false);
    mbAxesSet = false;
}

void tcSnapshotWidget::onControlsAxisChanged()
{
    mbAxesSet = true;
    if (mbUpdating) return;
    tsAxisSettings lsSettings;
    lsSettings.XLocked = !mpXAutoscale->isChecked();
    lsSettings.XRange = QwtInterval(mpXMin->value(), mpXMax->value());
    lsSettings.YLocked = !mpYAutoscale->isChecked();
    lsSettings.YRange = QwtInterval(mpYMin->value(), mpYMax->value());
    ApplyAxisSettings(lsSettings);
}

void tcSnapshotWidget::ApplyAxisSettings(const tsAxisSettings& arSettings)
{
    mbXLocked = arSettings.XLocked;
    mbYLocked = arSettings.YLocked;
    // The image axes are always linear; the log flags are not used.
    QwtLinearScaleEngine lcEngine;
    lcEngine.setAttribute(QwtScaleEngine::Floating, true);
    const auto lfApply = [&](int anAxis, const QwtInterval& arRange)
    {
        const QwtScaleDiv lcDiv =
            lcEngine.divideScale(arRange.minValue(), arRange.maxValue(), mpPlot->axisMaxMajor(anAxis),
                                 mpPlot->axisMaxMinor(anAxis));
        mpPlot->setAxisScaleDiv(anAxis, lcDiv);
    };
    lfApply(QwtPlot::xBottom, arSettings.XRange);
    lfApply(QwtPlot::yLeft, arSettings.YRange);
    mpPlot->replot();
}

void tcSnapshotWidget::onZoomed()
{
    mbXLocked = true;
    mbYLocked = true;
    mbUpdating = true;
    mpXAutoscale->setChecked(false);
    mpYAutoscale->setChecked(false);
    mbUpdating = false;
    SetAxisBoxesToPlot();
}

void tcSnapshotWidget::mousePressEvent(QMouseEvent* apEvent)
{
    if (apEvent->button() != Qt::LeftButton) return;
    const QwtScaleWidget* lpBottom = mpPlot->axisWidget(QwtPlot::xBottom);
    const QwtScaleWidget* lpLeft = mpPlot->axisWidget(QwtPlot::yLeft);
    const QRect lcBottom(lpBottom->mapTo(this, QPoint(0, 0)), lpBottom->size());
    const QRect lcLeft(lpLeft->mapTo(this, QPoint(0, 0)), lpLeft->size());
    if (!lcBottom.contains(apEvent->pos(), true) && !lcLeft.contains(apEvent->pos(), true)) return;

    if (!mpAxisDialog)
    {
        mpAxisDialog = new tcEditAxisDialog(false, this);
        connect(mpAxisDialog, &tcEditAxisDialog::AxisChanged, this, &tcSnapshotWidget::onAxisChanged);
    }
    tsAxisSettings lsSettings;
    const QwtScaleDiv& lrX = mpPlot->axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv& lrY = mpPlot->axisScaleDiv(QwtPlot::yLeft);
    lsSettings.XRange = QwtInterval(lrX.lowerBound(), lrX.upperBound());
    lsSettings.YRange = QwtInterval(lrY.lowerBound(), lrY.upperBound());
    lsSettings.XTitle = mpPlot->axisTitle(QwtPlot::xBottom).text();
    lsSettings.YTitle = mpPlot->axisTitle(QwtPlot::yLeft).text();
    lsSettings.XLocked = mbXLocked;
    lsSettings.YLocked = mbYLocked;
    mpAxisDialog->SetAxisSettings(lsSettings);
    mpAxisDialog->show();
}

void tcSnapshotWidget::onAxisChanged()
{
    auto* lpDialog = qobject_cast<tcEditAxisDialog*>(sender());
    if (!lpDialog) return;
    const tsAxisSettings lsSettings = lpDialog->GetAxisSettings();
    mbUpdating = true;
    SetBox(mpXMin, lsSettings.XRange.minValue());
    SetBox(mpXMax, lsSettings.XRange.maxValue());
    SetBox(mpYMin, lsSettings.YRange.minValue());
    SetBox(mpYMax, lsSettings.YRange.maxValue());
    mpXAutoscale->setChecked(!lsSettings.XLocked);
    mpYAutoscale->setChecked(!lsSettings.YLocked);
    mbUpdating = false;
    ApplyAxisSettings(lsSettings);
}

void tcSnapshotWidget::onTrackerUpdate(QPoint acPoint)
{
    // Only the image's window holds its pixels: the rest of the frame is no reading of this image.
    const tsImageFrame lcFrame = tsImageFrame::Of(mpRaster->Image());
    if (!lcFrame.InWindow(acPoint.x(), acPoint.y()))
    {
        if (acPoint.x() >= 0 && acPoint.y() >= 0 && acPoint.x() < lcFrame.ActiveCols && acPoint.y() < lcFrame.ActiveRows)
            mpTrackerLabel->setText(QStringLiteral("(%1, %2, Val=?\?)").arg(acPoint.x()).arg(acPoint.y()));
        return;
    }
    const double lrValue = mpRaster->value(acPoint.x(), acPoint.y());
    mpTrackerLabel->setText(QStringLiteral("(%1, %2, Val=%3)")
                                .arg(acPoint.x())
                                .arg(acPoint.y())
                                .arg(QString::number(lrValue, 'g', kReadoutDigits)));
}

void tcSnapshotWidget::SetBackground(QColor acColor)
{
    mpPlot->setCanvasBackground(QBrush(acColor));
    mpPlot->replot();
}
