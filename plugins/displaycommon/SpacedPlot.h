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
};
