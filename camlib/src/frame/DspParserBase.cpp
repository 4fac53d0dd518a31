// DspParserBase.cpp - buffer ownership, callback and counters shared by the parsers.
#include "frame/DspParserBase.h"

#include <algorithm>
#include <cstring>
#include <new>

// A derived parser must do its own per-buffer setup in its own constructor, as tcCamParser does
// with RestartFraming.
tcDspParserBase::tcDspParserBase(void* apBuffer, int anLength)
{
    // Runs this class's SetBuffer: a derived parser is not constructed yet.
    tcDspParserBase::SetBuffer(apBuffer, anLength);
}

tcDspParserBase::~tcDspParserBase() = default;

// A caller's buffer replaces any owned one and frees it. A null buffer reuses the owned buffer if
// there is one, or else allocates anLength bytes. Counters reset even on a refused call.
bool tcDspParserBase::SetBuffer(void* apBuffer, int anLength)
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    ResetCounters();
    if (apBuffer != nullptr)
    {
        // The length is kept even when refused; BufferBytes() then reports 0 and nothing is framed.
        mnBufferLength = anLength;
        if (anLength <= 0) return false;
        mpOwnedBuffer.reset();
        mnOwnedBytes = 0;
        mbOwned = false;
        mpBuffer = static_cast<uint8_t*>(apBuffer);
        return true;
    }
    if (anLength <= 0) return false;
    if (!mpOwnedBuffer)
    {
        // nothrow: a failed allocation returns false instead of throwing, and mpBuffer stays as it
        // was.
        mpOwnedBuffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(anLength)]);
        if (!mpOwnedBuffer) return false;
        mnOwnedBytes = anLength;
    }
    // An owned buffer keeps its own size: a larger length here must not outgrow it.
    mpBuffer = mpOwnedBuffer.get();
    // Example: owned with 100 bytes, a later SetBuffer(nullptr, 200) still reports 100.
    mnBufferLength = mnOwnedBytes;
    mbOwned = true;
    return true;
}

// The base treats each chunk as one frame, copied to the buffer's start. Example: 120 bytes into a
// 100-byte buffer delivers 100 bytes with PARSER_OVERSIZE and adds 20 to BytesSkipped.
int tcDspParserBase::Parse(const void* apData, int anLength)
{
    if (apData == nullptr || anLength <= 0) return 0;
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    mnBytesReceived += static_cast<uint64_t>(anLength);
    const int lnCapacity = UsableBufferBytes();
    if (lnCapacity == 0)
    {
        mnBytesSkipped += static_cast<uint64_t>(anLength);
        return 0;
    }
    const int lnCopied = std::min(anLength, lnCapacity);
    std::memcpy(mpBuffer, apData, static_cast<size_t>(lnCopied));
    mnBytesSkipped += static_cast<uint64_t>(anLength - lnCopied);
    Deliver(lnCopied < anLength ? PARSER_OVERSIZE : PARSER_FRAME_OK, lnCopied, 0);
    // Returns 1 for any delivered chunk, including an oversize one.
    return 1;
}

void tcDspParserBase::SetCallback(tfParserCallback afCallback, void* apUser)
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    mfCallback = afCallback;
    mpUser = apUser;
}

void tcDspParserBase::Deliver(int anCode, int anFrameLength, int anChecksum)
{
    Deliver(anCode, mpBuffer, anFrameLength, anChecksum);
}

// Counters move before the callback runs, so a callback that reads them sees this frame counted.
// Rejected frames add to BytesFramed too.
void tcDspParserBase::Deliver(int anCode, const uint8_t* apFrame, int anFrameLength, int anChecksum)
{
    mnBytesFramed += static_cast<uint64_t>(anFrameLength);
    if (anCode == PARSER_FRAME_OK)
        ++mnFramesDelivered;
    else
        ++mnFramesRejected;
    // The callback's frame is writable in its signature only; no callback writes to it.
    if (mfCallback != nullptr)
        mfCallback(anCode, const_cast<uint8_t*>(apFrame), anFrameLength, anChecksum, mpUser);
}

// Takes no lock: the constructor and SetBuffer call it with the lock held.
void tcDspParserBase::ResetCounters()
{
    mnBytesReceived = 0;
    mnBytesFramed = 0;
    mnFramesDelivered = 0;
    mnFramesRejected = 0;
    mnBytesSkipped = 0;
    mnChecksumFailures = 0;
}

int tcDspParserBase::BufferBytes() const
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    return UsableBufferBytes();
}

bool tcDspParserBase::OwnsBuffer() const
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    return mbOwned;
}

uint64_t tcDspParserBase::BytesReceived() const
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    return mnBytesReceived;
}

uint64_t tcDspParserBase::BytesFramed() const
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    return mnBytesFramed;
}

uint64_t tcDspParserBase::FramesDelivered() const
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    return mnFramesDelivered;
}

uint64_t tcDspParserBase::FramesRejected() const
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    return mnFramesRejected;
}

uint64_t tcDspParserBase::BytesSkipped() const
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    return mnBytesSkipped;
}

uint64_t tcDspParserBase::ChecksumFailures() const
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    return mnChecksumFailures;
}
