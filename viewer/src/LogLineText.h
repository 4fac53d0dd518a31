// LogLineText.h - the log window's text form of one log record: where it came from, when, what
// kind and what it says, on one line.
#pragma once

#include "vxtypes.h"

#include <QString>

// "DBG", "JNL", "ERR", "EVT" for kinds 0 to 3, "UNK" for any other kind.
QString LogKindWord(int anKind);

// The low 32 bits of anTime as unsigned seconds since 1970, in local time as
// yyyy-MM-ddTHH:mm:ss, then a point and anMillis, three digits wide.
QString LogTimeText(qint64 anTime, int anMillis);

// "source:time:kind:text" with the text read up to its NUL or the end of its field, as 8-bit
// text. Carriage returns and line feeds are removed, so one record always makes one line.
QString LogLineText(const tcLogMsg& arMsg, const QString& acSource);
