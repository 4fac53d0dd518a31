// CapturePlotPoints.h - the points of a capture dock's row or column plot: the image's values over
// the raw image's frame width or height, 0 where the plotted image holds none.
#pragma once

#include <QVarLengthArray>
#include <QVector>

// x = 0, 1, ..., anCount - 1 and y the first anCount values, 0 past the end of acValues. A negative
// count gives no points.
void FillPlotPoints(int anCount, const QVector<int>& acValues, QVarLengthArray<double, 256>& arX,
                    QVarLengthArray<double, 256>& arY);
