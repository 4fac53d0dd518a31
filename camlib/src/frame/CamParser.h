// CamParser.h - cuts camera frames (header + payload) out of a byte stream of any chunking, and
// fills the header of outgoing frames.
#pragma once

#include "frame/DspParserBase.h"

#include <atomic>
#include <cstdint>

enum class teCamParserState : uint8_t
{
    SYNC = 0,    // looking for the sync word
    HEADER = 1,  // collecting the rest of the header
    PAYLOAD = 2, // collecting the payload
    DELIVER = 3, // a good frame is complete
    REJECT = 4   // a frame is complete but refused
};

class tcCamParser : public tcDspParserBase
{
  public:
    tcCamParser(void* apBuffer, int anLength, bool abChecksumOn);
    ~tcCamParser() override;

    // Also restarts the frame search and takes the maximum payload from the new buffer.
    bool SetBuffer(void* apBuffer, int anLength) override;
    // Frames are handed to the callback in place, under the parser lock.
    int Parse(const void* apData, int anLength) override;

    // 24-bit sum of the payload bytes; 0 for a bad sync, length 0 or a length above the maximum payload.
    virtual unsigned Checksum(const void* apFrame) const;
    // Fills sync, seqNo, idd and checksum of a frame whose length and msgId are set. Takes no lock:
    // callers serialise sends of one camera (the counter is atomic all the same, so concurrent
    // callers still get distinct numbers).
    virtual void PrepareHeader(void* apFrame);
    virtual void SetChecksum(bool abOn);
    // On: a whole frame that lies inside the chunk given to Parse is handed to the callback where
    // it lies, without the copy into the buffer; frames cut by a chunk's end are still assembled
    // in the buffer. Frames, codes, checksums and counters are the same either way, but a frame is
    // then valid only during its callback. Off by default.
    void SetDeliverInPlace(bool abOn);

    int MaxPayloadBytes() const;

  private:
    // Back to the sync search, with the maximum payload that the current buffer allows.
    void RestartFraming();
    void ConsumeSyncByte(uint8_t anByte);
    void HeaderComplete();
    void PayloadComplete();
    // Delivers the frame at apData if a good-sized one lies whole in the anLeft bytes there; the
    // bytes it took, or 0 when the frame must go through the buffer.
    int DeliverInPlace(const uint8_t* apData, int anLeft);

    teCamParserState mState = teCamParserState::SYNC;
    int mnPosition = 0;
    std::atomic<int> mnMaxPayload{0}; // read by PrepareHeader, which takes no lock
    int mnPayloadBytes = 0;           // of the frame being assembled, read once from its header
    int mnRejectCode = 0;
    int mnFrameChecksum = 0;
    std::atomic<uint8_t> mnSeqNo{0};
    std::atomic<bool> mbChecksumOn{false};
    bool mbInPlace = false; // guarded by mLock
};
