// ViewerResources.cpp - registration of the viewer's resource file.
#include "ViewerResources.h"

#include <QtGlobal>

#include <mutex>

void InitViewerResources()
{
    static std::once_flag scOnce;
    std::call_once(scOnce, [] { Q_INIT_RESOURCE(viewer); });
}
