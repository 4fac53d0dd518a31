// RequestFrame.h - an outgoing frame: header space, then a zero-filled payload of fixed size.
#pragma once

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <cstdint>
#include <cstring>
#include <vector>

class tcRequestFrame
{
public:
    // The vector is sized header plus payload and zero-filled, so unset payload bytes go out as 0.
    // The length field holds only the payload size, cast to 16 bits.
    tcRequestFrame(uint32_t anMsgId, int anPayloadBytes)
        : mBytes(static_cast<size_t>(kCamHeaderBytes + anPayloadBytes), 0)
    {
        SetCamMsgLength(mBytes.data(), static_cast<uint16_t>(anPayloadBytes));
        SetCamMsgId(mBytes.data(), anMsgId);
    }

    uint8_t* Data() { return mBytes.data(); }
    uint8_t* Payload() { return mBytes.data() + kCamHeaderBytes; }
    int PayloadBytes() const { return static_cast<int>(mBytes.size()) - kCamHeaderBytes; }

    void PutU8(size_t anOffset, uint8_t anValue) { Payload()[anOffset] = anValue; }
    void PutU16(size_t anOffset, uint16_t anValue) { PutU16LE(Payload(), anOffset, anValue); }
    void PutU32(size_t anOffset, uint32_t anValue) { PutU32LE(Payload(), anOffset, anValue); }
    // Signed values keep their two's-complement bits; for example, -1 goes out as FF FF FF FF.
    void PutS32(size_t anOffset, int32_t anValue) { PutU32(anOffset, static_cast<uint32_t>(anValue)); }
    void PutF32(size_t anOffset, float afValue)
    {
        uint32_t lnBits;
        // memcpy copies the float's bit pattern without type punning; for example, 1.0f is sent as
        // 0x3F800000 in little-endian order.
        memcpy(&lnBits, &afValue, sizeof lnBits);
        PutU32(anOffset, lnBits);
    }
    void PutBytes(size_t anOffset, const void* apData, size_t anCount)
    {
        // A count of zero skips memcpy, so a null apData is allowed when nothing is copied.
        if (anCount > 0) memcpy(Payload() + anOffset, apData, anCount);
    }

private:
    std::vector<uint8_t> mBytes;
};
