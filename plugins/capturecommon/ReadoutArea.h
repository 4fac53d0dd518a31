// ReadoutArea.h - a readout area edited as first and last row and column in four spin boxes (the
// CCD and CIS area pages): the last row or column follows its first, and the area goes to the
// camera with VXSetCCDArea after every edit.
#pragma once

#include <QString>

class QSpinBox;

// The end box never lies before the start: its minimum becomes anStart and a smaller value is raised.
void KeepEndAfterStart(QSpinBox& arEnd, int anStart);

// Sends the inclusive area of the four boxes with VXSetCCDArea; the log line of the call,
// "Calling VXSetCCDArea(start row,start column,rows,columns) : result".
QString SendReadoutArea(int anHandle, const QSpinBox& acStartRow, const QSpinBox& acStartCol,
                        const QSpinBox& acEndRow, const QSpinBox& acEndCol);
