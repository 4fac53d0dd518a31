// parser_fuzz.cpp - feeds the camera parser arbitrary bytes in arbitrary chunks.
//
// Input: a flag byte (bit 0: checksum on at start; bit 1: the next byte is the buffer size, else a
// camera's receive buffer; bit 2: frames delivered in place), a count byte (low 4 bits + 1 chunk sizes
// follow), the chunk-size bytes (low 7 bits + 1 bytes; bit 7 toggles the checksum before that chunk), then
// the stream, cut by the chunk sizes in turn.
#include "frame/CamMsgHeader.h"
#include "frame/CamParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
constexpr uint8_t kFlagChecksumOn = 0x01;
constexpr uint8_t kFlagSmallBuffer = 0x02;
constexpr uint8_t kFlagInPlace = 0x04;
constexpr uint8_t kChunkCountMask = 0x0F;
constexpr uint8_t kChunkSizeMask = 0x7F;
constexpr uint8_t kChunkToggleChecksum = 0x80;

struct tsFuzzState
{
    const uint8_t* Buffer;
    int BufferBytes;
    int Calls;
    uint32_t Touched;
    // The chunk being parsed: a frame delivered in place lies whole inside it.
    const uint8_t* Chunk;
    size_t ChunkBytes;
};

void OnFrame(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser)
{
    tsFuzzState* lpState = static_cast<tsFuzzState*>(apUser);
    const uint8_t* lpAt = static_cast<const uint8_t*>(apFrame);
    const bool lbInChunk = lpAt >= lpState->Chunk && anFrameLength >= 0 &&
                           size_t(anFrameLength) <= lpState->ChunkBytes &&
                           size_t(lpAt - lpState->Chunk) <= lpState->ChunkBytes - size_t(anFrameLength);
    if ((apFrame != lpState->Buffer && !lbInChunk) || anFrameLength < 0 ||
        anFrameLength > lpState->BufferBytes)
        abort();
    if (anCode != PARSER_FRAME_OK && anCode != PARSER_BAD_CHECKSUM && anCode != PARSER_OVERSIZE) abort();
    if (anCode == PARSER_OVERSIZE && (anFrameLength != kCamHeaderBytes || anChecksum != -1)) abort();
    // Read every byte handed over, so the address sanitizer checks the whole frame.
    const uint8_t* lpFrame = static_cast<const uint8_t*>(apFrame);
    for (int i = 0; i < anFrameLength; ++i)
        lpState->Touched += lpFrame[i];
    ++lpState->Calls;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* apData, size_t anSize)
{
    size_t lnAt = 0;
    if (anSize < 2) return 0;
    const uint8_t lnFlags = apData[lnAt++];
    int lnBufferBytes = kCamReceiveBufferBytes;
    if (lnFlags & kFlagSmallBuffer) lnBufferBytes = apData[lnAt++];
    if (lnAt >= anSize) return 0;
    const size_t lnChunkCount = (apData[lnAt++] & kChunkCountMask) + 1u;
    if (anSize - lnAt < lnChunkCount) return 0;
    const uint8_t* lpChunkSizes = apData + lnAt;
    lnAt += lnChunkCount;

    // Exactly sized, so any write past the end is caught.
    std::vector<uint8_t> lcBuffer(static_cast<size_t>(lnBufferBytes));
    tcCamParser lcParser(lcBuffer.data(), lnBufferBytes, (lnFlags & kFlagChecksumOn) != 0);
    tsFuzzState lcState{lcBuffer.data(), lnBufferBytes, 0, 0, nullptr, 0};
    lcParser.SetDeliverInPlace((lnFlags & kFlagInPlace) != 0);
    lcParser.SetCallback(&OnFrame, &lcState);
    bool lbChecksumOn = (lnFlags & kFlagChecksumOn) != 0;

    uint64_t lnFed = 0;
    for (size_t lnChunk = 0; lnAt < anSize; ++lnChunk)
    {
        const uint8_t lnSizeByte = lpChunkSizes[lnChunk % lnChunkCount];
        if (lnSizeByte & kChunkToggleChecksum)
        {
            lbChecksumOn = !lbChecksumOn;
            lcParser.SetChecksum(lbChecksumOn);
        }
        size_t lnBytes = (lnSizeByte & kChunkSizeMask) + 1u;
        if (lnBytes > anSize - lnAt) lnBytes = anSize - lnAt;
        const int lnCallsBefore = lcState.Calls;
        lcState.Chunk = apData + lnAt;
        lcState.ChunkBytes = lnBytes;
        const int lnFrames = lcParser.Parse(apData + lnAt, static_cast<int>(lnBytes));
        if (lnFrames != lcState.Calls - lnCallsBefore) abort();
        lnAt += lnBytes;
        lnFed += lnBytes;
    }
    if (lcParser.BytesReceived() != lnFed || lcParser.BytesSkipped() + lcParser.BytesFramed() > lnFed)
        abort();
    return 0;
}
