// SimWire.cpp - request frames and output cutting for the simulator tests.
#include "SimWire.h"

#include "SimImagePackets.h"

#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"

#include <algorithm>

// The length field carries the payload's byte count only, not the header's; the payload follows
// the kCamHeaderBytes header.
tmBytes MakeRequest(uint32_t anMsgId, const tmBytes& arPayload, uint8_t anSeqNo, uint8_t anIdd)
{
    tmBytes lcFrame(kCamHeaderBytes + arPayload.size(), 0);
    SetCamMsgSync(lcFrame.data(), kCamSyncWord);
    SetCamMsgLength(lcFrame.data(), static_cast<uint16_t>(arPayload.size()));
    SetCamMsgSeqNo(lcFrame.data(), anSeqNo);
    SetCamMsgIdd(lcFrame.data(), anIdd);
    SetCamMsgId(lcFrame.data(), anMsgId);
    std::copy(arPayload.begin(), arPayload.end(), lcFrame.begin() + kCamHeaderBytes);
    return lcFrame;
}

// Four little-endian bytes per word; {1} gives 01 00 00 00.
tmBytes U32s(std::initializer_list<uint32_t> acWords)
{
    tmBytes lcBytes(acWords.size() * 4);
    size_t lnOffset = 0;
    for (uint32_t lnWord : acWords)
    {
        PutU32LE(lcBytes.data(), lnOffset, lnWord);
        lnOffset += 4;
    }
    return lcBytes;
}

// Two little-endian bytes per value; {0x1234} gives 34 12.
tmBytes U16s(std::initializer_list<uint16_t> acHalves)
{
    tmBytes lcBytes(acHalves.size() * 2);
    size_t lnOffset = 0;
    for (uint16_t lnHalf : acHalves)
    {
        PutU16LE(lcBytes.data(), lnOffset, lnHalf);
        lnOffset += 2;
    }
    return lcBytes;
}

// Joins the parts in the order given.
tmBytes Cat(std::initializer_list<tmBytes> acParts)
{
    tmBytes lcAll;
    for (const tmBytes& lrPart : acParts)
        lcAll.insert(lcAll.end(), lrPart.begin(), lrPart.end());
    return lcAll;
}

tcFrameCutter::tcFrameCutter() : mParser(nullptr, kCamReceiveBufferBytes, false)
{
    // The parser keeps this cutter's address as its user pointer, so every frame it finds reaches
    // this object's OnFrame.
    mParser.SetCallback(&tcFrameCutter::OnFrame, this);
}

void tcFrameCutter::Feed(const tmBytes& arBytes)
{
    Feed(arBytes.data(), arBytes.size());
}

void tcFrameCutter::Feed(const uint8_t* apData, size_t anBytes)
{
    // The TCP client feeds whatever each recv returned, so the parser is what cuts the byte stream
    // into frames.
    mParser.Parse(apData, static_cast<int>(anBytes));
}

// Copies the frames with that id, in arrival order.
std::vector<tsCutFrame> tcFrameCutter::FramesWithId(uint32_t anMsgId) const
{
    std::vector<tsCutFrame> lcFound;
    for (const tsCutFrame& lrFrame : mcFrames)
        if (lrFrame.MsgId == anMsgId) lcFound.push_back(lrFrame);
    return lcFound;
}

// The checksum is ignored. The length field is kept as sent, apart from the payload, so tests can
// compare the two; a frame no longer than its header gets an empty payload.
void tcFrameCutter::OnFrame(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser)
{
    (void)anChecksum;
    const uint8_t* lpFrame = static_cast<const uint8_t*>(apFrame);
    tsCutFrame lcFrame;
    lcFrame.Code = anCode;
    lcFrame.MsgId = GetCamMsgId(lpFrame);
    lcFrame.SeqNo = GetCamMsgSeqNo(lpFrame);
    lcFrame.LengthField = GetCamMsgLength(lpFrame);
    if (anFrameLength > kCamHeaderBytes)
        lcFrame.Payload.assign(lpFrame + kCamHeaderBytes, lpFrame + anFrameLength);
    static_cast<tcFrameCutter*>(apUser)->mcFrames.push_back(lcFrame);
}

uint16_t Pixel16(const tsCutFrame& arPacket, size_t anIndex)
{
    // Pixels are counted after the packet header; for example, index 3 reads offset
    // kSimPacketHeaderBytes + 6.
    return GetU16LE(arPacket.Payload.data(), kSimPacketHeaderBytes + 2 * anIndex);
}

uint32_t Pixel32(const tsCutFrame& arPacket, size_t anIndex)
{
    // 32-bit packets have their own header size and 4 bytes per pixel.
    return GetU32LE(arPacket.Payload.data(), kSimPacket32HeaderBytes + 4 * anIndex);
}

tmBytes AreaRead(uint16_t anRows, uint16_t anCols, uint16_t anFrames)
{
    // The same six values that ReadAreaPixels sends: origin 0,0, size, count, then 0.
    return U16s({0, 0, anRows, anCols, anFrames, 0});
}
