// ImageFileRead.h - reading an image file from a path (the kind by its suffix: .pvi, .csv, .tif or
// .tiff) through the one bounded read, so the reasons for a refusal come from the reader itself.
#pragma once

#include "IntCamImage.h"
#include "PravixExport.h"

#include <QByteArray>
#include <QString>

// The image file at acPath into arImage. On false arImage is unchanged and arCause says why, as a
// clause ("it is a FIFO, not a regular file", "it is larger than N bytes", "its contents are
// damaged ..."). When apBytes is given it receives the bytes read, also when they did not parse
// (a caller may read them another way); it stays empty when the file was refused.
PRAVIX_EXPORT bool ReadImageFile(const QString& acPath, tcIntCamImage& arImage, QString& arCause,
                                 QByteArray* apBytes = nullptr);

// The largest file of each kind a reader takes: the largest frame's pixels as the kind stores them.
PRAVIX_EXPORT qint64 LargestImageFileBytes(const QString& acPath);
