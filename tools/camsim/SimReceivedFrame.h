// SimReceivedFrame.h - a frame the simulated camera received, kept for assertions.
#pragma once

#include <cstdint>
#include <vector>

struct tsSimReceivedFrame
{
    uint32_t MsgId = 0;
    uint8_t SeqNo = 0;
    uint8_t Idd = 0;
    uint16_t LengthField = 0;     // the header's payload length
    std::vector<uint8_t> Payload; // empty for a header that announced more than a frame can hold
    bool WellFormed = false;      // idd 3 and a payload of the size its id calls for
};
