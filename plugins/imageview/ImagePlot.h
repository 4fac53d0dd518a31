// ImagePlot.h - the image window's spectrogram item, which can be blanked to draw nothing. It draws
// its own raster through a colour table rather than asking the raster and the map once per pixel.
#pragma once

#include "ColorLookup.h"

#include <qwt_plot_spectrogram.h>

class tcImagePlot : public QwtPlotSpectrogram
{
public:
    tcImagePlot();
    ~tcImagePlot() override;

    // While set, rendering yields an empty picture.
    virtual void SetBlank(bool abBlank);
    bool IsBlank() const { return mbBlank; }

    // The same picture as the spectrogram's own drawing. An image raster (tcImageData itself) drawn
    // through an RGB colour map goes through the colour table in one pass; other rasters and
    // indexed maps take the spectrogram's own drawing.
    QImage renderImage(const QwtScaleMap& acXMap, const QwtScaleMap& acYMap, const QRectF& acArea,
                       const QSize& acImageSize) const override;

    // The image raster's frame (tcImageData::FrameRect), which autoscaled axes take and drawing
    // is clipped to; other rasters their intervals.
    QRectF boundingRect() const override;
    // Called on every change of the item, a new colour map included: the table is rebuilt before
    // the next drawing, even when the new map sits at the old one's address.
    void itemChanged() override;

private:
    bool mbBlank = false;
    // Drawing happens on the GUI thread only, so the table is a plain cache.
    mutable tcColorLookup mcLookup;
    mutable bool mbLookupStale = true;
};
