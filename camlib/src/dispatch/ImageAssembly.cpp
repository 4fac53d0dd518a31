// ImageAssembly.cpp - image packets into the read's buffer, and each finished image to the image
// callback. A packet is checked against the buffer it goes to (row, columns, pixels carried)
// before a byte is copied; one that does not fit is dropped and counted, never placed.
#include "camera/VXCamera.h"

#include "dispatch/ImagePacket.h"
#include "frame/ByteOrder.h"
#include "frame/CamMsgHeader.h"
#include "logging/Log.h"

#include <climits>
#include <cstring>

namespace
{
// Each placed packet logs at level 10, while the learned packet count logs at level 1.
constexpr int kPlacementLogLevel = 10;
constexpr int kPacketCountLogLevel = 1;

// The per-kind constants for placing a packet: where its pixels start in the payload and how many
// bytes each pixel takes.
struct tsPacketKind
{
    const char* Name; // the placing operation, as its log lines name it
    size_t PixelOffset;
    size_t BytesPerPixel;
};

// Indexed by tcVXCamera's image kinds: 16-bit, 32-bit, 8-bit.
constexpr tsPacketKind kPacketKinds[] = {
    {"tcVXCamera::CompileMessage16", ImagePacket::kPixels, 2},
    {"tcVXCamera::CompileMessage", ImagePacket::kPixels32, 4},
    {"tcVXCamera::CompileMessage8", ImagePacket::kPixels, 1},
};

// Maps the packet's format byte to the image type given to the callback. Code 4, and any code
// above 5, becomes VX_IMAGE_TYPE_CUSTOM.
int ImageTypeOf(uint8_t anFormatCode)
{
    switch (anFormatCode)
    {
    case 0:
        return VX_IMAGE_TYPE_AREA;
    case 1:
        return VX_IMAGE_TYPE_BINNED;
    case 2:
        return VX_IMAGE_TYPE_MASK_V;
    case 3:
        return VX_IMAGE_TYPE_MASK_H;
    case 5:
        return VX_IMAGE_TYPE_PASSED;
    default:
        return VX_IMAGE_TYPE_CUSTOM;
    }
}
} // namespace

// The buffer is the first destination of this kind's image entry and is null when no read of the
// kind is waiting. Kinds other than 32-bit and 8-bit are placed as 16-bit.
bool tcVXCamera::HandleImagePacket(int anKind, const uint8_t* apFrame)
{
    uint8_t* lpBuffer = static_cast<uint8_t*>(mEntries[ImageEntry(anKind)].Dest1);
    switch (anKind)
    {
    case kImage32:
        return CompileMessage(apFrame, lpBuffer);
    case kImage8:
        return CompileMessage8(apFrame, lpBuffer);
    default:
        return CompileMessage16(apFrame, lpBuffer);
    }
}

bool tcVXCamera::CompileMessage16(const uint8_t* apFrame, uint8_t* apBuffer)
{
    return PlaceImagePacket(kImage16, apFrame, apBuffer);
}

bool tcVXCamera::CompileMessage(const uint8_t* apFrame, uint8_t* apBuffer)
{
    return PlaceImagePacket(kImage32, apFrame, apBuffer);
}

bool tcVXCamera::CompileMessage8(const uint8_t* apFrame, uint8_t* apBuffer)
{
    return PlaceImagePacket(kImage8, apFrame, apBuffer);
}

// Checks run in this order: the head is present, the count is non-zero, a buffer exists, the row
// and columns lie inside mImageShape, and the payload holds the announced pixels. Only then is
// anything copied. Returns true only when this packet completed the read.
bool tcVXCamera::PlaceImagePacket(int anKind, const uint8_t* apFrame, uint8_t* apBuffer)
{
    const tsPacketKind& lrKind = kPacketKinds[anKind];
    const uint32_t lnId = GetCamMsgId(apFrame);
    const size_t lnPayloadBytes = GetCamMsgLength(apFrame);
    const uint8_t* lpPayload = apFrame + kCamHeaderBytes;
    // The head must be present before any of its fields is read below.
    if (lnPayloadBytes < lrKind.PixelOffset)
    {
        DropFrame(lnId, "image packet shorter than its head");
        return false;
    }
    const int lnCount = GetU16LE(lpPayload, ImagePacket::kCount);
    const int lnNumber = GetU16LE(lpPayload, ImagePacket::kNumber);
    const int lnRow = GetU16LE(lpPayload, ImagePacket::kRow);
    const int lnFirst = GetU16LE(lpPayload, ImagePacket::kFirstCol);
    const int lnLast = GetU16LE(lpPayload, ImagePacket::kLastCol);
    mpLog->logDebug(kPlacementLogLevel, "%s Received Cols (%d though %d), Row %d", lrKind.Name, lnFirst,
                    lnLast, lnRow);
    // An image of no packets cannot contain this one; a count of 0 stays "not known".
    if (lnCount == 0)
    {
        DropFrame(lnId, "image packet announcing 0 packets per image");
        return false;
    }
    // With no buffer, mStrayPackets decides whether to log the null-buffer error and how many
    // packets of a stopped read to report. The packet is counted as dropped either way.
    if (apBuffer == nullptr)
    {
        const tcStrayPackets::tsVerdict lsVerdict = mStrayPackets[anKind].Packet(lnNumber, lnCount);
        if (lsVerdict.LogError) mpLog->LogError("%s NULL Image Buffer Pointer!", lrKind.Name);
        if (lsVerdict.StoppedPackets > 0)
            mpLog->logDebug(kStrayPacketLogLevel, "%s dropped %d packets of the stopped read", lrKind.Name,
                            lsVerdict.StoppedPackets);
        ++mDroppedFrames;
        return false;
    }
    const tsImageShape& lrShape = mImageShape[anKind];
    // The values are unsigned 16-bit reads, so they are never negative, and lnFirst <= lnLast <
    // Cols keeps the copy inside one row. For example, a 100 x 640 buffer accepts row 99 with
    // columns 600..639 but drops column 640 or row 100.
    if (lnRow >= lrShape.Rows || lnLast < lnFirst || lnLast >= lrShape.Cols)
    {
        mpLog->LogError("%s packet outside the image buffer: row %d, cols %d to %d, buffer %d x %d",
                        lrKind.Name, lnRow, lnFirst, lnLast, lrShape.Rows, lrShape.Cols);
        ++mDroppedFrames;
        return false;
    }
    // For a 16-bit packet with columns 0..639, this is 640 * 2 = 1280 bytes, so the payload must
    // hold at least 16 + 1280 = 1296 bytes.
    const size_t lnPixelBytes = static_cast<size_t>(lnLast - lnFirst + 1) * lrKind.BytesPerPixel;
    if (lnPayloadBytes < lrKind.PixelOffset + lnPixelBytes)
    {
        DropFrame(lnId, "image packet shorter than the pixels it announces");
        return false;
    }

    tsPendingEntry& lrEntry = mEntries[ImageEntry(anKind)];
    // Each accepted packet sets the entry's timeout. A positive override is used as milliseconds,
    // a negative one means never time out, and zero gives kImagePacketTimeoutMs.
    const int lnOverride = mImageTimeoutOverride;
    lrEntry.TimeoutMs =
        lnOverride > 0 ? lnOverride : (lnOverride < 0 ? kNeverTimeoutMs : kImagePacketTimeoutMs);

    // The 16-bit and 8-bit kinds share mPacketsPerImage16. The first packet's count is learned,
    // and a later mismatch is only logged; that packet is still placed.
    std::atomic<int>& lrPacketsPerImage = anKind == kImage32 ? mPacketsPerImage32 : mPacketsPerImage16;
    if (lrPacketsPerImage == kUnknownPackets)
    {
        lrPacketsPerImage = lnCount;
        if (anKind != kImage32)
            mpLog->logDebug(kPacketCountLogLevel, "Number of image packets is %d", lnCount);
    }
    else if (lrPacketsPerImage != lnCount)
    {
        mpLog->LogError("%s Bad Total Number of Packets (expected %d, got %d)", lrKind.Name,
                        lrPacketsPerImage.load(), lnCount);
    }
    ++mPacketsReceived;
    // With row 3, 640 columns and first column 100, this is element 1920 + 100 = 2020, which is
    // byte 4040 for 16-bit pixels.
    const size_t lnElement = static_cast<size_t>(lnRow) * static_cast<size_t>(lrShape.Cols) + lnFirst;
    memcpy(apBuffer + lnElement * lrKind.BytesPerPixel, lpPayload + lrKind.PixelOffset, lnPixelBytes);

    // Only the packet whose number equals the count finishes an image. Every earlier packet
    // returns false, even if some packets never arrived.
    if (lnNumber != lnCount) return false;
    return FinishImage(anKind, lpPayload, apBuffer);
}

// Runs on an image's last packet. It reports the image to the callback, then advances the counters
// and sequence number and completes the read only if it is still the same read. Completion also
// needs the packet to mark the sequence's last image.
bool tcVXCamera::FinishImage(int anKind, const uint8_t* apPayload, uint8_t* apBuffer)
{
    const tsPacketKind& lrKind = kPacketKinds[anKind];
    tsPendingEntry& lrEntry = mEntries[ImageEntry(anKind)];
    const uint16_t lnAux = GetU16LE(apPayload, ImagePacket::kAux);
    if (anKind == kImage32)
    {
        uint16_t* lpAuxMax = static_cast<uint16_t*>(lrEntry.Dest2);
        // For a 32-bit read, the optional second destination keeps the largest auxiliary value
        // seen across its images.
        if (lpAuxMax != nullptr && lnAux > *lpAuxMax) *lpAuxMax = lnAux;
    }

    // Taken before the callback, which may abort the read, and even start the next one of this
    // kind (a read does not wait, so the callback may): that read is not this image's to count.
    const int lnFrames = static_cast<int>(lrEntry.Dest3);
    const uint32_t lnGeneration = lrEntry.Generation;
    const int lnPacketsPerImage = anKind == kImage32 ? mPacketsPerImage32 : mPacketsPerImage16;
    // mPacketsReceived already includes this last packet. If 480 are expected and 478 arrived, 2
    // are logged as missing, and the image is still delivered.
    const int lnMissing = lnPacketsPerImage - mPacketsReceived;
    const int lnImageNo = ++mImagesReceived;
    if (lnMissing > 0)
        mpLog->LogError("%s image %d completed with %d of %d packets missing", lrKind.Name, lnImageNo,
                        lnMissing, lnPacketsPerImage);

    const tfImageDataCallback lpCallback = mpImageCallback;
    if (lpCallback != nullptr)
    {
        tsImageData lsImage{};
        const int lnCols =
            GetU16LE(apPayload, ImagePacket::kLastCol) - GetU16LE(apPayload, ImagePacket::kFirstCol) + 1;
        switch (anKind)
        {
        case kImage32:
            lsImage.ImageType = VX_IMAGE_TYPE_BINNED;
            // For the 16-bit and 32-bit kinds, the reported rows are the packets-per-image count
            // and the columns are this last packet's span.
            lsImage.Rows = lnPacketsPerImage;
            lsImage.Cols = lnCols;
            lsImage.VerticalBinSet = GetU16LE(apPayload, ImagePacket::kVerticalBinSet);
            lsImage.HorizontalBinSet = GetU16LE(apPayload, ImagePacket::kHorizontalBinSet);
            lsImage.ExtraValue = lnAux;
            break;
        case kImage8:
            lsImage.ImageType = ImageTypeOf(apPayload[ImagePacket::kFormat]);
            // 8-bit images take their size and origin from the area fields instead of from the
            // packets.
            lsImage.Rows = mAreaRows;
            lsImage.Cols = mAreaCols;
            lsImage.StartRow = mAreaStartRow;
            lsImage.StartCol = mAreaStartCol;
            break;
        default:
            lsImage.ImageType = ImageTypeOf(apPayload[ImagePacket::kFormat]);
            lsImage.Rows = lnPacketsPerImage;
            lsImage.Cols = lnCols;
            lsImage.StartRow = mAreaStartRow;
            lsImage.StartCol = mAreaStartCol;
            lsImage.ExtraValue = lnAux;
            break;
        }
        lsImage.ActiveCols = mLastHardware.NumCols;
        lsImage.ActiveRows = mLastHardware.NumRows;
        lsImage.FrameSeqNo = mFrameSeqNo;
        lsImage.ImageNo = lnImageNo;
        lsImage.Data = apBuffer;
        lpCallback(mHandle, &lsImage);
    }

    // A changed generation means the callback ended this read or began another one. The packet
    // counter and sequence number then belong to that read and are left as they are.
    if (lrEntry.Generation != lnGeneration) return false;
    mPacketsReceived = 0;
    const int lnSeqNo = mFrameSeqNo;
    // The sequence number goes back to 1 after INT_MAX. It also goes back to 1 past the frame
    // count when Dest3 gives one; for example, with 3 frames, sequence 3 is followed by 1.
    int lnNext = lnSeqNo == INT_MAX ? 1 : lnSeqNo + 1;
    if (lnFrames != 0 && lnNext > lnFrames) lnNext = 1;
    mFrameSeqNo = lnNext;

    // The read completes only after the callback has returned, and its buffer goes with it: a
    // caller that sees the read complete may free the buffer, so neither the callback nor a
    // packet the camera sends beyond the sequence may touch it afterwards.
    if (apPayload[ImagePacket::kLastImage] == 0 || !lrEntry.Pending()) return false;
    // Clearing the destinations before counting the reply ensures no later packet or stray write
    // reaches the buffer of the finished read.
    lrEntry.ClearDestinations();
    lrEntry.CountOne();
    return true;
}
