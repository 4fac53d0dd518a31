// CurveZoomer.h - the plot display's zoomer: rubber-band zoom on the plot canvas, replotting after
// each step, with its tracker text (the cursor's plot coordinates) always shown.
#pragma once

#include <qwt_plot_zoomer.h>

class CurveZoomer : public QwtPlotZoomer
{
public:
    explicit CurveZoomer(QWidget* apCanvas);
    ~CurveZoomer() override;
};
