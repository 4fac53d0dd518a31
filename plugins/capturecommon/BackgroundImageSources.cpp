// BackgroundImageSources.cpp - the five image sources of the docks with area and binned backgrounds.
#include "BackgroundImageSources.h"

#include "vxtypes.h"

#include <QCoreApplication>

namespace
{
// All the source names share one translation context, so they translate the same whichever dock
// asks for them.
const char* const kSourcesContext = "tcBackgroundImageSources";
}

QStringList BackgroundImageSourceNames()
{
    // The order must follow teBackgroundImageSource, because a position in this list is the index
    // that BackgroundImageSource takes.
    return QStringList{QCoreApplication::translate(kSourcesContext, "Raw Image"),
                       QCoreApplication::translate(kSourcesContext, "Noise - Area"),
                       QCoreApplication::translate(kSourcesContext, "Noise - Binned"),
                       QCoreApplication::translate(kSourcesContext, "Corrected Area"),
                       QCoreApplication::translate(kSourcesContext, "Corrected Binned")};
}

tcIntCamImage BackgroundImageSource(int anSource, const tcIntCamImage& acRaw, const tsBackground& acArea,
                                    const tsBackground& acBinned)
{
    switch (anSource)
    {
    case keBackgroundSourceRaw:
        return acRaw;
    case keBackgroundSourceNoiseArea:
        return acArea.Noise;
    case keBackgroundSourceNoiseBinned:
        return acBinned.Noise;
    case keBackgroundSourceCorrectedArea:
        return acArea.Corrected;
    case keBackgroundSourceCorrectedBinned:
        return acBinned.Corrected;
    default:
        break;
    }
    // Any index outside the enum, keBackgroundSourceCount or -1 for example, ends up here.
    return tcIntCamImage();
}

QList<int> RenewedBackgroundSources(const tcIntCamImage& acRaw, bool abSubtracting, const tsBackground& acArea,
                                    const tsBackground& acBinned)
{
    QList<int> lcSources{keBackgroundSourceRaw};
    // With subtraction off, only the raw image changes.
    if (!abSubtracting) return lcSources;
    if (acRaw.ImageType == VX_IMAGE_TYPE_AREA)
    {
        lcSources.append(keBackgroundSourceNoiseArea);
        // The corrected image is added only once its background is valid; before that only the
        // background itself is listed.
        if (acArea.Valid) lcSources.append(keBackgroundSourceCorrectedArea);
    }
    else if (acRaw.ImageType == VX_IMAGE_TYPE_BINNED)
    {
        lcSources.append(keBackgroundSourceNoiseBinned);
        if (acBinned.Valid) lcSources.append(keBackgroundSourceCorrectedBinned);
    }
    return lcSources;
}
