// PrintGeometry.cpp - scaling and centring of a printed picture.
#include "PrintGeometry.h"

QRect FitPictureToViewport(const QSize& acPictureSize, const QRect& acViewport)
{
    // The picture is scaled to fit keeping its shape, then centred: 400x200 in a 1000x1000
    // viewport at (0, 0) becomes 1000x500 with its top at (1000 - 500) / 2 = 250.
    const QSize lcScaled = acPictureSize.scaled(acViewport.size(), Qt::KeepAspectRatio);
    const int lnLeft = acViewport.x() + (acViewport.width() - lcScaled.width()) / 2;
    const int lnTop = acViewport.y() + (acViewport.height() - lcScaled.height()) / 2;
    return QRect(lnLeft, lnTop, lcScaled.width(), lcScaled.height());
}
