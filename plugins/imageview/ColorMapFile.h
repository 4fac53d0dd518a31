// ColorMapFile.h - colour-map text files: one colour a line, red, green and blue separated by white
// space, read up to the first empty line. Lines with another number of fields are skipped.
#pragma once

#include "ColorMapTables.h"

#include <QString>
#include <QtGlobal>

// A map has a few hundred colour lines of some 20 bytes; a larger file is refused. This holds
// 65536 lines of 16 bytes.
constexpr qint64 kLargestColorMapFileBytes = 65536 * 16;

class QIODevice;
class QwtLinearColorMap;

// The colour rows of an open text device.
tmColorTable ReadColorMapTable(QIODevice& arDevice);
// The map of the file at acPath, named by the file's base name in arName; null when the file is
// refused (missing, not a regular file, too large: logged with the reason) or holds fewer than two
// colour lines.
QwtLinearColorMap* LoadColorMapFile(const QString& acPath, QString& arName);
