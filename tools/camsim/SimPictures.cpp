// SimPictures.cpp - reading a row out of the picture an image shows.
#include "SimPictures.h"

void SimPictureRow(const tmSimPictures& arPictures, uint32_t anImageNo, uint16_t anSensorCols, uint32_t anRow,
                   uint32_t anFirstCol, size_t anCount, uint32_t* apPixels)
{
    // Image numbers start at 1; image 0 never comes, but would show the first frame too.
    const size_t lnFrame = anImageNo == 0 ? 0 : (static_cast<size_t>(anImageNo) - 1) % arPictures.size();
    const tmSimPicture& lrFrame = arPictures[lnFrame];
    const size_t lnRowStart = static_cast<size_t>(anRow) * anSensorCols;
    for (size_t i = 0; i < anCount; ++i)
    {
        const size_t lnCol = static_cast<size_t>(anFirstCol) + i;
        // A misplaced packet (a fault) may state columns beyond the sensor: those read 0 too.
        const bool lbInside = lnCol < anSensorCols && lnRowStart + lnCol < lrFrame.size();
        apPixels[i] = lbInside ? lrFrame[lnRowStart + lnCol] : 0u;
    }
}
