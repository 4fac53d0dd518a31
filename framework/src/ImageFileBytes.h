// ImageFileBytes.h - the image file readers' limits and the TIFF reader over bytes already read.
#pragma once

#include "ImageGeometry.h"
#include "IntCamImage.h"

#include <QByteArray>

// A .pvi file: its 80-byte head and the largest frame's 32-bit pixels.
constexpr qint64 kLargestPviFileBytes = 80 + kMaxFilePixels * 4;
// A CSV file: the largest frame's pixels at up to 11 characters and a separator each, and its
// three head lines.
constexpr qint64 kCsvHeadBytes = 4096;
constexpr qint64 kLargestCsvFileBytes = kCsvHeadBytes + kMaxFilePixels * 12;
// A TIFF file: the largest frame's 16-bit samples, twice over for what a compression may add and
// the directories.
constexpr qint64 kLargestTiffFileBytes = kMaxFilePixels * 2 * 2;

// Reads a TIFF from its bytes into arImage; false (arImage unchanged) when they are no 16-bit
// grey TIFF.
bool ReadTiffBytes(const QByteArray& acBytes, tcIntCamImage& arImage);
