// SpectrumWidgetSource.cpp - the plot window's source: the source combo of the plot sources the
// host announces, a source chosen (the curves and the last source's scale go), and following the
// camera when the chosen capture dock goes with it.
#include "SpectrumWidget.h"

#include "CheckedConnect.h"
#include "CurveZoomer.h"
#include "SpectrumAxisDefaults.h"

#include <qwt_plot.h>
#include <qwt_scale_div.h>

#include <QCheckBox>
#include <QComboBox>
#include <QSlider>

namespace
{
// A source's address as the combo's item data; entries are found again by it.
QVariant SourceAddress(const QObject* apSource)
{
    return QVariant::fromValue<quint64>(reinterpret_cast<quintptr>(apSource));
}
} // namespace

PravixWidget* tcSpectrumWidget::CurrentSource() const
{
    const int lnIndex = mpSourceCombo->currentIndex();
    if (lnIndex < 0) return nullptr;
    return reinterpret_cast<PravixWidget*>(
        static_cast<quintptr>(mpSourceCombo->itemData(lnIndex).value<quint64>()));
}

bool tcSpectrumWidget::IsCurrentSource(const QObject* apSource) const
{
    return apSource != nullptr && mpSourceCombo->currentIndex() >= 0 &&
           mpSourceCombo->currentData() == SourceAddress(apSource);
}

void tcSpectrumWidget::onNewPlugin(PravixWidget* apWidget)
{
    if (!apWidget || !apWidget->HasPlots()) return;
    if (mpSourceCombo->findText(apWidget->objectName(), Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    if (mpSourceCombo->count() == 0) onImageSourceChanged(apWidget->objectName());
    mpSourceCombo->addItem(QIcon(), apWidget->objectName(), SourceAddress(apWidget));
    ConnectChecked(apWidget, SIGNAL(destroyed()), this, SLOT(onPluginDestroyed()));
    // The capture dock followed went while no other was there: the new camera's dock takes over.
    if (mcSuccession.Announce(apWidget)) mpSourceCombo->setCurrentIndex(mpSourceCombo->count() - 1);
}

void tcSpectrumWidget::onImageSourceChanged(const QString& acName)
{
    setWindowTitle(acName.isEmpty() ? tr("Plot: No Source") : tr("Plot: ") + acName);
    ClearCurves();
    mpStatsPlotCB->clear();
    mpPlot->setAxisTitle(QwtPlot::xBottom, QString());
    mpPlot->setAxisTitle(QwtPlot::yLeft, QString());
    ResetUnlockedAxes();
}

void tcSpectrumWidget::ResetUnlockedAxes()
{
    // The plot has no curves now. The next source's samples may be in other units (columns after
    // wavelengths, counts after degrees): an axis the operator has not locked starts again as the
    // window's first does, keeping no scale of the last source, and the first new curve sets it
    // (Autoscale stays as the operator left it). Qwt's autoscale would keep the last scale of an
    // empty plot, so the start is set explicitly.
    if (!mbXLocked)
        SetAxisDivision(QwtPlot::xBottom, QwtInterval(0.0, kSpectrumInitialXAxisMax),
                        mpXGridLinesSlider->value(), kSpectrumMinorPerMajor * mpXGridLinesSlider->value(),
                        mpXGridLogCheckBox->isChecked());
    if (!mbYLocked)
        SetAxisDivision(QwtPlot::yLeft, QwtInterval(0.0, kSpectrumInitialYAxisMax),
                        mpYGridLinesSlider->value(), kSpectrumMinorPerMajor * mpYGridLinesSlider->value(),
                        mpYGridLogCheckBox->isChecked());
    mpPlot->replot();
    if (mbXLocked && mbYLocked) return;
    WriteRangeFields();
    mpZoomer->setZoomBase(false);
}

void tcSpectrumWidget::onPluginDestroyed()
{
    // The sender is being destroyed: only its address is used.
    const QObject* lpGone = sender();
    const int lnEntry = mpSourceCombo->findData(SourceAddress(lpGone));
    if (lnEntry < 0) return;
    if (lnEntry == mpSourceCombo->currentIndex())
    {
        RemoveCurvesByPlotId(kNoPlotId);
        // A capture dock goes with its camera: the plot follows the new camera's dock, never
        // passing through another kind of source (the connection dock's heartbeats) on the way.
        // While no capture dock is left the plot shows no source until the next one comes.
        PravixWidget* lpSuccessor = mcSuccession.Lose(lpGone);
        if (lpSuccessor || mcSuccession.Awaiting())
            mpSourceCombo->setCurrentIndex(lpSuccessor ? mpSourceCombo->findData(SourceAddress(lpSuccessor))
                                                       : -1);
    }
    mpSourceCombo->removeItem(mpSourceCombo->findData(SourceAddress(lpGone)));
}
