// ReadoutArea.cpp - the first and last row and column of a readout area and its request.
#include "ReadoutArea.h"

#include "vxcamlib3.h"

#include <QCoreApplication>
#include <QSpinBox>

void KeepEndAfterStart(QSpinBox& arEnd, int anStart)
{
    arEnd.setMinimum(anStart);
    if (arEnd.value() < anStart) arEnd.setValue(anStart);
}

QString SendReadoutArea(int anHandle, const QSpinBox& acStartRow, const QSpinBox& acStartCol,
                        const QSpinBox& acEndRow, const QSpinBox& acEndCol)
{
    const int lnStartRow = acStartRow.value();
    const int lnStartCol = acStartCol.value();
    const int lnRows = acEndRow.value() - lnStartRow + 1;
    const int lnCols = acEndCol.value() - lnStartCol + 1;
    const int lnResult = VXSetCCDArea(anHandle, lnStartRow, lnStartCol, lnRows, lnCols);
    return QCoreApplication::translate("tcAreaReadoutSettings", "Calling VXSetCCDArea(%1,%2,%3,%4) : %5")
        .arg(lnStartRow)
        .arg(lnStartCol)
        .arg(lnRows)
        .arg(lnCols)
        .arg(lnResult);
}
