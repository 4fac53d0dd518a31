// SpectrumResources.cpp - one registration of the plot display's resources.
#include "SpectrumResources.h"

#include <QtGlobal>

#include <mutex>

// Outside any namespace, as Q_INIT_RESOURCE needs.
static void InitSpectrumPlotResourceFile()
{
    Q_INIT_RESOURCE(spectrumplot);
}

void InitSpectrumPlotResources()
{
    static std::once_flag scOnce;
    std::call_once(scOnce, InitSpectrumPlotResourceFile);
}
