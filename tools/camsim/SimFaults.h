// SimFaults.h - the faults a simulated camera can be told to make, so tests can show that the
// library survives them.
#pragma once

#include <cstdint>

// What happens to a reply that a reply fault matches.
enum class teSimReplyFault
{
    Drop,          // not sent
    Delay,         // sent once Value ms of Advance time have passed
    Duplicate,     // sent twice, byte for byte
    Resize,        // payload cut or zero-padded to Value bytes, header length to match
    OversizeLength // header length field set to Value; the real payload still follows
};

constexpr uint32_t kSimAnyRequest = 0; // a reply fault for the replies to every request

// Applies to the next Count replies to requests with id RequestId (or to any request). Replies are
// the answers to requests (loopback echoes included), not image packets or the camera's own messages.
struct tsSimReplyFault
{
    teSimReplyFault Kind = teSimReplyFault::Drop;
    uint32_t RequestId = kSimAnyRequest;
    uint32_t Count = 1;
    uint32_t Value = 0; // Delay: ms; Resize: payload bytes; OversizeLength: the length field
};

// How an out-of-range packet misstates its place.
enum class teSimRangeFault
{
    None,
    RowBeyond,      // row = the sensor's row count
    FirstBeyond,    // first column = the sensor's column count, last beyond it
    LastBeyond,     // last column past the sensor's last column
    LastBeforeFirst // last column below the first
};

struct tsSimImageFaults
{
    uint16_t MissingPacket = 0;    // packet number (from 1) left out of every image; 0: none
    uint16_t OutOfRangePacket = 0; // packet number (from 1) sent misplaced as RangeFault says; 0: none
    teSimRangeFault RangeFault = teSimRangeFault::None;
    bool ZeroPacketsPerImage = false; // packets announce 0 packets per image
};

struct tsSimFaults
{
    tsSimImageFaults Image;
    uint32_t PacketsAfterAbort = 0; // packets of the next image still sent when a read is aborted
    uint32_t MaxChunkBytes = 0;     // 0: output in whole runs; else random chunks of 1..MaxChunkBytes
    uint32_t ChunkSeed = 1;         // the chunk sizes repeat for the same seed
};
