// SimOutput.cpp - frame encoding, reply faults and the delayed-reply queue.
#include "SimOutput.h"

#include "frame/CamMsgHeader.h"

#include <algorithm>

void tcSimOutput::Send(const tsSimFrame& arFrame)
{
    const std::vector<uint8_t> lcBytes = Encode(arFrame);
    // The bytes are appended behind what already waits, so frames leave in call order. Delayed
    // replies enter this buffer only through ReleaseDue.
    mcReady.insert(mcReady.end(), lcBytes.begin(), lcBytes.end());
}

void tcSimOutput::SendReply(const tsSimFrame& arFrame, uint32_t anRequestId, uint64_t anNowMs)
{
    tsSimReplyFault lcFault;
    if (!TakeFault(anRequestId, lcFault))
    {
        Send(arFrame);
        return;
    }
    switch (lcFault.Kind)
    {
    case teSimReplyFault::Drop:
        // A dropped reply is never encoded, so it uses up no sequence number and the next frame
        // takes the number it would have had.
        break;
    case teSimReplyFault::Delay:
    {
        const uint64_t lnDue = anNowMs + lcFault.Value;
        // upper_bound puts the new entry after every entry with the same due time. Example: with
        // entries due 100, 200 and 200, a new 200 goes to index 3, so equal times stay in sending
        // order.
        auto lpAfter =
            std::upper_bound(mcDelayed.begin(), mcDelayed.end(), lnDue,
                             [](uint64_t anDue, const tsDelayed& arItem) { return anDue < arItem.DueMs; });
        mcDelayed.insert(lpAfter, tsDelayed{lnDue, Encode(arFrame)});
        break;
    }
    case teSimReplyFault::Duplicate:
    {
        // The reply is encoded once, so both copies carry the same sequence number.
        const std::vector<uint8_t> lcBytes = Encode(arFrame);
        mcReady.insert(mcReady.end(), lcBytes.begin(), lcBytes.end());
        mcReady.insert(mcReady.end(), lcBytes.begin(), lcBytes.end());
        break;
    }
    case teSimReplyFault::Resize:
    {
        tsSimFrame lcResized = arFrame;
        // The payload is padded with zeros or cut to the fault's value, capped at 0xFFFF. Send
        // then writes a length that matches the new payload.
        lcResized.Payload.resize(std::min<size_t>(lcFault.Value, kSimMaxFramePayloadBytes), 0);
        Send(lcResized);
        break;
    }
    case teSimReplyFault::OversizeLength:
    {
        std::vector<uint8_t> lcBytes = Encode(arFrame);
        // Only the header's length field changes and the payload stays as encoded, so the stated
        // length differs from the bytes that follow.
        SetCamMsgLength(lcBytes.data(),
                        static_cast<uint16_t>(std::min<size_t>(lcFault.Value, kSimMaxFramePayloadBytes)));
        mcReady.insert(mcReady.end(), lcBytes.begin(), lcBytes.end());
        break;
    }
    }
}

void tcSimOutput::SendRaw(const uint8_t* apData, size_t anBytes)
{
    mcReady.insert(mcReady.end(), apData, apData + anBytes);
}

void tcSimOutput::AddReplyFault(const tsSimReplyFault& arFault)
{
    // A fault with a count of 0 is not stored.
    if (arFault.Count > 0) mcReplyFaults.push_back(arFault);
}

void tcSimOutput::ClearReplyFaults()
{
    mcReplyFaults.clear();
}

void tcSimOutput::ReleaseDue(uint64_t anNowMs)
{
    // The deque is kept sorted by due time, so the loop can stop at the first entry that is not
    // yet due.
    while (!mcDelayed.empty() && mcDelayed.front().DueMs <= anNowMs)
    {
        const std::vector<uint8_t>& lcBytes = mcDelayed.front().Bytes;
        mcReady.insert(mcReady.end(), lcBytes.begin(), lcBytes.end());
        mcDelayed.pop_front();
    }
}

bool tcSimOutput::NextDelayedDue(uint64_t& arDueMs) const
{
    if (mcDelayed.empty()) return false;
    arDueMs = mcDelayed.front().DueMs;
    return true;
}

std::vector<uint8_t> tcSimOutput::TakeReady()
{
    std::vector<uint8_t> lcReady;
    lcReady.swap(mcReady);
    return lcReady;
}

std::vector<uint8_t> tcSimOutput::Encode(const tsSimFrame& arFrame)
{
    std::vector<uint8_t> lcBytes(kCamHeaderBytes + arFrame.Payload.size(), 0);
    uint8_t* lpHeader = lcBytes.data();
    SetCamMsgSync(lpHeader, kCamSyncWord);
    SetCamMsgLength(lpHeader, static_cast<uint16_t>(arFrame.Payload.size()));
    // The 8-bit counter wraps from 255 to 0. A delayed reply gets its number here, when SendReply
    // runs, so it can go out after frames that carry higher numbers.
    SetCamMsgSeqNo(lpHeader, mnSeqNo++);
    SetCamMsgChecksum(lpHeader, 0); // the camera sends no checksums
    SetCamMsgIdd(lpHeader, kCamIdd);
    SetCamMsgId(lpHeader, arFrame.MsgId);
    std::copy(arFrame.Payload.begin(), arFrame.Payload.end(), lcBytes.begin() + kCamHeaderBytes);
    return lcBytes;
}

bool tcSimOutput::TakeFault(uint32_t anRequestId, tsSimReplyFault& arFault)
{
    for (auto lpFault = mcReplyFaults.begin(); lpFault != mcReplyFaults.end(); ++lpFault)
    {
        // Faults are tried in the order they were added, and the first match wins. kSimAnyRequest
        // matches every request id.
        if (lpFault->RequestId != kSimAnyRequest && lpFault->RequestId != anRequestId) continue;
        arFault = *lpFault;
        // The fault is copied before erasing, and the loop returns at once, so the invalidated
        // iterator is never used again.
        if (--lpFault->Count == 0) mcReplyFaults.erase(lpFault);
        return true;
    }
    return false;
}
