// CamMsgHeader.h - the 12-byte header that starts every frame between the library and a camera,
// its constants, and accessors for the header fields of a frame held in a byte buffer.
#pragma once

#include "frame/ByteOrder.h"

#include <cstddef>
#include <cstdint>

// Little-endian on the wire; the 24-bit fields are kept as bytes so the record has no padding.
struct tsCamMsgHeader
{
    uint16_t Sync;       // kCamSyncWord
    uint16_t Length;     // payload bytes, header not counted
    uint8_t SeqNo;       // sender's running number, wraps at 256
    uint8_t Checksum[3]; // 24-bit sum of the payload bytes; 0 when checksums are off
    uint8_t Idd;         // interface version, kCamIdd
    uint8_t MsgId[3];    // 24-bit message id
};

constexpr uint16_t kCamSyncWord = 0xFA50;
constexpr int kCamHeaderBytes = 12;
constexpr uint8_t kCamIdd = 3;
// The largest payload is the widest image packet: one row of 4096 binned 32-bit pixels behind the
// 20-byte head of a 32-bit image packet (dispatch/ImagePacket.h, kPixels32).
constexpr int kCamPacket32HeadBytes = 20;
constexpr int kCamMaxRowPixels32 = 4096;
constexpr int kCamPixel32Bytes = 4;
constexpr int kCamMaxPayloadBytes = kCamPacket32HeadBytes + kCamMaxRowPixels32 * kCamPixel32Bytes;
// A receive buffer holds one whole frame: header and the largest payload.
constexpr int kCamReceiveBufferBytes = kCamHeaderBytes + kCamMaxPayloadBytes;
constexpr uint32_t kCamField24Mask = 0xFFFFFF; // checksum and msgId are 24 bits wide

constexpr size_t kCamSyncOffset = 0;
constexpr size_t kCamLengthOffset = 2;
constexpr size_t kCamSeqNoOffset = 4;
constexpr size_t kCamChecksumOffset = 5;
constexpr size_t kCamIddOffset = 8;
constexpr size_t kCamMsgIdOffset = 9;

static_assert(sizeof(tsCamMsgHeader) == kCamHeaderBytes, "frame header is 12 bytes");
static_assert(offsetof(tsCamMsgHeader, Sync) == kCamSyncOffset, "sync at 0");
static_assert(offsetof(tsCamMsgHeader, Length) == kCamLengthOffset, "length at 2");
static_assert(offsetof(tsCamMsgHeader, SeqNo) == kCamSeqNoOffset, "seqNo at 4");
static_assert(offsetof(tsCamMsgHeader, Checksum) == kCamChecksumOffset, "checksum at 5");
static_assert(offsetof(tsCamMsgHeader, Idd) == kCamIddOffset, "idd at 8");
static_assert(offsetof(tsCamMsgHeader, MsgId) == kCamMsgIdOffset, "msgId at 9");
static_assert(kCamMaxPayloadBytes == 16404, "a camera frame carries at most 16404 payload bytes");
static_assert(kCamReceiveBufferBytes == 16416, "a camera's receive buffer is 16416 bytes");

// Field accessors on a frame buffer of at least kCamHeaderBytes.
inline uint16_t GetCamMsgSync(const uint8_t* apFrame)
{
    return GetU16LE(apFrame, kCamSyncOffset);
}
inline void SetCamMsgSync(uint8_t* apFrame, uint16_t anSync)
{
    PutU16LE(apFrame, kCamSyncOffset, anSync);
}

inline uint16_t GetCamMsgLength(const uint8_t* apFrame)
{
    return GetU16LE(apFrame, kCamLengthOffset);
}
inline void SetCamMsgLength(uint8_t* apFrame, uint16_t anLength)
{
    PutU16LE(apFrame, kCamLengthOffset, anLength);
}

inline uint8_t GetCamMsgSeqNo(const uint8_t* apFrame)
{
    return apFrame[kCamSeqNoOffset];
}
inline void SetCamMsgSeqNo(uint8_t* apFrame, uint8_t anSeqNo)
{
    apFrame[kCamSeqNoOffset] = anSeqNo;
}

inline uint32_t GetCamMsgChecksum(const uint8_t* apFrame)
{
    return GetU24LE(apFrame, kCamChecksumOffset);
}
inline void SetCamMsgChecksum(uint8_t* apFrame, uint32_t anChecksum)
{
    PutU24LE(apFrame, kCamChecksumOffset, anChecksum & kCamField24Mask);
}

inline uint8_t GetCamMsgIdd(const uint8_t* apFrame)
{
    return apFrame[kCamIddOffset];
}
inline void SetCamMsgIdd(uint8_t* apFrame, uint8_t anIdd)
{
    apFrame[kCamIddOffset] = anIdd;
}

inline uint32_t GetCamMsgId(const uint8_t* apFrame)
{
    return GetU24LE(apFrame, kCamMsgIdOffset);
}
inline void SetCamMsgId(uint8_t* apFrame, uint32_t anMsgId)
{
    PutU24LE(apFrame, kCamMsgIdOffset, anMsgId & kCamField24Mask);
}
