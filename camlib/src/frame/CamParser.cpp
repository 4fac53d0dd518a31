// CamParser.cpp - the camera framing state machine and the outgoing header fill.
#include "frame/CamParser.h"

#include "frame/CamMsgHeader.h"

#include <algorithm>
#include <cstring>

namespace
{
// Bytes 0 and 1 of the sync word as they appear on the wire.
constexpr uint8_t kSyncByte0 = kCamSyncWord & 0xFF;
constexpr uint8_t kSyncByte1 = kCamSyncWord >> 8;
// Handed to the callback as the checksum of an oversize frame, the -1 that the callback contract
// documents.
constexpr int kOversizeChecksum = -1;
} // namespace

tcCamParser::tcCamParser(void* apBuffer, int anLength, bool abChecksumOn)
    : tcDspParserBase(apBuffer, anLength), mbChecksumOn(abChecksumOn)
{
    // Needed here because the base constructor runs only its own SetBuffer, which leaves
    // mnMaxPayload at 0. Without this call, every frame with a payload would be refused as
    // oversize.
    RestartFraming();
}

tcCamParser::~tcCamParser() = default;

// Framing restarts even when the base refuses the buffer. Any partly assembled frame is dropped,
// since its bytes lay in the old buffer; the base also resets every counter.
bool tcCamParser::SetBuffer(void* apBuffer, int anLength)
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    const bool lbOk = tcDspParserBase::SetBuffer(apBuffer, anLength);
    RestartFraming();
    return lbOk;
}

// Example: a buffer of kCamReceiveBufferBytes gives a maximum payload of 16416 - 12 = 16404, the
// widest image packet.
void tcCamParser::RestartFraming()
{
    mState = teCamParserState::SYNC;
    mnPosition = 0;
    mnPayloadBytes = 0;
    // A buffer shorter than a header gives 0 here, and Parse then assembles nothing at all.
    mnMaxPayload = std::max(UsableBufferBytes() - kCamHeaderBytes, 0);
}

// A chunk may end anywhere inside a frame; the next call resumes from mState and mnPosition. The
// return counts rejected frames as well as good ones.
int tcCamParser::Parse(const void* apData, int anLength)
{
    // Null or empty input returns before the lock and is not counted as received.
    if (apData == nullptr || anLength <= 0) return 0;
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    mnBytesReceived += static_cast<uint64_t>(anLength);

    const uint8_t* lpData = static_cast<const uint8_t*>(apData);
    int lnLeft = anLength;
    int lnFrames = 0;
    // The loop keeps going after the last byte while a completed frame waits. A frame finished by
    // a chunk's final byte therefore reaches the callback in this call, not the next one.
    while (lnLeft > 0 || mState == teCamParserState::DELIVER || mState == teCamParserState::REJECT)
    {
        // Checked every step: a callback may have swapped the buffer.
        if (UsableBufferBytes() < kCamHeaderBytes)
        {
            // The input still left is counted as skipped and dropped.
            mnBytesSkipped += static_cast<uint64_t>(lnLeft);
            break;
        }
        // In-place delivery is tried only at a frame boundary, with nothing held in the buffer. A
        // return of 0 falls through to the byte-wise path below.
        if (mbInPlace && mState == teCamParserState::SYNC && mnPosition == 0)
        {
            const int lnTaken = DeliverInPlace(lpData, lnLeft);
            if (lnTaken > 0)
            {
                lpData += lnTaken;
                lnLeft -= lnTaken;
                ++lnFrames;
                continue;
            }
        }
        switch (mState)
        {
        case teCamParserState::SYNC:
            // One byte per step, so a sync word split across two chunks is still found.
            ConsumeSyncByte(*lpData);
            ++lpData;
            --lnLeft;
            break;
        case teCamParserState::HEADER:
        {
            // Copies only what the header still lacks. The two sync bytes are already in the
            // buffer, so mnPosition starts at 2.
            const int lnCopy = std::min(lnLeft, kCamHeaderBytes - mnPosition);
            std::memcpy(mpBuffer + mnPosition, lpData, static_cast<size_t>(lnCopy));
            mnPosition += lnCopy;
            lpData += lnCopy;
            lnLeft -= lnCopy;
            if (mnPosition == kCamHeaderBytes) HeaderComplete();
            break;
        }
        case teCamParserState::PAYLOAD:
        {
            // The end is the header plus the length read once in HeaderComplete. That length is at
            // most mnMaxPayload, so the end is at most the usable buffer size.
            const int lnCopy = std::min(lnLeft, kCamHeaderBytes + mnPayloadBytes - mnPosition);
            std::memcpy(mpBuffer + mnPosition, lpData, static_cast<size_t>(lnCopy));
            mnPosition += lnCopy;
            lpData += lnCopy;
            lnLeft -= lnCopy;
            if (mnPosition == kCamHeaderBytes + mnPayloadBytes) PayloadComplete();
            break;
        }
        case teCamParserState::DELIVER:
        case teCamParserState::REJECT:
        {
            const int lnCode = mState == teCamParserState::DELIVER ? PARSER_FRAME_OK : mnRejectCode;
            // mnPosition is the whole frame length: 12 plus the payload for a complete frame, and
            // 12 for an oversize header, so only the header is handed over.
            const int lnFrameLength = mnPosition;
            // Back to the search before the callback, so a callback that re-enters the parser never
            // sees this frame a second time.
            mState = teCamParserState::SYNC;
            mnPosition = 0;
            Deliver(lnCode, lnFrameLength, mnFrameChecksum);
            ++lnFrames;
            break;
        }
        }
    }
    return lnFrames;
}

// Keeps a two-byte window at the buffer's start. Example: a stray byte X, then the low sync byte,
// then the high one. X is stored at 0; the low byte fails the test, moves to 0, and X is counted
// as skipped; the high byte completes the word and HEADER begins at position 2.
void tcCamParser::ConsumeSyncByte(uint8_t anByte)
{
    mpBuffer[mnPosition] = anByte;
    if (mnPosition == 0)
    {
        mnPosition = 1;
        return;
    }
    if (mpBuffer[0] == kSyncByte0 && mpBuffer[1] == kSyncByte1)
    {
        mState = teCamParserState::HEADER;
        mnPosition = 2;
        return;
    }
    // The second byte may still start a sync word.
    mpBuffer[0] = mpBuffer[1];
    // mnPosition stays 1, since the window still holds one byte.
    ++mnBytesSkipped;
}

void tcCamParser::HeaderComplete()
{
    mnPayloadBytes = GetCamMsgLength(mpBuffer);
    if (mnPayloadBytes == 0)
    {
        // A frame without payload never has its checksum tested.
        mnFrameChecksum = 0;
        mState = teCamParserState::DELIVER;
    }
    else if (mnPayloadBytes > mnMaxPayload)
    {
        // Only the header is refused; the search resumes with the byte after it.
        mnRejectCode = PARSER_OVERSIZE;
        mnFrameChecksum = kOversizeChecksum;
        // REJECT hands over just the 12 header bytes with PARSER_OVERSIZE and then returns to
        // SYNC.
        mState = teCamParserState::REJECT;
    }
    else
    {
        mState = teCamParserState::PAYLOAD;
    }
}

void tcCamParser::PayloadComplete()
{
    // DELIVER is assumed first and replaced by REJECT only on a mismatch. With checksums off, the
    // callback sees a checksum of 0.
    mnFrameChecksum = 0;
    mState = teCamParserState::DELIVER;
    if (!mbChecksumOn) return;
    const unsigned lnSum = Checksum(mpBuffer);
    mnFrameChecksum = static_cast<int>(lnSum);
    // Checksum masks its sum to 24 bits, so it can equal the 24-bit header field.
    if (lnSum != GetCamMsgChecksum(mpBuffer))
    {
        ++mnChecksumFailures;
        mnRejectCode = PARSER_BAD_CHECKSUM;
        mState = teCamParserState::REJECT;
    }
}

// Example: a 30-byte chunk holding a whole frame of length 10 returns 22, and the next step starts
// at the chunk's last 8 bytes. With length 20 the frame does not fit (20 > 18), so the bytes go
// through the buffer.
int tcCamParser::DeliverInPlace(const uint8_t* apData, int anLeft)
{
    if (anLeft < kCamHeaderBytes || apData[0] != kSyncByte0 || apData[1] != kSyncByte1) return 0;
    const int lnPayloadBytes = GetCamMsgLength(apData);
    // An oversize header is refused through the buffer, as the byte-wise search would.
    if (lnPayloadBytes > mnMaxPayload || lnPayloadBytes > anLeft - kCamHeaderBytes) return 0;
    int lnCode = PARSER_FRAME_OK;
    mnFrameChecksum = 0;
    // As PayloadComplete: a frame without payload never has its checksum tested.
    if (lnPayloadBytes > 0 && mbChecksumOn)
    {
        const unsigned lnSum = Checksum(apData);
        mnFrameChecksum = static_cast<int>(lnSum);
        if (lnSum != GetCamMsgChecksum(apData))
        {
            ++mnChecksumFailures;
            // A bad sum is still delivered, with PARSER_BAD_CHECKSUM, as REJECT does in the
            // buffered path.
            lnCode = PARSER_BAD_CHECKSUM;
        }
    }
    const int lnFrameLength = kCamHeaderBytes + lnPayloadBytes;
    Deliver(lnCode, apData, lnFrameLength, mnFrameChecksum);
    return lnFrameLength;
}

void tcCamParser::SetDeliverInPlace(bool abOn)
{
    std::lock_guard<std::recursive_mutex> lLock(mLock);
    mbInPlace = abOn;
}

// The length comes from the frame's own header and is checked against MaxPayloadBytes before the
// loop. Example: a payload of 1, 2, 3 gives 6; a larger sum keeps only its low 24 bits.
unsigned tcCamParser::Checksum(const void* apFrame) const
{
    if (apFrame == nullptr) return 0;
    const uint8_t* lpFrame = static_cast<const uint8_t*>(apFrame);
    const int lnLength = GetCamMsgLength(lpFrame);
    if (GetCamMsgSync(lpFrame) != kCamSyncWord || lnLength == 0 || lnLength > MaxPayloadBytes()) return 0;
    unsigned lnSum = 0;
    for (const uint8_t* lpByte = lpFrame + kCamHeaderBytes; lpByte != lpFrame + kCamHeaderBytes + lnLength;
         ++lpByte)
        lnSum += *lpByte;
    return lnSum & kCamField24Mask;
}

void tcCamParser::PrepareHeader(void* apFrame)
{
    if (apFrame == nullptr) return;
    uint8_t* lpFrame = static_cast<uint8_t*>(apFrame);
    // fetch_add returns the previous value, so the first frame gets 0; the 8-bit counter wraps
    // from 255 to 0.
    SetCamMsgSeqNo(lpFrame, mnSeqNo.fetch_add(1, std::memory_order_relaxed));
    // Set before the checksum, because Checksum returns 0 for a frame that lacks the sync word.
    SetCamMsgSync(lpFrame, kCamSyncWord);
    SetCamMsgIdd(lpFrame, kCamIdd);
    SetCamMsgChecksum(lpFrame, mbChecksumOn ? Checksum(lpFrame) : 0);
}

// Takes no lock. The atomic flag applies to frames completed or prepared after the change.
void tcCamParser::SetChecksum(bool abOn)
{
    mbChecksumOn = abOn;
}

// Reads the atomic without the lock, as PrepareHeader needs when it goes through Checksum.
int tcCamParser::MaxPayloadBytes() const
{
    return mnMaxPayload;
}
