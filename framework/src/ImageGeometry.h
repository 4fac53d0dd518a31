// ImageGeometry.h - frame and window checks shared by the image record and its file readers. All
// sums and products are taken in 64 bits, so no header value can overflow them.
#pragma once

#include "vxtypes.h"

#include <cstdint>

// The largest pixel count an image file may give (26 bits: 0x3FFFFFF). A CSV or TIFF file holds
// only its window, so a small valid file may still give a frame this large, filled with zeros.
// Fuzzing builds take 64 Ki pixels instead: every check and refusal stays the same, and a run does
// not spend its time zero-filling frames of 256 MiB.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr int64_t kMaxFilePixels = 0xFFFF;
#else
constexpr int64_t kMaxFilePixels = 0x3FFFFFF;
#endif
// The largest frame an image record builds from a camera record: 16384 x 16384 pixels (1 GiB).
constexpr int64_t kMaxFramePixels = int64_t(16384) * 16384;

inline int64_t FramePixels(const tsImageData& arHeader)
{
    return int64_t(arHeader.ActiveCols) * arHeader.ActiveRows;
}

// True when the window lies inside the frame: it starts at or after row and column 0 and ends at or
// before the frame's last row and column. An empty window (Rows or Cols 0) at a place inside counts.
bool WindowInsideFrame(const tsImageData& arHeader);

// Cuts the window down to the part that lies inside the frame; an empty intersection leaves Rows or
// Cols 0. Frame positions of the remaining pixels do not change.
void ClipWindowToFrame(tsImageData& arHeader);

// True when the frame holds 1 to kMaxFilePixels pixels and the window lies inside it: what every
// image file reader asks of a header before it allocates the frame.
bool FileGeometryValid(const tsImageData& arHeader);
