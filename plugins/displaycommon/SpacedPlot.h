// SpacedPlot.h - the plot of the image window and of the plot display: every axis drawn by
// tcSpacedScaleDraw, whose labels thin out on a short axis. Qwt's own smallest plot is as long as
// all of an axis's labels side by side (a 15-step axis asks for some 700 pixels), which a tiled
// window cannot give; this plot asks only for its axes' breadth and a small canvas.
#pragma once

#include <qwt_plot.h>

class tcSpacedPlot : public QwtPlot
{
public:
    explicit tcSpacedPlot(QWidget* apParent);

    QSize minimumSizeHint() const override;
    // Qwt's own preferred size (all labels side by side and room between the ticks), so a new
    // window opens as large as a plain plot's would.
    QSize sizeHint() const override;
    // Also tells the window's layout when that smallest size changed (the axes widen with their
    // labels as new data comes), so the layout never holds the plot below it.
    void updateLayout() override;

private:
    QSize mcLastMinimum;
};
