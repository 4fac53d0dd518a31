// SimWire.h - the library's side of the wire in simulator tests: request frames to feed the
// camera, and its output cut into frames by the library's own parser.
#pragma once

#include "frame/CamParser.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

using tmBytes = std::vector<uint8_t>;

// A request frame: sync, length, sequence number, interface version, id, payload.
tmBytes MakeRequest(uint32_t anMsgId, const tmBytes& arPayload = {}, uint8_t anSeqNo = 0, uint8_t anIdd = 3);
// Little-endian words and half-words laid end to end.
tmBytes U32s(std::initializer_list<uint32_t> acWords);
tmBytes U16s(std::initializer_list<uint16_t> acHalves);
tmBytes Cat(std::initializer_list<tmBytes> acParts);
// The payload of an area read from the sensor's corner, anFrames images (0: until aborted).
tmBytes AreaRead(uint16_t anRows, uint16_t anCols, uint16_t anFrames);

// One frame cut from the camera's output.
struct tsCutFrame
{
    int Code = 0; // parser code: 0 good, -4 oversize header
    uint32_t MsgId = 0;
    uint8_t SeqNo = 0;
    uint16_t LengthField = 0;
    tmBytes Payload;
};

// Pixel anIndex of an image packet with 16-bit or 32-bit pixels.
uint16_t Pixel16(const tsCutFrame& arPacket, size_t anIndex);
uint32_t Pixel32(const tsCutFrame& arPacket, size_t anIndex);

class tcFrameCutter
{
  public:
    tcFrameCutter();
    void Feed(const tmBytes& arBytes);
    void Feed(const uint8_t* apData, size_t anBytes);
    const std::vector<tsCutFrame>& Frames() const { return mcFrames; }
    std::vector<tsCutFrame> FramesWithId(uint32_t anMsgId) const;
    uint64_t BytesSkipped() const { return mParser.BytesSkipped(); }
    void Clear() { mcFrames.clear(); }

  private:
    static void OnFrame(int anCode, void* apFrame, int anFrameLength, int anChecksum, void* apUser);
    tcCamParser mParser;
    std::vector<tsCutFrame> mcFrames;
};
