// SubstrateMean.h - the dark-frame measurement of the substrate search: the mean of an image over
// its own window. Free of Qt.
#pragma once

#include "vxtypes.h"

#include <cstddef>

// The mean of the pixels of the image's window (StartRow, StartCol, Rows x Cols) in its frame-sized
// pixel array (row stride ActiveCols), clipped to the pixels there are; summed in double, since a
// single-precision sum of a large frame loses most of its counts. False when the window holds no
// pixel.
bool WindowMean(const tsImageData& arHeader, const int* apPixels, size_t anPixels, double& arMean);
