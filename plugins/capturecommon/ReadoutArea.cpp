// ReadoutArea.cpp - the first and last row and column of a readout area, read from and sent to the
// camera.
#include "ReadoutArea.h"

#include "vxcamlib3.h"

#include <QCoreApplication>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>

namespace
{
// The pages' log lines are translated in the context of the page class.
QString Tr(const char* acText)
{
    return QCoreApplication::translate("tcAreaReadoutSettings", acText);
}
} // namespace

// Raising the minimum before the check means the box also refuses smaller values typed later, not
// just the current one.
void KeepEndAfterStart(QSpinBox& arEnd, int anStart)
{
    arEnd.setMinimum(anStart);
    if (arEnd.value() < anStart) arEnd.setValue(anStart);
}

// The boxes hold inclusive ends, while the library takes counts: start row 10 and end row 19 send
// 10 rows.
QString SendReadoutArea(int anHandle, const QSpinBox& acStartRow, const QSpinBox& acStartCol,
                        const QSpinBox& acEndRow, const QSpinBox& acEndCol)
{
    const int lnStartRow = acStartRow.value();
    const int lnStartCol = acStartCol.value();
    const int lnRows = acEndRow.value() - lnStartRow + 1;
    const int lnCols = acEndCol.value() - lnStartCol + 1;
    // The result only goes into the returned log text; it is not checked here.
    const int lnResult = VXSetCCDArea(anHandle, lnStartRow, lnStartCol, lnRows, lnCols);
    return Tr("Calling VXSetCCDArea(%1,%2,%3,%4) : %5")
        .arg(lnStartRow)
        .arg(lnStartCol)
        .arg(lnRows)
        .arg(lnCols)
        .arg(lnResult);
}

bool ShowCameraArea(int anHandle, QSpinBox& arStartRow, QSpinBox& arStartCol, QSpinBox& arEndRow, QSpinBox& arEndCol,
                    const std::function<void(const QString&)>& acLog)
{
    TVXCameraHardware lsHardware{};
    // The library is given the record's size in bytes through lnSize.
    int lnSize = static_cast<int>(sizeof(lsHardware));
    int lnResult = VXGetCameraHardwareInfo(anHandle, &lsHardware, &lnSize);
    acLog(Tr("Calling VXGetCameraHardwareInfo() : %1").arg(lnResult));
    if (lnResult != VXRC_OK) return false;

    // NumRows 0 would make the last row -1; clamping to 0 keeps the ranges valid. For example,
    // NumRows 1024 gives rows 0 to 1023.
    const int lnLastRow = std::max(0, static_cast<int>(lsHardware.NumRows) - 1);
    const int lnLastCol = std::max(0, static_cast<int>(lsHardware.NumCols) - 1);
    {
        const QSignalBlocker lcStartRow(arStartRow);
        const QSignalBlocker lcStartCol(arStartCol);
        const QSignalBlocker lcEndRow(arEndRow);
        const QSignalBlocker lcEndCol(arEndCol);
        // End boxes get only a maximum here; their minimum is left to KeepEndAfterStart following
        // the start.
        arStartRow.setRange(0, lnLastRow);
        arStartCol.setRange(0, lnLastCol);
        arEndRow.setMaximum(lnLastRow);
        arEndCol.setMaximum(lnLastCol);
    }

    int lnStartRow = 0;
    int lnStartCol = 0;
    int lnRows = 0;
    int lnCols = 0;
    lnResult = VXGetCCDArea(anHandle, &lnStartRow, &lnStartCol, &lnRows, &lnCols);
    acLog(Tr("Calling VXGetCCDArea() : %1").arg(lnResult));
    if (lnResult != VXRC_OK) return false;

    // These are set outside the blockers, so each change fires. Each start is set before its end.
    // An area at row 100 with 50 rows shows end row 149.
    arStartRow.setValue(lnStartRow);
    arEndRow.setValue(lnStartRow + lnRows - 1);
    arStartCol.setValue(lnStartCol);
    arEndCol.setValue(lnStartCol + lnCols - 1);
    return true;
}
