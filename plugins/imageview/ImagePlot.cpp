// ImagePlot.cpp - the spectrogram item and its choice between the table and the generic drawing.
#include "ImagePlot.h"

#include "ImageData.h"
#include "RasterRender.h"

#include <qwt_color_map.h>

#include <typeinfo>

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
    const QwtRasterData* lpData = data();
    const QwtColorMap* lpMap = colorMap();
    // Only the image raster itself is known to answer value() by ColumnAt, RowAt and PixelAt with
    // nothing to prepare in initRaster; a derived raster may answer otherwise.
    const bool lbTable = !acImageSize.isEmpty() && lpData && lpMap &&
                         typeid(*lpData) == typeid(tcImageData) && lpMap->format() == QwtColorMap::RGB &&
                         lpData->interval(Qt::ZAxis).isValid();
    if (!lbTable) return QwtPlotSpectrogram::renderImage(acXMap, acYMap, acArea, acImageSize);

    const QwtInterval lcRange = lpData->interval(Qt::ZAxis);
    if (mbLookupStale || !mcLookup.IsFor(*lpMap, lcRange))
    {
        mcLookup.Build(*lpMap, lcRange);
        mbLookupStale = false;
    }
    return RenderRaster(static_cast<const tcImageData&>(*lpData), mcLookup, acXMap, acYMap, acImageSize);
}

QRectF tcImagePlot::boundingRect() const
{
    const auto* lpImage = dynamic_cast<const tcImageData*>(data());
    if (!lpImage) return QwtPlotSpectrogram::boundingRect();
    return lpImage->FrameRect();
}

void tcImagePlot::itemChanged()
{
    mbLookupStale = true;
    QwtPlotSpectrogram::itemChanged();
}
