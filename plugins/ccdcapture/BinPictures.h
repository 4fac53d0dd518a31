// BinPictures.h - the three pictures of the binning set-up: one coloured line per sensor row
// (vertical) or column (horizontal), and the summary of the whole sensor with its masked bands and
// translucent rectangles over the binned runs, optionally over a background image. Sensor row 0 is
// the bottom line of every picture.
#pragma once

#include "BinRules.h"

#include <QBrush>
#include <QColor>
#include <QImage>

// The vertical picture is this wide, the horizontal one this high.
constexpr int kBinVertPictureWidthPx = 48;
constexpr int kBinHorzPictureHeightPx = 64;
// Rectangles are drawn only while there are fewer of them than a quarter of the picture's lines
// (columns): more would hide the sensor under outlines.
constexpr int kBinSummaryRunsDivisor = 4;
// Opacity of the rectangles' fill, of 255.
constexpr int kBinSummaryFillAlpha = 60;

// Blue Bin, yellow Sum, green Send, red Discard; black for any other code.
QColor BinActionColour(int anCode);

// Fills the picture with acFill, then one line per code of the set in its colour.
void DrawVerticalBinImage(QImage& arImage, const tmBinSet& acSet, const QBrush& acFill);
void DrawHorizontalBinImage(QImage& arImage, const tmBinSet& acSet, const QBrush& acFill);

// The summary: the background scaled over the picture (black without one), the top and bottom mask
// bands dotted black, the vertical runs in translucent green and, with abShowHorizontal, the
// horizontal runs in translucent yellow, each outlined in white.
void DrawSummaryBinImage(QImage& arImage, const QImage& acBackground, int anTopMask,
                         int anBottomMask, const tmBinSet& acVertSet, const tmBinSet& acHorzSet,
                         bool abShowHorizontal);
