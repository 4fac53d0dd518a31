// LibraryFrame.h - a 2048 x 2048 16-bit area frame as the camera library hands it to its image
// callback (a frame-sized buffer and the record pointing at it), for the benches that send frames
// through the viewer's callback bridge.
#pragma once

#include "vxtypes.h"

#include <cstdint>
#include <vector>

constexpr int kLibraryFrameRows = 2048;
constexpr int kLibraryFrameCols = 2048;
constexpr int kLibraryFramePixels = kLibraryFrameRows * kLibraryFrameCols;

struct tsLibraryFrame
{
    std::vector<uint16_t> Pixels = std::vector<uint16_t>(size_t(kLibraryFramePixels));
    tsImageData Record{};

    tsLibraryFrame()
    {
        for (int i = 0; i < kLibraryFramePixels; ++i)
            Pixels[size_t(i)] = static_cast<uint16_t>(i * 7);
        Record.ImageType = VX_IMAGE_TYPE_AREA;
        Record.Rows = Record.ActiveRows = kLibraryFrameRows;
        Record.Cols = Record.ActiveCols = kLibraryFrameCols;
        Record.FrameSeqNo = 1;
        Record.Data = Pixels.data();
    }
};
