// ImageFrames.cpp - image packets and the callback recorder for tests.
#include "ImageFrames.h"

#include "PayloadBuilder.h"
#include "camera/VXCamera.h"

#include <map>
#include <mutex>

namespace
{
// Writes the head little-endian in wire order: format, the last-image flag as 0 or 1, number,
// count, row, first and last column, a zero 16-bit field, then Aux. That is 2 + 7×2 = 16 bytes
// ahead of any pixels.
tcPayload Head(const tsPacketHead& arHead)
{
    tcPayload lcPayload;
    lcPayload.U8(arHead.Format)
        .U8(arHead.LastImage ? 1 : 0)
        .U16(arHead.Number)
        .U16(arHead.Count)
        .U16(arHead.Row)
        .U16(arHead.First)
        .U16(arHead.Last)
        .U16(0)
        .U16(arHead.Aux);
    return lcPayload;
}

// Everything the callbacks received for one camera handle. PixelBytes is how many bytes each image
// copies out of its buffer.
struct tsRecords
{
    std::vector<tsRecordedImage> Images;
    std::vector<tsHeartBeatData> HeartBeats;
    std::vector<tsRecordedError> Errors;
    std::vector<tsRecordedUserMessage> UserMessages;
    size_t PixelBytes = 0;
};
// One lock guards all records, since callbacks and the test thread reading results may run on
// different threads. Records are keyed by handle because the callbacks are plain function pointers
// that carry only the handle.
std::mutex gLock;
std::map<int, tsRecords> gRecords;

void OnImage(int anHandle, tsImageData* apImage)
{
    std::lock_guard<std::mutex> lcGuard(gLock);
    // operator[] creates an empty record for a handle that was never attached. Its PixelBytes is
    // then 0, so no pixels are copied.
    tsRecords& lrRecords = gRecords[anHandle];
    tsRecordedImage lsRecord{*apImage, {}};
    if (apImage->Data != nullptr)
    {
        const uint8_t* lpPixels = static_cast<const uint8_t*>(apImage->Data);
        // Copies exactly PixelBytes bytes, so the buffer must hold at least that many. The copy is
        // made inside the callback, while the buffer is still being handed over.
        lsRecord.Pixels.assign(lpPixels, lpPixels + lrRecords.PixelBytes);
    }
    lrRecords.Images.push_back(lsRecord);
}

void OnHeartBeat(int anHandle, tsHeartBeatData* apData)
{
    std::lock_guard<std::mutex> lcGuard(gLock);
    gRecords[anHandle].HeartBeats.push_back(*apData);
}

void OnError(int anHandle, int anCode, int anSubCode, const char* acText)
{
    std::lock_guard<std::mutex> lcGuard(gLock);
    gRecords[anHandle].Errors.push_back({anCode, anSubCode, acText});
}

void OnUserMessage(int anHandle, const void* apFrame, int anPayloadLength)
{
    const uint8_t* lpFrame = static_cast<const uint8_t*>(apFrame);
    std::lock_guard<std::mutex> lcGuard(gLock);
    // The frame is copied as 12 header bytes plus the payload, so a 4-byte payload gives a 16-byte
    // Frame.
    gRecords[anHandle].UserMessages.push_back(
        {std::vector<uint8_t>(lpFrame, lpFrame + 12 + anPayloadLength), anPayloadLength});
}
} // namespace

tmBytes Packet16(const tsPacketHead& arHead, const std::vector<uint16_t>& arPixels)
{
    tcPayload lcPayload = Head(arHead);
    for (uint16_t lnPixel : arPixels)
        lcPayload.U16(lnPixel);
    return MakeFrame(0x66, lcPayload);
}

tmBytes Packet32(const tsPacketHead& arHead, const std::vector<uint32_t>& arPixels)
{
    tcPayload lcPayload = Head(arHead);
    // In 32-bit packets the two bin-set fields sit between the common head and the pixels.
    lcPayload.U16(arHead.VerticalBinSet).U16(arHead.HorizontalBinSet);
    for (uint32_t lnPixel : arPixels)
        lcPayload.U32(lnPixel);
    return MakeFrame(0x67, lcPayload);
}

tmBytes Packet8(const tsPacketHead& arHead, const std::vector<uint8_t>& arPixels)
{
    return MakeFrame(0x88, Head(arHead).Bytes(arPixels.data(), arPixels.size()));
}

uint16_t TestPixel(int anImage, int anRow, int anCol)
{
    // Image 2, row 3, column 4 gives 2000 + 300 + 4 = 2304. Values stay distinct only while rows
    // stay below 10 and columns below 100, and the cast wraps anything above 65535.
    return static_cast<uint16_t>(anImage * 1000 + anRow * 100 + anCol);
}

std::vector<tmBytes> Image16(int anImage, int anRows, int anCols, bool abLastImage, uint8_t anFormat)
{
    std::vector<tmBytes> lcPackets;
    for (int lnRow = 0; lnRow < anRows; ++lnRow)
    {
        tsPacketHead lsHead;
        lsHead.Format = anFormat;
        // Only the final row of the last image carries the flag. With 3 rows, packets 1 and 2
        // clear it and packet 3 sets it, but only when abLastImage is true.
        lsHead.LastImage = abLastImage && lnRow == anRows - 1;
        lsHead.Number = static_cast<uint16_t>(lnRow + 1);
        lsHead.Count = static_cast<uint16_t>(anRows);
        lsHead.Row = static_cast<uint16_t>(lnRow);
        // First keeps its default of 0, so each packet spans the full width: 4 columns give Last =
        // 3. Aux carries the image number, so packets can be matched back to their image.
        lsHead.Last = static_cast<uint16_t>(anCols - 1);
        lsHead.Aux = static_cast<uint16_t>(anImage);
        std::vector<uint16_t> lcPixels;
        for (int lnCol = 0; lnCol < anCols; ++lnCol)
            lcPixels.push_back(TestPixel(anImage, lnRow, lnCol));
        lcPackets.push_back(Packet16(lsHead, lcPixels));
    }
    return lcPackets;
}

namespace CallbackRecorder
{
void Attach(tcVXCamera& arCamera, size_t anPixelBytes)
{
    // Clearing first drops any records left from an earlier camera with the same handle, before
    // the new PixelBytes is stored.
    Clear(arCamera.Handle());
    {
        std::lock_guard<std::mutex> lcGuard(gLock);
        gRecords[arCamera.Handle()].PixelBytes = anPixelBytes;
    }
    // The callbacks are installed only after the record exists, so the very first image already
    // copies the right number of bytes.
    arCamera.SetImageDataCallback(&OnImage);
    arCamera.SetHeartBeatCallback(&OnHeartBeat);
    arCamera.SetErrorCallback(&OnError);
    arCamera.SetUserDefinedCallback(&OnUserMessage);
}

void Clear(int anHandle)
{
    std::lock_guard<std::mutex> lcGuard(gLock);
    gRecords.erase(anHandle);
}

std::vector<tsRecordedImage> Images(int anHandle)
{
    std::lock_guard<std::mutex> lcGuard(gLock);
    // Returns a copy taken under the lock, so the test can inspect it while callbacks keep
    // appending. Asking about an unknown handle creates an empty record.
    return gRecords[anHandle].Images;
}

std::vector<tsHeartBeatData> HeartBeats(int anHandle)
{
    std::lock_guard<std::mutex> lcGuard(gLock);
    return gRecords[anHandle].HeartBeats;
}

std::vector<tsRecordedError> Errors(int anHandle)
{
    std::lock_guard<std::mutex> lcGuard(gLock);
    return gRecords[anHandle].Errors;
}

std::vector<tsRecordedUserMessage> UserMessages(int anHandle)
{
    std::lock_guard<std::mutex> lcGuard(gLock);
    return gRecords[anHandle].UserMessages;
}
} // namespace CallbackRecorder
