// BackgroundImages.h - the pixel work of background subtraction: averaging a frame into a
// background and subtracting one image from another. Both run over the frame window of the image
// they read, in place in the vector they write; a place outside an image's pixels reads as 0 and
// is never written.
#pragma once

#include "IntCamImage.h"

#include <QString>

// The window as "%1,%2 %3x%4": StartRow, StartCol, Cols, Rows.
QString WindowText(const tsImageData& arImage);

// True when both windows have the same StartCol, StartRow, Cols and Rows.
bool SameWindow(const tsImageData& arLeft, const tsImageData& arRight);

// Averages the window of acRaw into arNoise, which holds the average of anFramesSoFar frames: each
// pixel becomes (x + n * k) / (k + 1) in single precision, truncated toward zero (n * k is taken in
// 64 bits first, so bright 32-bit pixels over many frames do not overflow). arNoise's MinPixel and
// MaxPixel widen to every value written.
void AverageIntoBackground(tcIntCamImage& arNoise, const tcIntCamImage& acRaw, int anFramesSoFar);

// acLeft minus acRight: a copy of acLeft whose window holds the differences, clamped to the int
// range, when both windows match; otherwise acLeft unchanged, with a warning naming both windows
// after acCaller (the dock's subtraction, as its log names it). MinPixel and MaxPixel are the
// smallest and largest difference (acLeft's own when the window holds no pixel).
tcIntCamImage SubtractImages(const tcIntCamImage& acLeft, const tcIntCamImage& acRight,
                             const char* acCaller = "tcSnapshotDock::SubtractImages");
