// LogDatagram.cpp - field-by-field decoding of a log datagram.
#include "LogDatagram.h"

#include <QtEndian>

#include <cstddef>
#include <cstring>

namespace
{
int32_t ReadInt32(const char* apData, size_t anOffset)
{
    return qFromLittleEndian<qint32>(apData + anOffset);
}

// Copies a text field and ends it with a NUL inside the field, whatever the sender put there.
template <size_t N> void ReadText(const char* apData, size_t anOffset, char (&arField)[N])
{
    std::memcpy(arField, apData + anOffset, N);
    arField[N - 1] = '\0';
}
} // namespace

bool DecodeLogDatagram(const char* apData, int64_t anBytes, tcLogMsg& arMsg)
{
    if (apData == nullptr || anBytes != kLogDatagramBytes) return false;
    const int32_t lnKind = ReadInt32(apData, offsetof(tcLogMsg, Kind));
    if (lnKind >= kLogKindLimit) return false;

    tcLogMsg lsMsg{};
    lsMsg.Kind = lnKind;
    lsMsg.Time = qFromLittleEndian<qint64>(apData + offsetof(tcLogMsg, Time));
    lsMsg.Millis = ReadInt32(apData, offsetof(tcLogMsg, Millis));
    lsMsg.Level = ReadInt32(apData, offsetof(tcLogMsg, Level));
    lsMsg.Code = ReadInt32(apData, offsetof(tcLogMsg, Code));
    ReadText(apData, offsetof(tcLogMsg, Tag), lsMsg.Tag);
    ReadText(apData, offsetof(tcLogMsg, Text), lsMsg.Text);
    arMsg = lsMsg;
    return true;
}
