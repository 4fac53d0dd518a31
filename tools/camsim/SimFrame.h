// SimFrame.h - a frame the camera is about to send: its message id and a zero-filled payload,
// written field by field. The header is added when the frame goes out.
#pragma once

#include "frame/ByteOrder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

inline uint32_t SimFloatBits(float afValue)
{
    uint32_t lnBits;
    std::memcpy(&lnBits, &afValue, sizeof lnBits);
    return lnBits;
}

inline float SimBitsFloat(uint32_t anBits)
{
    float lfValue;
    std::memcpy(&lfValue, &anBits, sizeof lfValue);
    return lfValue;
}

struct tsSimFrame
{
    uint32_t MsgId = 0;
    std::vector<uint8_t> Payload;

    tsSimFrame() = default;
    tsSimFrame(uint32_t anMsgId, size_t anPayloadBytes) : MsgId(anMsgId), Payload(anPayloadBytes, 0) {}

    void PutU8(size_t anOffset, uint8_t anValue) { Payload.at(anOffset) = anValue; }
    void PutU16(size_t anOffset, uint16_t anValue) { PutU16LE(Slot(anOffset, 2), 0, anValue); }
    void PutU32(size_t anOffset, uint32_t anValue) { PutU32LE(Slot(anOffset, 4), 0, anValue); }
    void PutS32(size_t anOffset, int32_t anValue) { PutU32(anOffset, static_cast<uint32_t>(anValue)); }
    void PutF32(size_t anOffset, float afValue) { PutU32(anOffset, SimFloatBits(afValue)); }
    void PutBytes(size_t anOffset, const void* apData, size_t anCount)
    {
        if (anCount > 0) std::memcpy(Slot(anOffset, anCount), apData, anCount);
    }

  private:
    // Bounds-checked: a layout mistake throws rather than writing past the payload.
    uint8_t* Slot(size_t anOffset, size_t anBytes)
    {
        if (anOffset + anBytes > Payload.size()) throw std::out_of_range("tsSimFrame field past the payload");
        return Payload.data() + anOffset;
    }
};
