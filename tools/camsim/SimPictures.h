// SimPictures.h - pictures a simulated camera shows instead of its sensor's pattern: whole
// sensor-sized frames that a test or the camsim command line hands in, so images can carry content
// of the test's choosing (noise, spikes, peaks). Image n of a read shows frame (n - 1) mod count;
// a packet takes each pixel at the row and columns it states, area and binned reads alike, and cuts
// it to its pixel width.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// One frame: sensor rows x sensor columns values, row-major (row r, column c at r * cols + c).
// Places beyond a frame's end read 0.
using tmSimPicture = std::vector<uint32_t>;
using tmSimPictures = std::vector<tmSimPicture>;
// Held by pointer: the camera's state is copied whole (State()), the frames need not be.
using tmSimPicturesPtr = std::shared_ptr<const tmSimPictures>;

inline tmSimPicturesPtr MakeSimPictures(tmSimPictures acFrames)
{
    return std::make_shared<const tmSimPictures>(std::move(acFrames));
}

// anCount pixels of sensor row anRow from column anFirstCol as image anImageNo (from 1) shows
// them. Needs at least one frame.
void SimPictureRow(const tmSimPictures& arPictures, uint32_t anImageNo, uint16_t anSensorCols, uint32_t anRow,
                   uint32_t anFirstCol, size_t anCount, uint32_t* apPixels);
