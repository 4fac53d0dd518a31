// LogLine.h - the text form of a log record, shared by the text sinks and the error ring.
#pragma once

#include "vxtypes.h"

#include <string>

// "%Y%m%d-%H:%M:%S" in local time, then ".%03d:%8s:%4s:" with milliseconds, tag and kind,
// then the record's text. No line end.
std::string FormatLogLine(const tcLogMsg& arMsg);

// "DBG0".."DBG9", "DBG+" (negative or above 9), "JNL", "ERR", "EVT", "UNK".
std::string LogKindText(int anKind, int anLevel);
