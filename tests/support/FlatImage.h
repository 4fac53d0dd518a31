// FlatImage.h - a small image record for the capture dock tests: a frame of a given type whose
// window holds one value, so background averaging and subtraction give numbers a test can state.
#pragma once

#include "IntCamImage.h"

// A frame of anRows x anCols of the type whose window (all of it, or anWindowRows rows from
// anStartRow on, all columns) holds anValue; 0 elsewhere.
inline tcIntCamImage FlatImage(int anType, int anValue, int anRows = 4, int anCols = 6, int anStartRow = 0,
                               int anWindowRows = -1)
{
    tcIntCamImage lcImage;
    lcImage.ImageType = anType;
    lcImage.ActiveRows = anRows;
    lcImage.ActiveCols = anCols;
    lcImage.StartRow = anStartRow;
    lcImage.Rows = anWindowRows < 0 ? anRows : anWindowRows;
    lcImage.Cols = anCols;
    lcImage.FrameSeqNo = 1;
    lcImage.ImageNo = 1;
    lcImage.Pixels = QVector<int>(anRows * anCols, 0);
    for (int r = anStartRow; r < anStartRow + lcImage.Rows; ++r)
        for (int c = 0; c < anCols; ++c)
            lcImage.Pixels[r * anCols + c] = anValue;
    lcImage.MinPixel = anValue;
    lcImage.MaxPixel = anValue;
    return lcImage;
}
