// SpacedScaleDraw.h - an axis scale whose labels never run into each other. Every major tick is
// drawn; the labels go on every k-th of them, k the fewest steps that leave a gap between
// neighbouring labels at the axis's present length and the labels' own width (their height on an
// upright axis). The image window and the plot display both draw their axes with it, so a narrow
// window or a wide label (a window at columns 1280 .. 2080) thins the labels instead of running
// them together.
#pragma once

#include <qwt_scale_draw.h>

#include <QFont>
#include <QList>

class tcSpacedScaleDraw : public QwtScaleDraw
{
public:
    // The major ticks that carry a label, for labels drawn in acFont at the present scale map.
    QList<double> LabelledTicks(const QFont& acFont) const;
    // Where a label lies along the axis in the map's pixels: from its start to its end.
    struct tsLabelSpan
    {
        double Start = 0.0;
        double End = 0.0;
    };
    tsLabelSpan LabelSpan(const QFont& acFont, double arValue) const;
    // The gap kept between neighbouring labels, in pixels, for acFont.
    static double LabelGapPx(const QFont& acFont);

    void draw(QPainter* apPainter, const QPalette& acPalette) const override;

protected:
    void drawLabel(QPainter* apPainter, double arValue) const override;

private:
    bool Vertical() const;

    // The ticks labelled in the drawing under way (drawing happens on the GUI thread only).
    mutable QList<double> mcLabelled;
};
