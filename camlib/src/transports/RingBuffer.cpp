// RingBuffer.cpp - writing to and reading from the byte ring, each call atomic under the ring's lock.
#include "transports/RingBuffer.h"

#include <algorithm>
#include <cstring>

// Any earlier contents are forgotten, because both positions return to the start and the ring
// reads as empty. A null buffer makes mSize 0, and Write, Read and FreeBytes then answer 0.
void tcRingBuffer::Init(uint8_t* apBuffer, uint32_t anSize)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    // Without a buffer the ring holds nothing.
    mSize = apBuffer != nullptr ? anSize : 0;
    mpStart = apBuffer;
    mpEnd = apBuffer != nullptr ? apBuffer + anSize : nullptr;
    mpWrite = mpStart;
    mpRead = mpStart;
}

uint32_t tcRingBuffer::Write(const void* apData, uint32_t anCount)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return WriteLocked(static_cast<const uint8_t*>(apData), anCount);
}

bool tcRingBuffer::WriteWhole(const void* apData, uint32_t anCount)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    // Room is mSize - 1 minus what is used. With size 8 and 3 bytes used, 4 bytes fit, so a 5-byte
    // frame is refused and nothing is copied. Testing mSize first keeps mSize - 1 from wrapping.
    if (mSize == 0 || anCount > mSize - 1 - UsedLocked()) return false;
    WriteLocked(static_cast<const uint8_t*>(apData), anCount);
    return true;
}

uint32_t tcRingBuffer::WriteLocked(const uint8_t* apData, uint32_t anCount)
{
    if (mSize == 0 || apData == nullptr) return 0;
    uint32_t lnCopied = 0;
    if (mpWrite >= mpRead)
    {
        // Up to the end of the buffer; the last byte stays free when the reader waits at the start.
        uint32_t lnRoom = static_cast<uint32_t>(mpEnd - mpWrite);
        if (mpRead == mpStart) --lnRoom;
        const uint32_t lnChunk = std::min(anCount, lnRoom);
        if (lnChunk > 0) memcpy(mpWrite, apData, lnChunk);
        mpWrite += lnChunk;
        // The write position reaches the end only when the reader is not at the start, so wrapping
        // here never makes a full ring look empty.
        if (mpWrite == mpEnd) mpWrite = mpStart;
        lnCopied = lnChunk;
        if (lnCopied == anCount || mpRead == mpStart) return lnCopied;
    }
    if (mpWrite < mpRead)
    {
        // Room stops one byte short of the reader. With write at 2 and read at 6, bytes 2 to 4 are
        // free: 3 bytes.
        const uint32_t lnRoom = static_cast<uint32_t>(mpRead - mpWrite - 1);
        const uint32_t lnChunk = std::min(anCount - lnCopied, lnRoom);
        if (lnChunk > 0) memcpy(mpWrite, apData + lnCopied, lnChunk);
        mpWrite += lnChunk;
        lnCopied += lnChunk;
    }
    return lnCopied;
}

uint32_t tcRingBuffer::Read(void* apBuffer, uint32_t anCount)
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    if (mSize == 0 || apBuffer == nullptr) return 0;
    uint8_t* lpOut = static_cast<uint8_t*>(apBuffer);
    uint32_t lnCopied = 0;
    if (mpWrite < mpRead)
    {
        // The data wraps: first the part up to the end of the buffer.
        const uint32_t lnChunk = std::min(anCount, static_cast<uint32_t>(mpEnd - mpRead));
        if (lnChunk > 0) memcpy(lpOut, mpRead, lnChunk);
        mpRead += lnChunk;
        if (mpRead == mpEnd) mpRead = mpStart;
        lnCopied = lnChunk;
        if (lnCopied == anCount) return lnCopied;
    }
    // Here the unread bytes lie in one piece up to the write position. When both positions are
    // equal the ring is empty and nothing more is copied.
    if (mpRead < mpWrite)
    {
        const uint32_t lnChunk = std::min(anCount - lnCopied, static_cast<uint32_t>(mpWrite - mpRead));
        if (lnChunk > 0) memcpy(lpOut + lnCopied, mpRead, lnChunk);
        mpRead += lnChunk;
        lnCopied += lnChunk;
    }
    return lnCopied;
}

uint32_t tcRingBuffer::UsedLocked() const
{
    if (mpWrite >= mpRead) return static_cast<uint32_t>(mpWrite - mpRead);
    // The write position has wrapped, so used is the size minus the gap. With size 8, read at 6
    // and write at 2, that is 8 - 4 = 4 bytes (6, 7, 0, 1).
    return mSize - static_cast<uint32_t>(mpRead - mpWrite);
}

uint32_t tcRingBuffer::UsedBytes() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return UsedLocked();
}

uint32_t tcRingBuffer::FreeBytes() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    // One byte always stays free, so free is size - 1 - used, and an empty ring of 8 reports 7.
    return mSize == 0 ? 0 : mSize - 1 - UsedLocked();
}

uint32_t tcRingBuffer::Size() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mSize;
}
