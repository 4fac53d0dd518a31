// ImagePlot.h - the image window's spectrogram item, which can be blanked to draw nothing.
#pragma once

#include <qwt_plot_spectrogram.h>

class tcImagePlot : public QwtPlotSpectrogram
{
public:
    tcImagePlot();
    ~tcImagePlot() override;

    // While set, rendering yields an empty picture.
    virtual void SetBlank(bool abBlank);
    bool IsBlank() const { return mbBlank; }

    QImage renderImage(const QwtScaleMap& acXMap, const QwtScaleMap& acYMap, const QRectF& acArea,
                       const QSize& acImageSize) const override;

private:
    bool mbBlank = false;
};
