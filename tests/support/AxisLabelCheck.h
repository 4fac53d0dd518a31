// AxisLabelCheck.h - a test helper that looks at a shown plot's axes the way an operator reads them:
// the labels each axis draws (its labelled major ticks) must keep apart from each other at the
// axis's present length. Header-only, so the support library needs no Qwt; the display plugins'
// tests include it with their shared scale draw.
#pragma once

#include "SpacedScaleDraw.h"

#include <qwt_plot.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>

#include <QStringList>

#include <algorithm>

// One line per fault: labels that overlap, an axis drawing fewer than anLeastLabels labels, or an
// axis whose labels are not spaced at all. The plot must have been laid out and drawn.
inline QStringList AxisLabelFaults(const QwtPlot& arPlot, int anAxis, int anLeastLabels)
{
    QStringList lcFaults;
    const auto* lpDraw = dynamic_cast<const tcSpacedScaleDraw*>(arPlot.axisScaleDraw(anAxis));
    if (!lpDraw) return QStringList{QStringLiteral("axis %1: labels not spaced").arg(anAxis)};
    const QFont lcFont = arPlot.axisWidget(anAxis)->font();
    const QList<double> lcLabelled = lpDraw->LabelledTicks(lcFont);
    if (lcLabelled.size() < anLeastLabels)
        lcFaults << QStringLiteral("axis %1: %2 labels, fewer than %3")
                        .arg(anAxis)
                        .arg(lcLabelled.size())
                        .arg(anLeastLabels);
    const bool lbVertical = lpDraw->orientation() == Qt::Vertical;
    struct tsSpan
    {
        double Start;
        double End;
        double Value;
    };
    QList<tsSpan> lcSpans;
    for (double lrValue : lcLabelled)
    {
        const QSizeF lcSize = lpDraw->labelSize(lcFont, lrValue);
        const double lrExtent = lbVertical ? lcSize.height() : lcSize.width();
        const double lrAt = lpDraw->scaleMap().transform(lrValue);
        lcSpans.append({lrAt - lrExtent / 2.0, lrAt + lrExtent / 2.0, lrValue});
    }
    std::sort(lcSpans.begin(), lcSpans.end(),
              [](const tsSpan& arA, const tsSpan& arB) { return arA.Start < arB.Start; });
    for (int i = 1; i < lcSpans.size(); ++i)
        if (lcSpans[i].Start < lcSpans[i - 1].End)
            lcFaults << QStringLiteral("axis %1: labels %2 and %3 overlap")
                            .arg(anAxis)
                            .arg(lpDraw->label(lcSpans[i - 1].Value).text(),
                                 lpDraw->label(lcSpans[i].Value).text());
    return lcFaults;
}
