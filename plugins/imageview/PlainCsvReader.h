// PlainCsvReader.h - the plain numeric CSV the image window also opens: numbers separated by commas,
// the first two the column and row counts, then the pixel values row by row. Nothing writes it.
#pragma once

#include <QVector>

class QIODevice;
class tcIntCamImage;

struct tsPlainCsv
{
    int Cols = 0;
    int Rows = 0;
    QVector<double> Values; // in file order, at most Cols x Rows
};

// Reads the open device from its position. The text is taken in pieces of at most 512 characters;
// a line end always ends a field, and a number cut at a piece border inside a line is joined. Empty
// fields are skipped. The first piece must hold at least three fields besides a last one without a
// comma after it, and the counts must be at least 1 with a product of at most 67108863; otherwise
// the file is invalid (false). Reading stops at the first field that is not a finite number and
// once Cols x Rows values are read.
bool ReadPlainCsv(QIODevice& arDevice, tsPlainCsv& arResult);

// The Area image record of the values, the form Save writes (the window's raster keeps the values
// themselves): window and frame Cols x Rows at origin 0, each value rounded and limited to int,
// missing values 0, MinPixel and MaxPixel over the frame, stamped with the present local time.
tcIntCamImage PlainCsvImage(const tsPlainCsv& acCsv);
