// ImageFrame.h - where an image lies: its window (rows and columns from a start) inside its frame
// (the active rows and columns). A display compares the frames of the images it shows, so a new
// camera, readout mode or region is noticed, and frames its axes on the window's extent.
#pragma once

#include "vxtypes.h"

#include <cstdint>

struct tsImageFrame
{
    int Rows = 0;
    int Cols = 0;
    int StartRow = 0;
    int StartCol = 0;
    int ActiveRows = 0;
    int ActiveCols = 0;

    static tsImageFrame Of(const tsImageData& arImage)
    {
        return tsImageFrame{arImage.Rows, arImage.Cols, arImage.StartRow, arImage.StartCol, arImage.ActiveRows,
                            arImage.ActiveCols};
    }
    bool operator==(const tsImageFrame& arOther) const
    {
        return Rows == arOther.Rows && Cols == arOther.Cols && StartRow == arOther.StartRow &&
               StartCol == arOther.StartCol && ActiveRows == arOther.ActiveRows && ActiveCols == arOther.ActiveCols;
    }
    bool operator!=(const tsImageFrame& arOther) const { return !(*this == arOther); }

    // True when the pixel (column, row) lies in the window.
    bool InWindow(int anCol, int anRow) const
    {
        return anCol >= StartCol && anRow >= StartRow && int64_t(anCol) < int64_t(StartCol) + Cols &&
               int64_t(anRow) < int64_t(StartRow) + Rows;
    }
};
