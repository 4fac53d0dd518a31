// SimOutput.h - the camera's side of the wire going out: frames get their header and the
// camera's running sequence number, replies pass the reply faults, delayed replies wait for their
// time, and everything ends up in one run of ready bytes in sending order. Not locked: the camera
// that owns it serialises the calls.
#pragma once

#include "SimFaults.h"
#include "SimFrame.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

constexpr size_t kSimMaxFramePayloadBytes = 0xFFFF; // what the header's length field can state

class tcSimOutput
{
  public:
    // A frame the camera sends on its own: out at once, no reply faults.
    void Send(const tsSimFrame& arFrame);
    // A reply to request anRequestId; the first matching reply fault acts on it.
    void SendReply(const tsSimFrame& arFrame, uint32_t anRequestId, uint64_t anNowMs);
    // Bytes outside any frame.
    void SendRaw(const uint8_t* apData, size_t anBytes);

    void AddReplyFault(const tsSimReplyFault& arFault);
    void ClearReplyFaults();

    // Moves delayed replies due by anNowMs to the ready bytes, in the order they were sent.
    void ReleaseDue(uint64_t anNowMs);
    // Whether a delayed reply waits; its due time in arDueMs.
    bool NextDelayedDue(uint64_t& arDueMs) const;

    // The ready bytes, handed over once.
    std::vector<uint8_t> TakeReady();

  private:
    struct tsDelayed
    {
        uint64_t DueMs;
        std::vector<uint8_t> Bytes;
    };

    std::vector<uint8_t> Encode(const tsSimFrame& arFrame);
    // Takes one use of the first fault that applies to replies to anRequestId; false when none does.
    bool TakeFault(uint32_t anRequestId, tsSimReplyFault& arFault);

    uint8_t mnSeqNo = 0;
    std::vector<tsSimReplyFault> mcReplyFaults;
    std::deque<tsDelayed> mcDelayed; // by due time; equal times in sending order
    std::vector<uint8_t> mcReady;
};
