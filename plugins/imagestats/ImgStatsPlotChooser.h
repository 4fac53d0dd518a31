// ImgStatsPlotChooser.h - the chooser of the statistics dock's plots: the kind, and the row, column
// or number of histogram bins it needs. Holds its dock by a guard: once the dock is gone it names
// no plot, sets no ranges and announces nothing.
#pragma once

#include "PlotChooserWidget.h"

#include <QPointer>

class tcImgStatsWidget;

class tcImgStatsPlotChooser : public PlotChooserWidget
{
    Q_OBJECT

public:
    // A child of the dock, preset to the plot id (kNoPlotId: nothing preset).
    tcImgStatsPlotChooser(tcImgStatsWidget* apSource, int anPlotId);
    ~tcImgStatsPlotChooser() override;

    // The dock's EncodePlotId of {kind, index}, which fills arMeta; kNoPlotId while no kind is
    // chosen or once the dock is gone.
    int GetPlotId(tmStringMap& arMeta) override;
    // Preselects the kind and index of a plot id; kNoPlotId leaves the choice as it is.
    virtual void SelectPlotId(int anPlotId);

    int CurrentKind() const { return mnKind; }

public slots:
    // GUI thread, from the kind combo box: names and ranges the index for the entry's kind, then
    // announces the choice.
    void onComboChange(int anIndex);
    // GUI thread, from the index spin box: announces the choice.
    void onSpin1Change(int anValue);

private:
    QPointer<tcImgStatsWidget> mpSource;
    int mnKind = -1;
};
