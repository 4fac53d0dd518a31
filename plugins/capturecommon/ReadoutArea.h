// ReadoutArea.h - a readout area edited as first and last row and column in four spin boxes (the
// CCD and CIS area pages): read from the camera when its handle changes, the last row or column
// following its first, and sent to the camera with VXSetCCDArea after every edit.
#pragma once

#include <QString>

#include <functional>

class QSpinBox;

// The end box never lies before the start: its minimum becomes anStart and a smaller value is raised.
void KeepEndAfterStart(QSpinBox& arEnd, int anStart);

// Sends the inclusive area of the four boxes with VXSetCCDArea; the log line of the call,
// "Calling VXSetCCDArea(start row,start column,rows,columns) : result".
QString SendReadoutArea(int anHandle, const QSpinBox& acStartRow, const QSpinBox& acStartCol,
                        const QSpinBox& acEndRow, const QSpinBox& acEndCol);

// What a page does with a new camera: reads the hardware record and limits the boxes to the sensor
// (a sensor without rows or columns leaves 0 to 0), then reads the camera's area and shows it, each
// box's change sending the area back. The limits are set with the boxes' signals blocked: a clamped
// field must not program the camera before its own area has been read. Each call's log line,
// "Calling VXGetCameraHardwareInfo() : result" and "Calling VXGetCCDArea() : result", goes to
// acLog. False when a call failed.
bool ShowCameraArea(int anHandle, QSpinBox& arStartRow, QSpinBox& arStartCol, QSpinBox& arEndRow, QSpinBox& arEndCol,
                    const std::function<void(const QString&)>& acLog);
