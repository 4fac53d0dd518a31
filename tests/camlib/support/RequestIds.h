// RequestIds.h - ids of requests the library sends, written out here so tests do not take them from
// the library they check.
#pragma once

#include <cstdint>

constexpr uint32_t kMsgGetHardwareInfo = 0x34;
constexpr uint32_t kMsgAbortRead = 0x4C;
constexpr uint32_t kMsgEnableNoOps = 0x5D;
// An id no request uses: frames the tests make up.
constexpr uint32_t kMsgTest = 0xC1;
