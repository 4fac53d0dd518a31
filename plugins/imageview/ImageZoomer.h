// ImageZoomer.h - the image window's zoomer: rubber-band zoom on the plot canvas, and a tracker that
// reports the pixel under the mouse to the window instead of drawing text on the canvas.
#pragma once

#include <qwt_plot_zoomer.h>

class tcSnapshotWidget;

class ImageZoomer : public QwtPlotZoomer
{
public:
    ImageZoomer(QWidget* apCanvas, tcSnapshotWidget* apWindow);
    ~ImageZoomer() override;

    // Hands the point, each coordinate truncated towards zero, to the window's onTrackerUpdate and
    // returns an empty text.
    QwtText trackerTextF(const QPointF& acPoint) const override;

private:
    tcSnapshotWidget* mpWindow;
};
