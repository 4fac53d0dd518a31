// RingBuffer.h - a byte ring over a buffer it does not own, shared by one writing and one reading
// thread. The ring is empty when both positions are equal, so one byte always stays free: a ring
// of N bytes holds at most N - 1.
#pragma once

#include <cstdint>
#include <mutex>

class tcRingBuffer
{
public:
    tcRingBuffer() = default;
    tcRingBuffer(const tcRingBuffer&) = delete;
    tcRingBuffer& operator=(const tcRingBuffer&) = delete;

    // Takes the buffer and empties the ring.
    void Init(uint8_t* apBuffer, uint32_t anSize);
    // Copies as much as fits; answers the number of bytes copied.
    uint32_t Write(const void* apData, uint32_t anCount);
    // Copies all of the bytes, or none when they do not fit; answers whether they were copied.
    bool WriteWhole(const void* apData, uint32_t anCount);
    // Copies up to anCount bytes out; answers the number copied (0 when empty).
    uint32_t Read(void* apBuffer, uint32_t anCount);

    uint32_t UsedBytes() const;
    uint32_t FreeBytes() const;
    uint32_t Size() const;

private:
    uint32_t WriteLocked(const uint8_t* apData, uint32_t anCount);
    uint32_t UsedLocked() const;

    uint32_t mSize = 0;
    uint8_t* mpWrite = nullptr;
    uint8_t* mpRead = nullptr;
    uint8_t* mpStart = nullptr;
    uint8_t* mpEnd = nullptr; // one past the last byte
    mutable std::mutex mLock;
};
