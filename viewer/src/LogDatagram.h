// LogDatagram.h - taking over a binary log datagram of the camera library's UDP log sink. The
// datagram is the log record's 304 bytes, little-endian; anything else that reaches the log port
// is dropped, so nothing read from the network can reach past a field of the record.
#pragma once

#include "vxtypes.h"

#include <cstdint>

// The exact size of a log datagram: the record without the viewer's source text.
constexpr int64_t kLogDatagramBytes = sizeof(tcLogMsg);
// Kinds DBG, JNL, ERR and EVT; a datagram of kind 4 or more is dropped.
constexpr int32_t kLogKindLimit = 4;

// Fills arMsg field by field from a received datagram of anBytes bytes. False, with arMsg
// untouched, unless the datagram is exactly kLogDatagramBytes long and its kind (signed) is below
// kLogKindLimit. Tag and text are always NUL-terminated within their fields afterwards, so a
// datagram whose text lacks a NUL gives its first 255 characters.
bool DecodeLogDatagram(const char* apData, int64_t anBytes, tcLogMsg& arMsg);
