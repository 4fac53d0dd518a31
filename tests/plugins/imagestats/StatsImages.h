// StatsImages.h - images for the statistics tests: a window of given size and place in a frame of
// given width, pixels from a function of sensor row and column (outside the window a filler).
#pragma once

#include "DoubleCamImage.h"
#include "IntCamImage.h"

#include <functional>

struct tsStatsWindow
{
    int ActiveCols = 0;
    int ActiveRows = 0;
    int StartRow = 0;
    int StartCol = 0;
    int Rows = 0;
    int Cols = 0;
};

inline tsStatsWindow FullFrame(int anCols, int anRows)
{
    return tsStatsWindow{anCols, anRows, 0, 0, anRows, anCols};
}

// Pixels inside the window from afPixel(row, col) (sensor coordinates), anOutside elsewhere.
inline tcIntCamImage MakeStatsIntImage(const tsStatsWindow& arWindow, const std::function<int(int, int)>& afPixel,
                                       int anOutside = 0, int anType = VX_IMAGE_TYPE_AREA)
{
    tcIntCamImage lcImage;
    lcImage.ImageType = anType;
    lcImage.ActiveCols = arWindow.ActiveCols;
    lcImage.ActiveRows = arWindow.ActiveRows;
    lcImage.StartRow = arWindow.StartRow;
    lcImage.StartCol = arWindow.StartCol;
    lcImage.Rows = arWindow.Rows;
    lcImage.Cols = arWindow.Cols;
    lcImage.Pixels.resize(arWindow.ActiveCols * arWindow.ActiveRows);
    bool lbFirst = true;
    for (int r = 0; r < arWindow.ActiveRows; ++r)
        for (int c = 0; c < arWindow.ActiveCols; ++c)
        {
            const bool lbInside = r >= arWindow.StartRow && r < arWindow.StartRow + arWindow.Rows &&
                                  c >= arWindow.StartCol && c < arWindow.StartCol + arWindow.Cols;
            const int v = lbInside ? afPixel(r, c) : anOutside;
            lcImage.Pixels[r * arWindow.ActiveCols + c] = v;
            if (!lbInside) continue;
            if (lbFirst || v < lcImage.MinPixel) lcImage.MinPixel = v;
            if (lbFirst || v > lcImage.MaxPixel) lcImage.MaxPixel = v;
            lbFirst = false;
        }
    return lcImage;
}

inline tcDoubleCamImage MakeStatsImage(const tsStatsWindow& arWindow, const std::function<int(int, int)>& afPixel,
                                       int anOutside = 0)
{
    return tcDoubleCamImage(MakeStatsIntImage(arWindow, afPixel, anOutside));
}
