// WindowTiling.cpp - the tiling rectangles of the MDI windows.
#include "WindowTiling.h"

QVector<QRect> TileRects(int anCount, const QSize& acViewport, teTiling aeTiling)
{
    QVector<QRect> lcRects;
    if (anCount < 1) return lcRects;
    lcRects.reserve(anCount);
    // Whole-pixel shares: the remainder of the division stays empty at the right or bottom.
    const int lnWidth = aeTiling == teTiling::eSideBySide ? acViewport.width() / anCount : acViewport.width();
    const int lnHeight = aeTiling == teTiling::eStacked ? acViewport.height() / anCount : acViewport.height();
    for (int lnIndex = 0; lnIndex < anCount; ++lnIndex)
    {
        const int lnX = aeTiling == teTiling::eSideBySide ? lnIndex * lnWidth : 0;
        const int lnY = aeTiling == teTiling::eStacked ? lnIndex * lnHeight : 0;
        lcRects.append(QRect(lnX, lnY, lnWidth, lnHeight));
    }
    return lcRects;
}
