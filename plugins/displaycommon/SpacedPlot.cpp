// SpacedPlot.cpp - a plot with thinned axis labels and a small smallest size.
#include "SpacedPlot.h"

#include "SpacedScaleDraw.h"

#include <qwt_scale_widget.h>
#include <qwt_text.h>
#include <qwt_text_label.h>

namespace
{
// The least canvas each way: room for two labels along an axis, and a picture one can read.
constexpr int kLeastCanvasPx = 100;
} // namespace

tcSpacedPlot::tcSpacedPlot(QWidget* apParent) : QwtPlot(apParent)
{
    for (int lnAxis = 0; lnAxis < QwtPlot::axisCnt; ++lnAxis)
        setAxisScaleDraw(lnAxis, new tcSpacedScaleDraw);
}

QSize tcSpacedPlot::minimumSizeHint() const
{
    // An axis widget's own minimum runs along its axis as long as all its labels; only its
    // breadth across counts here, the labels along it thin out to fit.
    int lnWidth = kLeastCanvasPx;
    int lnHeight = kLeastCanvasPx;
    for (int lnAxis : {QwtPlot::yLeft, QwtPlot::yRight})
        if (axisEnabled(lnAxis)) lnWidth += axisWidget(lnAxis)->minimumSizeHint().width();
    for (int lnAxis : {QwtPlot::xBottom, QwtPlot::xTop})
        if (axisEnabled(lnAxis)) lnHeight += axisWidget(lnAxis)->minimumSizeHint().height();
    if (!title().isEmpty()) lnHeight += titleLabel()->minimumSizeHint().height();
    const int lnFrame = 2 * frameWidth();
    return QSize(lnWidth + lnFrame, lnHeight + lnFrame);
}

QSize tcSpacedPlot::sizeHint() const
{
    // Qwt's preferred size adds to the smallest size, which it takes through the virtual call.
    return QwtPlot::sizeHint() - minimumSizeHint() + QwtPlot::minimumSizeHint();
}

void tcSpacedPlot::updateLayout()
{
    QwtPlot::updateLayout();
    const QSize lcMinimum = minimumSizeHint();
    if (lcMinimum == mcLastMinimum) return;
    mcLastMinimum = lcMinimum;
    updateGeometry();
}
