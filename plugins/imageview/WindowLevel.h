// WindowLevel.h - the colour range of the image window: set from the window (contrast) and level
// (brightness) sliders over the data interval, and bounded by the source's bit depth.
#pragma once

struct tsColorRange
{
    int Low;
    int High;
};

// The range for window and level percentages over the data from arMin to arMax: w = window x width
// / 100 truncated, low = level x width / 100 + min - w / 2 truncated, high = low + w, then limited
// to the data's truncated ends. Every step is limited to the int range before it becomes an int.
tsColorRange ApplyWindowLevel(int anWindowPercent, int anLevelPercent, double arMin, double arMax);

// The largest Range value for a source's bit depth: 2 to that power, computed in 64 bits and limited
// to 1 .. 2147483647 (a depth of 31 or more gives the int maximum, zero or less gives 1).
int RangeMaximumForBitDepth(int anBitDepth);
