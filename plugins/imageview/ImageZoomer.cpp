// ImageZoomer.cpp - the zoomer's tracker hook.
#include "ImageZoomer.h"

#include "DoubleToInt.h"
#include "SnapshotWidget.h"

#include <qwt_text.h>

ImageZoomer::ImageZoomer(QWidget* apCanvas, tcSnapshotWidget* apWindow)
    : QwtPlotZoomer(apCanvas, true), mpWindow(apWindow)
{
    // The tracker then follows the mouse even with no button pressed, so each move reports a
    // pixel.
    setTrackerMode(QwtPicker::AlwaysOn);
}

ImageZoomer::~ImageZoomer() = default;

QwtText ImageZoomer::trackerTextF(const QPointF& acPoint) const
{
    // A null window gets no report.
    if (mpWindow) mpWindow->onTrackerUpdate(QPoint(TruncateToInt(acPoint.x()), TruncateToInt(acPoint.y())));
    return QwtText();
}
