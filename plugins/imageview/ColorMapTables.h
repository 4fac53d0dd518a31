// ColorMapTables.h - colour tables (rows of red, green and blue, each 0 to 1) and the linear colour
// maps made from them; the built-in 64-row "Hot" and "Bone" tables.
#pragma once

#include <QVector>

class QwtLinearColorMap;

struct tsColorRow
{
    float Red;
    float Green;
    float Blue;
};
typedef QVector<tsColorRow> tmColorTable;

// The rows of the built-in tables.
constexpr int kBuiltInTableRows = 64;

tmColorTable HotTable();
tmColorTable BoneTable();

// A map from row 0 to the last row, rows 1 .. n - 2 as stops at i / n; components times 255,
// truncated, after limiting them to 0 .. 1. Null for fewer than two rows.
QwtLinearColorMap* ColorMapFromTable(const tmColorTable& acTable);
