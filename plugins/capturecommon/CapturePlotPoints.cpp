// CapturePlotPoints.cpp - the points of a capture dock's row or column plot.
#include "CapturePlotPoints.h"

#include <algorithm>

void FillPlotPoints(int anCount, const QVector<int>& acValues, QVarLengthArray<double, 256>& arX,
                    QVarLengthArray<double, 256>& arY)
{
    const int lnCount = std::max(anCount, 0);
    arX.resize(lnCount);
    arY.resize(lnCount);
    const int lnCopied = std::min(acValues.size(), lnCount);
    for (int i = 0; i < lnCount; ++i)
    {
        arX[i] = i;
        arY[i] = i < lnCopied ? acValues.at(i) : 0.0;
    }
}
