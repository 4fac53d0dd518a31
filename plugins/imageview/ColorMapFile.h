// ColorMapFile.h - colour-map text files: one colour a line, red, green and blue separated by white
// space, read up to the first empty line. Lines with another number of fields are skipped.
#pragma once

#include "ColorMapTables.h"

#include <QString>

class QIODevice;
class QwtLinearColorMap;

// The colour rows of an open text device.
tmColorTable ReadColorMapTable(QIODevice& arDevice);
// The map of the file at acPath, named by the file's base name in arName; null when the file cannot
// be opened or holds fewer than two colour lines.
QwtLinearColorMap* LoadColorMapFile(const QString& acPath, QString& arName);
