// ImageFrames.h - image packets as a camera sends them, and a recorder for the camera callbacks
// (plain function pointers, so what they receive is kept per camera handle).
#pragma once

#include "FrameBytes.h"
#include "vxtypes.h"

#include <cstdint>
#include <string>
#include <vector>

class tcVXCamera;

struct tsPacketHead
{
    uint8_t Format = 0;
    bool LastImage = false;
    uint16_t Number = 1;
    uint16_t Count = 1;
    uint16_t Row = 0;
    uint16_t First = 0;
    uint16_t Last = 0;
    uint16_t Aux = 0;
    uint16_t VerticalBinSet = 0;   // 32-bit packets only
    uint16_t HorizontalBinSet = 0; // 32-bit packets only
};

// Payload and frame of one packet; the pixels follow the head as given (any count).
tmBytes Packet16(const tsPacketHead& arHead, const std::vector<uint16_t>& arPixels);
tmBytes Packet32(const tsPacketHead& arHead, const std::vector<uint32_t>& arPixels);
tmBytes Packet8(const tsPacketHead& arHead, const std::vector<uint8_t>& arPixels);

// The value a test image carries at a pixel: distinct per image, row and column.
uint16_t TestPixel(int anImage, int anRow, int anCol);
// One 16-bit image of rows packets (one full-width row each), numbered 1..rows.
std::vector<tmBytes> Image16(int anImage, int anRows, int anCols, bool abLastImage, uint8_t anFormat = 0);

struct tsRecordedImage
{
    tsImageData Image;
    std::vector<uint8_t> Pixels; // a copy of the first bytes of the buffer, as a callback must make
};
struct tsRecordedError
{
    int Code;
    int SubCode;
    std::string Text;
};
struct tsRecordedUserMessage
{
    std::vector<uint8_t> Frame;
    int PayloadLength;
};

namespace CallbackRecorder
{
// Sets all four callbacks; each image copies the first pixel bytes of its buffer.
void Attach(tcVXCamera& arCamera, size_t anPixelBytes = 0);
void Clear(int anHandle);
std::vector<tsRecordedImage> Images(int anHandle);
std::vector<tsHeartBeatData> HeartBeats(int anHandle);
std::vector<tsRecordedError> Errors(int anHandle);
std::vector<tsRecordedUserMessage> UserMessages(int anHandle);
} // namespace CallbackRecorder
