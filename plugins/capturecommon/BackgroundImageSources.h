// BackgroundImageSources.h - the five image sources of a capture dock that keeps a background for
// area and one for binned images (the CCD and the spectral dock): the raw image, both backgrounds
// and both corrected images, their names, and which of them each new image renews.
#pragma once

#include "BackgroundMeasurement.h"
#include "IntCamImage.h"

#include <QList>
#include <QStringList>

// Source indexes: the position in BackgroundImageSourceNames.
enum teBackgroundImageSource
{
    keBackgroundSourceRaw,
    keBackgroundSourceNoiseArea,
    keBackgroundSourceNoiseBinned,
    keBackgroundSourceCorrectedArea,
    keBackgroundSourceCorrectedBinned,
    keBackgroundSourceCount
};

// "Raw Image", "Noise - Area", "Noise - Binned", "Corrected Area", "Corrected Binned".
QStringList BackgroundImageSourceNames();
// A copy of the image of the source; an empty image for any other index.
tcIntCamImage BackgroundImageSource(int anSource, const tcIntCamImage& acRaw, const tsBackground& acArea,
                                    const tsBackground& acBinned);
// The sources a new raw image renews, in the order they are announced: the raw image; while
// background subtraction is on (abSubtracting), for an area image the area background and, once it
// is valid, the corrected area image, and the same for a binned image; other image types only the
// raw image.
QList<int> RenewedBackgroundSources(const tcIntCamImage& acRaw, bool abSubtracting, const tsBackground& acArea,
                                    const tsBackground& acBinned);
