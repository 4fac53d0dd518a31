// PlotCurveData.h - one curve of the plot display: a Qwt curve that remembers which plot of its
// source it shows (the plot id; kNoPlotId for a curve read from a file).
#pragma once

#include "PlotId.h"

#include <qwt_plot_curve.h>

class tcPlotCurveData : public QwtPlotCurve
{
public:
    // An empty title and the plot id.
    explicit tcPlotCurveData(int anPlotId = kNoPlotId);
    ~tcPlotCurveData() override;

    virtual int GetKey() const { return mnKey; }
    virtual void SetKey(int anPlotId) { mnKey = anPlotId; }

private:
    int mnKey;
};
