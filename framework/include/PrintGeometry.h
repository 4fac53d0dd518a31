// PrintGeometry.h - where a printed window picture goes on the page: scaled to fit the painter's
// viewport with its aspect ratio kept, and centred in it.
#pragma once

#include "PravixExport.h"

#include <QRect>
#include <QSize>

// The viewport rectangle to draw a picture of the given size into, inside the painter's full
// viewport. A picture without area fills the whole viewport.
PRAVIX_EXPORT QRect FitPictureToViewport(const QSize& acPictureSize, const QRect& acViewport);
