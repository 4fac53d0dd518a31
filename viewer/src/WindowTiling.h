// WindowTiling.h - where tiling puts the MDI windows: side by side or one above the other, each
// an equal whole-pixel share of the viewport.
#pragma once

#include <QRect>
#include <QSize>
#include <QVector>

enum class teTiling
{
    eSideBySide, // "Tile Horizontally"
    eStacked     // "Tile Vertically"
};

// The rectangle of each of anCount windows in the order given; empty for anCount < 1.
QVector<QRect> TileRects(int anCount, const QSize& acViewport, teTiling aeTiling);
