// ImageFileKind.h - which image file writer or reader a file name chooses: its last suffix,
// whatever the letter case, so "run.01.pvi" is a binary image file.
#pragma once

#include "PravixExport.h"

#include <QString>

enum teImageFileKind
{
    eImageFileUnknown,
    eImageFileBinary, // .pvi
    eImageFileCsv,    // .csv
    eImageFileTiff    // .tif, .tiff
};

PRAVIX_EXPORT teImageFileKind ImageFileKindOf(const QString& acPath);
