// LogLine.cpp - text form of a log record.
#include "logging/LogLine.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

namespace
{
constexpr size_t kTimeTextBytes = 32;
constexpr size_t kLineBytes = 512;
// Levels 0 to 9 fit the four-character kind column as "DBG" plus one digit; any other level
// becomes "DBG+". For example, level 3 gives "DBG3" and level 12 gives "DBG+".
constexpr int kMaxSingleDigitLevel = 9;
} // namespace

std::string LogKindText(int anKind, int anLevel)
{
    switch (anKind)
    {
    case TCLOG_KIND_DBG:
        if (anLevel < 0 || anLevel > kMaxSingleDigitLevel) return "DBG+";
        return "DBG" + std::to_string(anLevel);
    case TCLOG_KIND_JNL:
        return "JNL";
    case TCLOG_KIND_ERR:
        return "ERR";
    case TCLOG_KIND_EVT:
        return "EVT";
    default:
        return "UNK";
    }
}

std::string FormatLogLine(const tcLogMsg& arMsg)
{
    char lcTime[kTimeTextBytes] = "";
    const time_t lnSeconds = static_cast<time_t>(arMsg.Time);
    struct tm lsLocal;
    // localtime_r fills a caller-owned struct, so no shared static state is used. strftime returns
    // 0 when the text does not fit in 32 bytes, and either failure leaves the time field empty.
    if (localtime_r(&lnSeconds, &lsLocal) == nullptr ||
        strftime(lcTime, sizeof lcTime, "%Y%m%d-%H:%M:%S", &lsLocal) == 0)
    {
        std::cerr << "Time buffer error" << std::endl;
        lcTime[0] = '\0';
    }
    // The record's fields may come from outside (datagrams): bound them by their fields.
    const std::string lcTag(arMsg.Tag, strnlen(arMsg.Tag, sizeof arMsg.Tag));
    const std::string lcText(arMsg.Text, strnlen(arMsg.Text, sizeof arMsg.Text));
    char lcLine[kLineBytes];
    // "%8s" right-aligns the tag in eight columns and "%4s" does the same for the kind. For
    // example, millis 7, tag "Heap" and kind "ERR" give ".007:    Heap: ERR:". The text is
    // appended after the buffer, so snprintf never truncates it.
    snprintf(lcLine, sizeof lcLine, "%s.%03d:%8s:%4s:", lcTime, arMsg.Millis, lcTag.c_str(),
             LogKindText(arMsg.Kind, arMsg.Level).c_str());
    return std::string(lcLine) + lcText;
}
