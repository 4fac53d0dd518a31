// ByteOrder.h - little-endian reads and writes of 16-, 24- and 32-bit values at a byte offset.
// The wire is little-endian whatever the host is, so fields are assembled byte by byte.
#pragma once

#include <cstddef>
#include <cstdint>

inline uint16_t GetU16LE(const uint8_t* apBuf, size_t anOffset = 0)
{
    return static_cast<uint16_t>(apBuf[anOffset] | (apBuf[anOffset + 1] << 8));
}

inline void PutU16LE(uint8_t* apBuf, size_t anOffset, uint16_t anValue)
{
    apBuf[anOffset] = static_cast<uint8_t>(anValue);
    apBuf[anOffset + 1] = static_cast<uint8_t>(anValue >> 8);
}

inline uint32_t GetU24LE(const uint8_t* apBuf, size_t anOffset = 0)
{
    return static_cast<uint32_t>(apBuf[anOffset]) | (static_cast<uint32_t>(apBuf[anOffset + 1]) << 8) |
           (static_cast<uint32_t>(apBuf[anOffset + 2]) << 16);
}

// Writes the low 24 bits of the value.
inline void PutU24LE(uint8_t* apBuf, size_t anOffset, uint32_t anValue)
{
    apBuf[anOffset] = static_cast<uint8_t>(anValue);
    apBuf[anOffset + 1] = static_cast<uint8_t>(anValue >> 8);
    apBuf[anOffset + 2] = static_cast<uint8_t>(anValue >> 16);
}

inline uint32_t GetU32LE(const uint8_t* apBuf, size_t anOffset = 0)
{
    return GetU24LE(apBuf, anOffset) | (static_cast<uint32_t>(apBuf[anOffset + 3]) << 24);
}

inline void PutU32LE(uint8_t* apBuf, size_t anOffset, uint32_t anValue)
{
    PutU24LE(apBuf, anOffset, anValue);
    apBuf[anOffset + 3] = static_cast<uint8_t>(anValue >> 24);
}
