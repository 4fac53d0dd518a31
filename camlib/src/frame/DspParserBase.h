// DspParserBase.h - a frame buffer with a callback: the base of the stream parsers. Its own Parse
// hands each chunk over whole as one frame.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

// Codes handed to the parser callback.
enum teParserCode
{
    PARSER_FRAME_OK = 0,
    PARSER_BAD_CHECKSUM = -1,
    PARSER_OVERSIZE = -4
};

// A frame, in place in the parser's buffer and valid until the next Parse; a parser that delivers
// in place may instead hand over a frame inside the chunk given to Parse, valid during the callback.
// frameLength counts the header; checksum is the computed sum (0 when not computed, -1 for an
// oversize frame).
typedef void (*tfParserCallback)(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser);

class tcDspParserBase
{
  public:
    // No buffer and a non-zero length: the parser allocates and owns one of that length.
    tcDspParserBase(void* apBuffer, int anLength);
    virtual ~tcDspParserBase();
    tcDspParserBase(const tcDspParserBase&) = delete;
    tcDspParserBase& operator=(const tcDspParserBase&) = delete;

    virtual bool SetBuffer(void* apBuffer, int anLength);
    // Feeds one chunk; returns the number of frames completed during this call.
    virtual int Parse(const void* apData, int anLength);
    virtual void SetCallback(tfParserCallback afCallback, void* apUser);

    uint64_t BytesReceived() const;
    uint64_t BytesFramed() const;
    uint64_t FramesDelivered() const;
    uint64_t FramesRejected() const;
    uint64_t BytesSkipped() const;
    uint64_t ChecksumFailures() const;

    // Usable buffer bytes: the stored length, never below 0.
    int BufferBytes() const;
    bool OwnsBuffer() const;

  protected:
    // BufferBytes() for callers that hold the lock.
    int UsableBufferBytes() const
    {
        return mpBuffer == nullptr ? 0 : (mnBufferLength > 0 ? mnBufferLength : 0);
    }
    void ResetCounters();
    // Hands the frame in the buffer to the callback, if one is set. Call with the lock held.
    void Deliver(int anCode, int anFrameLength, int anChecksum);
    // The same for a frame that lies elsewhere (in the chunk Parse was given).
    void Deliver(int anCode, const uint8_t* apFrame, int anFrameLength, int anChecksum);

    // Re-entrant: a callback may call back into its parser.
    mutable std::recursive_mutex mLock;

    uint8_t* mpBuffer = nullptr;
    int mnBufferLength = 0;
    bool mbOwned = false;

    tfParserCallback mfCallback = nullptr;
    void* mpUser = nullptr;

    uint64_t mnBytesReceived = 0;
    uint64_t mnBytesFramed = 0;
    uint64_t mnFramesDelivered = 0;
    uint64_t mnFramesRejected = 0;
    uint64_t mnBytesSkipped = 0;
    uint64_t mnChecksumFailures = 0;

  private:
    std::unique_ptr<uint8_t[]> mpOwnedBuffer;
    int mnOwnedBytes = 0;
};
