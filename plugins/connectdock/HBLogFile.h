// HBLogFile.h - the heartbeat log files of the connection dock: the folder they go to, the name of
// a camera's file, the text of their lines and how a line is read back into a history entry. The
// dock's operations that open, rotate and load the files are in ConnectionDockLog.cpp.
#pragma once

#include "HistoryEntry.h"
#include "vxtypes.h"

#include <QByteArray>
#include <QString>

// A log file is rotated once it has grown beyond this size (10 MiB).
constexpr qint64 kHBLogSizeLimitBytes = 10 * 1024 * 1024;
// A file loaded into the history: a rotated log and then some; larger files are no heartbeat logs.
constexpr qint64 kHBLogLoadLimitBytes = 4 * kHBLogSizeLimitBytes;
// The fields of a heartbeat line and of the column-name line.
constexpr int kHBLogFieldCount = 9;

// The log folder for an application folder: "hblogs" inside it, or inside its parent when its path
// ends in "bin" (case-sensitive). With abCreate, the folder is created; when it cannot be created
// or written, "hblogs" under acFallbackBase (the application data folder) is used instead. Without
// abCreate, the first of the two folders that exists (the rule's when neither does).
QString HBLogFolder(const QString& acAppDir, const QString& acFallbackBase, bool abCreate);
// The same for this program: its executable's folder, falling back to the application data folder.
QString HBLogFolder(bool abCreate);

// The camera's model text, read only within its field.
QString HBLogModel(const TVXCameraHardware& arHardware);
// "<model>_<serial>.csv", where every character of the model but letters, digits, '-', '_' and '.'
// and a leading '.' become '_', so the name never leaves its folder.
QString HBLogFileName(const TVXCameraHardware& arHardware);
// "00_<name>" beside the log file.
QString RotatedHBLogPath(const QString& acLogPath);

// Lines 1 and 2 of the log file at acPath (its header, each line ending in "\n"), read once
// through the bounded read with the load limit: false, with the reason in arReason, when the file
// is refused (a FIFO, a device, a folder, an endless or oversize file).
bool ReadHBLogHeader(const QString& acPath, QByteArray& arHeader, QString& arReason);
// Lines 1 and 2 of a new log file; line 1 without the model's control characters.
QByteArray HBLogHeader(const TVXCameraHardware& arHardware);
// One heartbeat line written at anTimeSec (seconds since 1970), numbers in the C locale.
QByteArray HBLogLine(quint64 anTimeSec, const tsHeartBeatData& arData);

// Whether line 1 of a file is a heartbeat log's.
bool IsHBLogTag(const QByteArray& acLine);
// The fields of a line without its line end ("\n" or "\r\n"); empty fields are kept.
QList<QByteArray> SplitHBLogLine(const QByteArray& acLine);
// Reads a data line's fields into an entry. False when the line is to be skipped: a wrong field
// count, a time that is not an unsigned integer, a temperature or cooling that is not a finite
// number, or a temperature that does not fit 16-bit tenths.
bool ParseHBLogFields(const QList<QByteArray>& acFields, HistoryEntry& arEntry);
