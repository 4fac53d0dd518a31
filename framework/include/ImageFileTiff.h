// ImageFileTiff.h - the private tags of the 16-bit TIFF image file. The TIFF holds the read-out
// window bottom-up; these tags carry the rest of the image record so the window returns to its
// place in the frame.
#pragma once

#include "PravixExport.h"

// libtiff's handle (tiffio.h declares the same type).
typedef struct tiff TIFF;

enum teImageTiffTag
{
    kTiffTagTimestampMs = 65000, // millisecond part of the time stamp (DateTime holds the seconds)
    kTiffTagStartRow = 65001,
    kTiffTagVerticalBinSet = 65002,
    kTiffTagHorizontalBinSet = 65003,
    kTiffTagActiveCols = 65004,
    kTiffTagActiveRows = 65005,
    kTiffTagFrameSeqNo = 65006,
    kTiffTagImageNo = 65007,
    kTiffTagMaxPixel = 65008,
    kTiffTagStartCol = 65009,
    kTiffTagImageType = 65010,
    kTiffTagMinPixel = 65011
};

// The tag extender that merges the twelve private tags (one LONG each) into every TIFF libtiff
// opens. WriteTiff and ReadTiff install it; it does not chain to an extender installed before it.
PRAVIX_EXPORT void TiffTagExtender(TIFF* apTiff);
