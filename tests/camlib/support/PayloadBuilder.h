// PayloadBuilder.h - little-endian payload bytes written field by field, for expected requests
// and canned replies in tests.
#pragma once

#include "FrameBytes.h"

#include <cstdint>
#include <cstring>
#include <string>

// Each call appends to one byte vector and returns *this, so fields chain. Multi-byte values are
// written lowest byte first.
class tcPayload
{
  public:
    tcPayload& U8(uint8_t anValue)
    {
        mBytes.push_back(anValue);
        return *this;
    }
    tcPayload& U16(uint16_t anValue)
    {
        // 0x1234 becomes the bytes 34 12.
        return U8(static_cast<uint8_t>(anValue)).U8(static_cast<uint8_t>(anValue >> 8));
    }
    tcPayload& U32(uint32_t anValue)
    {
        // 0x11223344 becomes 44 33 22 11.
        return U16(static_cast<uint16_t>(anValue)).U16(static_cast<uint16_t>(anValue >> 16));
    }
    // The cast keeps the two's-complement bits, so −1 becomes FF FF FF FF.
    tcPayload& S32(int32_t anValue) { return U32(static_cast<uint32_t>(anValue)); }
    tcPayload& F32(float afValue)
    {
        uint32_t lnBits;
        // memcpy takes the float's bit pattern unconverted: 1.0f has bits 0x3F800000 and is
        // written 00 00 80 3F.
        memcpy(&lnBits, &afValue, sizeof lnBits);
        return U32(lnBits);
    }
    tcPayload& Bytes(const void* apData, size_t anCount)
    {
        const uint8_t* lpData = static_cast<const uint8_t*>(apData);
        mBytes.insert(mBytes.end(), lpData, lpData + anCount);
        return *this;
    }
    tcPayload& Bytes(const tmBytes& arData) { return Bytes(arData.data(), arData.size()); }
    tcPayload& Zeros(size_t anCount)
    {
        mBytes.insert(mBytes.end(), anCount, 0);
        return *this;
    }
    // Zeros up to a total size.
    tcPayload& PadTo(size_t anSize)
    {
        // Never truncates: a payload already at or past anSize is left as it is.
        if (mBytes.size() < anSize) Zeros(anSize - mBytes.size());
        return *this;
    }

    size_t Size() const { return mBytes.size(); }
    const tmBytes& Get() const { return mBytes; }
    operator tmBytes() const { return mBytes; }

  private:
    tmBytes mBytes;
};
