// SpacedScaleDraw.cpp - choosing which major ticks carry a label.
#include "SpacedScaleDraw.h"

#include <qwt_scale_div.h>
#include <qwt_scale_map.h>

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace
{
// Neighbouring labels keep the width of this text between them.
const char* const kLabelGapText = "0";

// The labelled ticks at a stride: on a linear axis those on multiples of the stride's step (1400,
// 1600, ... rather than 1300, 1500, ...), on any other axis every stride-th from the first.
QList<double> EveryNth(const QList<double>& acTicks, int anStride, bool abLinear)
{
    if (anStride <= 1) return acTicks;
    QList<double> lcKept;
    const double lrStep = acTicks.size() > 1 ? acTicks[1] - acTicks[0] : 0.0;
    for (int i = 0; i < acTicks.size(); ++i)
    {
        const bool lbKeep =
            abLinear && lrStep > 0.0 ? std::llround(acTicks[i] / lrStep) % anStride == 0 : i % anStride == 0;
        if (lbKeep) lcKept.append(acTicks[i]);
    }
    return lcKept;
}
} // namespace

double tcSpacedScaleDraw::LabelGapPx(const QFont& acFont)
{
    return QFontMetricsF(acFont).horizontalAdvance(QLatin1String(kLabelGapText));
}

bool tcSpacedScaleDraw::Vertical() const
{
    return orientation() == Qt::Vertical;
}

tcSpacedScaleDraw::tsLabelSpan tcSpacedScaleDraw::LabelSpan(const QFont& acFont, double arValue) const
{
    const QSizeF lcSize = labelSize(acFont, arValue);
    const double lrExtent = Vertical() ? lcSize.height() : lcSize.width();
    const double lrAt = scaleMap().transform(arValue);
    return tsLabelSpan{lrAt - lrExtent / 2.0, lrAt + lrExtent / 2.0};
}

QList<double> tcSpacedScaleDraw::LabelledTicks(const QFont& acFont) const
{
    QList<double> lcTicks;
    for (double lrTick : scaleDiv().ticks(QwtScaleDiv::MajorTick))
        if (scaleDiv().contains(lrTick)) lcTicks.append(lrTick);
    const bool lbLinear = scaleMap().transformation() == nullptr;
    const double lrGap = LabelGapPx(acFont);
    // The smallest stride whose labels all keep the gap; one label alone always fits.
    for (int lnStride = 1; lnStride < lcTicks.size(); ++lnStride)
    {
        const QList<double> lcKept = EveryNth(lcTicks, lnStride, lbLinear);
        bool lbFits = true;
        for (int i = 1; i < lcKept.size() && lbFits; ++i)
        {
            const tsLabelSpan lsA = LabelSpan(acFont, lcKept[i - 1]);
            const tsLabelSpan lsB = LabelSpan(acFont, lcKept[i]);
            // Either direction: an upright axis, or a reversed one, runs its pixels the other way.
            const double lrApart = lsB.Start >= lsA.Start ? lsB.Start - lsA.End : lsA.Start - lsB.End;
            lbFits = lrApart >= lrGap;
        }
        if (lbFits) return lcKept;
    }
    return lcTicks.isEmpty() ? lcTicks : QList<double>{lcTicks.first()};
}

void tcSpacedScaleDraw::draw(QPainter* apPainter, const QPalette& acPalette) const
{
    // Chosen once per drawing of the axis, for the font it is drawn in.
    mcLabelled = LabelledTicks(apPainter->font());
    QwtScaleDraw::draw(apPainter, acPalette);
}

void tcSpacedScaleDraw::drawLabel(QPainter* apPainter, double arValue) const
{
    if (!mcLabelled.contains(arValue)) return;
    QwtScaleDraw::drawLabel(apPainter, arValue);
}
