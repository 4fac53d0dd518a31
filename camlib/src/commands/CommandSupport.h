// CommandSupport.h - small helpers shared by the request builders.
#pragma once

#include "camera/RequestFrame.h"
#include "camera/VXCamera.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

// A request without payload, answered into the caller's local block: 0, -1, -2.
inline int AskCamera(tcVXCamera& arCamera, uint32_t anId, int anEntry, void* apReply, void* apDest2 = nullptr)
{
    tcRequestFrame lcFrame(anId, 0);
    return arCamera.SendAndWait(lcFrame.Data(), anEntry, apReply, apDest2);
}

// A request of u32 words and nothing else, sent without waiting: the send result.
inline int SendWords(tcVXCamera& arCamera, uint32_t anId, std::initializer_list<uint32_t> acWords)
{
    tcRequestFrame lcFrame(anId, static_cast<int>(4 * acWords.size()));
    size_t lnOffset = 0;
    for (uint32_t lnWord : acWords)
    {
        lcFrame.PutU32(lnOffset, lnWord);
        lnOffset += 4;
    }
    return arCamera.SendMessage(lcFrame.Data());
}

inline uint32_t Flag32(int anValue)
{
    return anValue != 0 ? 1u : 0u;
}

inline uint32_t Word(int anValue)
{
    return static_cast<uint32_t>(anValue);
}

inline float WordAsFloat(uint32_t anBits)
{
    float lfValue;
    memcpy(&lfValue, &anBits, sizeof lfValue);
    return lfValue;
}
