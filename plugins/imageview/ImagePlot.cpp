// ImagePlot.cpp - the spectrogram item.
#include "ImagePlot.h"

tcImagePlot::tcImagePlot() : QwtPlotSpectrogram(QString()) {}

tcImagePlot::~tcImagePlot() = default;

void tcImagePlot::SetBlank(bool abBlank)
{
    mbBlank = abBlank;
}

QImage tcImagePlot::renderImage(const QwtScaleMap& acXMap, const QwtScaleMap& acYMap, const QRectF& acArea,
                                const QSize& acImageSize) const
{
    if (mbBlank) return QImage();
    return QwtPlotSpectrogram::renderImage(acXMap, acYMap, acArea, acImageSize);
}
