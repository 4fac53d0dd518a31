// PlotRig.h - a plot window in a fake host, with scripted plot sources announced the way the viewer
// announces plugin widgets (their PlotReady and PlotMetaData relayed through the host), the curve
// dialogs the window opened, and its controls by object name.
#pragma once

#include "FakeHost.h"
#include "PlotChooser.h"
#include "PlotCurveData.h"
#include "PlotId.h"
#include "ScriptedImageSource.h"
#include "ScriptedPlotChooser.h"
#include "SpectrumWidget.h"

#include <QComboBox>
#include <QtTest>

#include <memory>
#include <vector>

class tcPlotRig
{
public:
    tcPlotRig() : mpWindow(std::make_unique<tcSpectrumWidget>(&mcHost, 0, 0)) {}
    ~tcPlotRig()
    {
        mpWindow.reset();
        mcSources.clear();
    }

    tcFakeHost& Host() { return mcHost; }
    tcSpectrumWidget& Window() { return *mpWindow; }

    // A plot source announced to the window as the host announces a new plugin widget.
    tcScriptedImageSource& AddSource(const QString& acName, bool abHasPlots = true)
    {
        mcSources.push_back(std::make_unique<tcScriptedImageSource>(acName));
        tcScriptedImageSource* lpSource = mcSources.back().get();
        lpSource->SetHasPlots(abHasPlots);
        QObject::connect(lpSource, &PravixWidget::PlotReady, &mcHost, &tcFakeHost::PlotReady);
        QObject::connect(lpSource, &tcScriptedImageSource::PlotMetaData, &mcHost, &tcFakeHost::PlotMetaData);
        emit mcHost.NewPluginLoaded(lpSource);
        return *lpSource;
    }
    void RemoveSource(tcScriptedImageSource& arSource)
    {
        for (auto it = mcSources.begin(); it != mcSources.end(); ++it)
            if (it->get() == &arSource)
            {
                mcSources.erase(it);
                return;
            }
    }

    // Opens the curve dialog for a new curve, as a click on "Add Plot..." does; null when none
    // opened.
    tcPlotChooser* AddPlot()
    {
        const QList<tcPlotChooser*> lcBefore = Dialogs();
        mpWindow->onLegendItemClicked(mpWindow->AddPlotItem());
        for (tcPlotChooser* lpDialog : Dialogs())
            if (!lcBefore.contains(lpDialog)) return lpDialog;
        return nullptr;
    }
    // A curve of the source's plot added through the dialog; the dialog stays open.
    tcPlotChooser* AddCurve(tcScriptedImageSource& arSource, int anKind, int anIndex)
    {
        tcPlotChooser* lpDialog = AddPlot();
        if (lpDialog) arSource.LastChooser()->Choose(anKind, anIndex);
        return lpDialog;
    }
    QList<tcPlotChooser*> Dialogs() const { return mpWindow->findChildren<tcPlotChooser*>(); }

    QStringList Titles() const { return mpWindow->GetSaveNames(); }

    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = mpWindow->findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no control %s", acName);
        return lpWidget;
    }

    // The curve's samples as (x, y) points.
    static QVector<QPointF> Samples(const tcPlotCurveData& arCurve)
    {
        QVector<QPointF> lcSamples;
        for (size_t i = 0; i < arCurve.dataSize(); ++i)
            lcSamples.append(arCurve.sample(static_cast<int>(i)));
        return lcSamples;
    }
    // x = 0 .. n-1.
    static QVector<double> Positions(int anCount)
    {
        QVector<double> lcX;
        for (int i = 0; i < anCount; ++i)
            lcX.append(i);
        return lcX;
    }

private:
    tcFakeHost mcHost;
    std::vector<std::unique_ptr<tcScriptedImageSource>> mcSources;
    std::unique_ptr<tcSpectrumWidget> mpWindow;
};

using tcSource = tcScriptedImageSource;
// Plot ids of a source's rows.
const int kRow1 = ComposePlotId(tcSource::kRowKind, 1);
const int kRow2 = ComposePlotId(tcSource::kRowKind, 2);
const int kRow5 = ComposePlotId(tcSource::kRowKind, 5);
