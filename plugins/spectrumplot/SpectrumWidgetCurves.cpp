// SpectrumWidgetCurves.cpp - the plot window's curves: the curve dialog, creating, styling,
// refreshing and removing curves, the legend's clicks and its "Remove plot" menu.
#include "SpectrumWidget.h"

#include "CheckedConnect.h"
#include "CurveStats.h"
#include "CurveZoomer.h"
#include "DoubleToInt.h"
#include "PlotChooser.h"
#include "PlotChooserWidget.h"
#include "PlotCurveData.h"
#include "SpectrumAxisDefaults.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_zoomer.h>
#include <qwt_text.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace
{
constexpr char kStatsFormat = 'g';
constexpr int kStatsDigits = 6;
} // namespace

// The colour is taken from the cycle and the cycle advanced before the dialog exists, so two rows
// added in a row get different colours; with four colours, index 3 wraps to 0.
void tcSpectrumWidget::addRow()
{
    PravixWidget* lpSource = CurrentSource();
    if (!lpSource) return;
    PlotChooserWidget* lpChooser = lpSource->CreatePlotChooser(kNoPlotId);
    if (!lpChooser) return;
    const QColor lcColour = mcColours[mnNextColour];
    mnNextColour = (mnNextColour + 1) % mcColours.size();
    auto* lpDialog = new tcPlotChooser(this, lpChooser, lcColour);
    // Connecting before onWidgetChanged runs means a PlotChanged emitted from inside it already
    // reaches onPlotChanged.
    OpenCurveDialog(lpDialog);
    lpDialog->onWidgetChanged();
}

void tcSpectrumWidget::OpenCurveDialog(tcPlotChooser* apDialog)
{
    ConnectChecked(apDialog, SIGNAL(PlotChanged(const tcPlotProperties&)), this,
                   SLOT(onPlotChanged(const tcPlotProperties&)));
    apDialog->show();
}

void tcSpectrumWidget::onLegendClicked(const QVariant& acItemInfo, int /*anIndex*/)
{
    // Qwt hands over the legend entry's item info; infoToItem turns it back into the plot item,
    // which may be null.
    onLegendItemClicked(mpPlot->infoToItem(acItemInfo));
}

void tcSpectrumWidget::onLegendItemClicked(QwtPlotItem* apItem)
{
    // Only curves answer a click. lnPosition is -1 for a curve that is not a tcPlotCurveData or no
    // longer in mcCurves.
    if (!apItem || apItem->rtti() != QwtPlotItem::Rtti_PlotCurve) return;
    auto* lpData = dynamic_cast<tcPlotCurveData*>(apItem);
    const int lnPosition = lpData ? mcCurves.indexOf(lpData) : -1;
    // A curve titled "Add Plot..." acts as a button and opens a fresh row instead of editing
    // itself.
    if (apItem->title().text() == tr("Add Plot..."))
    {
        addRow();
        return;
    }
    if (!lpData) return;
    PravixWidget* lpSource = CurrentSource();
    if (!lpSource) return;
    PlotChooserWidget* lpChooser = lpSource->CreatePlotChooser(lpData->GetKey());
    if (!lpChooser) return;
    // The dialog is seeded with the curve's current look and its position, so its PlotChanged
    // edits that curve rather than adding one.
    OpenCurveDialog(new tcPlotChooser(this, lpChooser, tcPlotProperties(*lpData, lnPosition)));
}

QwtPlotItem* tcSpectrumWidget::LegendItemAt(const QPoint& acPoint) const
{
    // The label under the point, or the label that holds the child widget found there.
    for (QWidget* lpChild = mpLegend->childAt(acPoint); lpChild && lpChild != mpLegend;
         lpChild = lpChild->parentWidget())
        if (qobject_cast<QwtLegendLabel*>(lpChild)) return mpPlot->infoToItem(mpLegend->itemInfo(lpChild));
    // The point lies outside any label, for example in the legend's margin.
    return nullptr;
}

void tcSpectrumWidget::onLegendContextMenu(const QPoint& acPoint)
{
    if (!mpLegend->childAt(acPoint)) return;
    // A click on anything other than a curve leaves mpMenuCurve null, and onRemovePlot then does
    // nothing.
    mpMenuCurve = dynamic_cast<tcPlotCurveData*>(LegendItemAt(acPoint));
    mpLegendMenu->popup(mpLegend->mapToGlobal(acPoint));
}

void tcSpectrumWidget::onRemovePlot()
{
    tcPlotCurveData* lpCurve = mpMenuCurve;
    mpMenuCurve = nullptr;
    // The curve may have gone while the menu was open.
    if (!lpCurve || !mcCurves.contains(lpCurve)) return;
    // A curve from a file has no plot id of its own: it goes alone. Source curves sharing a plot id
    // go together.
    if (lpCurve->GetKey() == kNoPlotId)
        RemoveCurve(lpCurve);
    else
        RemoveCurvesByPlotId(lpCurve->GetKey());
    // Removal alone does not redraw; this replot shows the plot without the curve.
    mpPlot->replot();
}

void tcSpectrumWidget::onPlotChanged(const tcPlotProperties& arProperties)
{
    // sender() is null or not a dialog when the slot is called directly; the cast then yields null
    // and no dialog index is set.
    ApplyProperties(arProperties, qobject_cast<tcPlotChooser*>(sender()));
}

// Both titles are set whether or not the keys are present, unlike onPlotMetaData, which changes
// only the keys that are there.
void tcSpectrumWidget::SetAxisTitles(const tmStringMap& arMeta)
{
    mpPlot->setAxisTitle(QwtPlot::xBottom, arMeta.value(QLatin1String(kPlotXLabelKey)));
    mpPlot->setAxisTitle(QwtPlot::yLeft, arMeta.value(QLatin1String(kPlotYLabelKey)));
}

void tcSpectrumWidget::ApplyProperties(const tcPlotProperties& arProperties, tcPlotChooser* apDialog)
{
    if (arProperties.curveIndex == tcPlotProperties::kNewCurve)
    {
        tcPlotCurveData* lpCurve = AddCurve(arProperties);
        SetAxisTitles(arProperties.metaData);
        UpdateCurve(lpCurve);
        if (apDialog) apDialog->SetCurveIndex(mcCurves.size() - 1);
        emit SaveableUpdate(this);
        // The stats combo normally has one entry per earlier curve. For example, with 3 curves now
        // and 2 entries, the new entry goes at 2; if entries were lost, min keeps the index within
        // the combo.
        const int lnEntry = std::min(mcCurves.size() - 1, mpStatsPlotCB->count());
        mpStatsPlotCB->insertItem(lnEntry, arProperties.Title(), arProperties.key);
        return;
    }
    // A record for a position no curve holds (removed meanwhile, or never there) is ignored.
    if (arProperties.curveIndex < 0 || arProperties.curveIndex >= mcCurves.size()) return;
    tcPlotCurveData* lpCurve = mcCurves[arProperties.curveIndex];
    // An edit changes the curve in place; its position in mcCurves and its stats entry stay put.
    arProperties.ApplyTo(*lpCurve);
    SetAxisTitles(arProperties.metaData);
    UpdateCurve(lpCurve);
    emit SaveableUpdate(this);
    // The stats entry is renamed only when the combo has one at this position.
    if (arProperties.curveIndex < mpStatsPlotCB->count())
    {
        mpStatsPlotCB->setItemText(arProperties.curveIndex, arProperties.Title());
        mpStatsPlotCB->setItemData(arProperties.curveIndex, arProperties.key);
    }
}

tcPlotCurveData* tcSpectrumWidget::AddCurve(const tcPlotProperties& arProperties)
{
    auto* lpCurve = new tcPlotCurveData(arProperties.key);
    arProperties.ApplyTo(*lpCurve);
    lpCurve->setLegendAttribute(QwtPlotCurve::LegendShowLine, true);
    lpCurve->setLegendAttribute(QwtPlotCurve::LegendShowSymbol, true);
    // A curve in the colour offered next uses it up; one of another colour leaves the cycle.
    if (mcColours[mnNextColour] == arProperties.plotPen.color())
        mnNextColour = (mnNextColour + 1) % mcColours.size();
    lpCurve->show();
    lpCurve->attach(mpPlot);
    mcCurves.append(lpCurve);
    return lpCurve;
}

void tcSpectrumWidget::UpdateCurve(tcPlotCurveData* apCurve)
{
    // Curves read from a file have no plot id, so their samples are never replaced from the
    // source.
    if (apCurve->GetKey() == kNoPlotId) return;
    PravixWidget* lpSource = CurrentSource();
    if (!lpSource) return;
    QVarLengthArray<double, 256> lcX;
    QVarLengthArray<double, 256> lcY;
    if (!lpSource->GetPlotData(apCurve->GetKey(), lcX, lcY)) return;
    // A source that fills the two unequally gives the samples both have.
    const int lnCount = std::min(lcX.size(), lcY.size());
    apCurve->setSamples(lcX.constData(), lcY.constData(), lnCount);

    // Mean and standard deviation are shown only for the curve chosen in the stats combo, and only
    // while the stats group is checked. A result that is not Valid empties both fields.
    if (mpStatsGB->isChecked() && mpStatsPlotCB->currentIndex() >= 0 &&
        mpStatsPlotCB->currentData().toInt() == apCurve->GetKey())
    {
        const tsCurveStats lsStats = ComputeCurveStats(lcY.constData(), lnCount);
        if (lsStats.Valid)
        {
            mpMeanLE->setText(QStringLiteral("%1").arg(lsStats.Mean, 0, kStatsFormat, kStatsDigits));
            mpStdLE->setText(QStringLiteral("%1").arg(lsStats.StdDev, 0, kStatsFormat, kStatsDigits));
        }
        else
        {
            mpMeanLE->clear();
            mpStdLE->clear();
        }
    }
    // Locked axes keep their range; unlocked ones rescale to the new samples before the replot.
    if (!mbXLocked) mpPlot->setAxisAutoScale(QwtPlot::xBottom);
    if (!mbYLocked) mpPlot->setAxisAutoScale(QwtPlot::yLeft);
    mpPlot->replot();
    WriteRangeFields();
    // After the replot the zoomer's base becomes the new scale, so zooming out returns here; false
    // avoids a second replot.
    mpZoomer->setZoomBase(false);
}

void tcSpectrumWidget::RefreshCurves(int anPlotId)
{
    // While the update-disable button is checked, announcements leave the curves as they are.
    if (mpUpdateDisableButton->isChecked()) return;
    PravixWidget* lpSource = CurrentSource();
    if (!lpSource) return;
    const QStringList lcAnnounced = lpSource->DecodePlotId(anPlotId);
    // A copy: a source's answer must not change the list under the loop.
    const QList<tcPlotCurveData*> lcCurves = mcCurves;
    for (tcPlotCurveData* lpCurve : lcCurves)
    {
        mcSourceName = mpSourceCombo->currentText();
        const QStringList lcOwn = lpSource->DecodePlotId(lpCurve->GetKey());
        // kNoPlotId refreshes every curve. Otherwise a curve is refreshed when its decoded id's
        // first part matches the announced one's. For example, ["A","x"] announced refreshes a
        // curve decoding to ["A","y"]. An empty decoding never matches.
        if (anPlotId == kNoPlotId || (!lcAnnounced.isEmpty() && !lcOwn.isEmpty() && lcAnnounced[0] == lcOwn[0]))
            UpdateCurve(lpCurve);
    }
}

void tcSpectrumWidget::onPlotReady(PravixWidget* apSource, int anPlotId)
{
    if (IsCurrentSource(apSource)) RefreshCurves(anPlotId);
}

void tcSpectrumWidget::onPlotMetaData(PravixWidget* apSource, const tmStringMap& arMeta)
{
    if (!IsCurrentSource(apSource)) return;
    if (arMeta.contains(QLatin1String(kPlotXLabelKey)))
        mpPlot->setAxisTitle(QwtPlot::xBottom, arMeta.value(QLatin1String(kPlotXLabelKey)));
    if (arMeta.contains(QLatin1String(kPlotYLabelKey)))
        mpPlot->setAxisTitle(QwtPlot::yLeft, arMeta.value(QLatin1String(kPlotYLabelKey)));
    if (arMeta.contains(QLatin1String(kPlotTitleKey))) mpPlot->setTitle(arMeta.value(QLatin1String(kPlotTitleKey)));
    // New titles may come with new data, so every curve is refreshed.
    RefreshCurves(kNoPlotId);
}

void tcSpectrumWidget::RemoveCurve(tcPlotCurveData* apCurve)
{
    const int lnEntry = mpStatsPlotCB->findData(apCurve->GetKey());
    if (lnEntry >= 0) mpStatsPlotCB->removeItem(lnEntry);
    // Clearing the menu's curve stops a later "Remove plot" from using a deleted pointer.
    if (mpMenuCurve == apCurve) mpMenuCurve = nullptr;
    mcCurves.removeOne(apCurve);
    apCurve->detach();
    // The curve is detached before it is deleted, so the plot never holds a freed item.
    delete apCurve;
    emit SaveableUpdate(this);
}

bool tcSpectrumWidget::RemoveCurvesByPlotId(int anPlotId)
{
    bool lbRemoved = false;
    const QList<tcPlotCurveData*> lcCurves = mcCurves;
    for (tcPlotCurveData* lpCurve : lcCurves)
        if (anPlotId == kNoPlotId || lpCurve->GetKey() == anPlotId)
        {
            RemoveCurve(lpCurve);
            lbRemoved = true;
        }
    return lbRemoved;
}

void tcSpectrumWidget::ClearCurves()
{
    // The stats combo is left alone and SaveableUpdate is not emitted; the caller handles the
    // combo.
    for (tcPlotCurveData* lpCurve : mcCurves)
    {
        lpCurve->detach();
        delete lpCurve;
    }
    mcCurves.clear();
    mpMenuCurve = nullptr;
}
