// ReadoutCommands.cpp - starting and abandoning image reads: area, binned, mask-binned and 8-bit.
#include "camera/VXCamera.h"

#include "commands/CommandSupport.h"
#include "commands/MessageIds.h"
#include "commands/WireBlocks.h"
#include "logging/Log.h"

namespace
{
constexpr uint32_t kLow16Mask = 0xFFFF;
} // namespace

int tcVXCamera::ImageEntry(int anKind)
{
    switch (anKind)
    {
    case kImage32:
        return kPendBinnedRead;
    case kImage8:
        return kPendRead8;
    default:
        return kPendAreaRead;
    }
}

int tcVXCamera::StartImageRead(int anKind, void* apBuffer, unsigned short anFrames, unsigned short* apAuxMax,
                               bool abResetAuxMax, uint32_t* apGeneration)
{
    std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
    // Caller buffers hold a full sensor as the hardware record gives it now; packets are placed
    // by this shape, whatever a later hardware reply says.
    uint8_t* lpBuffer = static_cast<uint8_t*>(apBuffer);
    tsImageShape lsShape{mHardware.NumRows, mHardware.NumCols};
    if (lpBuffer == nullptr)
    {
        lpBuffer = mDefaultBuffer.empty() ? nullptr : mDefaultBuffer.data();
        lsShape = mDefaultShape;
    }
    if (ArmRequest(ImageEntry(anKind), 1, lpBuffer, apAuxMax, anFrames) != VXRC_OK) return VXRC_FAILED;
    if (apGeneration != nullptr) *apGeneration = mEntries[ImageEntry(anKind)].Generation;
    const int lnUnsaid = mStrayPackets[anKind].ReadStarted();
    if (lnUnsaid > 0)
        mpLog->logDebug(kStrayPacketLogLevel, "tcVXCamera::StartImageRead dropped %d packets of the stopped read",
                        lnUnsaid);
    mImageShape[anKind] = lsShape;
    mPacketsReceived = 0;
    if (anKind == kImage32)
        mPacketsPerImage32 = kUnknownPackets;
    else
        mPacketsPerImage16 = kUnknownPackets;
    mFrameSeqNo = 1;
    if (abResetAuxMax && apAuxMax != nullptr) *apAuxMax = 0;
    return VXRC_OK;
}

void tcVXCamera::CancelImageRead(int anKind, uint32_t anGeneration)
{
    // Only this read: by now it may have been timed out and another read of the kind started.
    CancelRequest(ImageEntry(anKind), anGeneration);
}

int tcVXCamera::ReadCCDArea(void* apBuffer, unsigned short anFrames, unsigned short anClearCycles)
{
    LogEntered("ReadCCDArea");
    tcRequestFrame lcFrame(kReqReadCcdArea, RequestBytes::kReadArea);
    uint32_t lnGeneration = 0;
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        const tsPendingEntry& lrEntry = mEntries[kPendAreaRead];
        if (lrEntry.Busy())
        {
            mpLog->LogError("tcVXCamera::ReadCCDArea already in progress! %d,%d", lrEntry.Needed.load(),
                            lrEntry.Received.load());
            return VXRC_FAILED;
        }
        if (StartImageRead(kImage16, apBuffer, anFrames, nullptr, false, &lnGeneration) != VXRC_OK)
            return VXRC_FAILED;
        lcFrame.PutU16(0, static_cast<uint16_t>(mAreaStartRow));
        lcFrame.PutU16(2, static_cast<uint16_t>(mAreaStartCol));
        lcFrame.PutU16(4, static_cast<uint16_t>(mAreaRows));
        lcFrame.PutU16(6, static_cast<uint16_t>(mAreaCols));
    }
    lcFrame.PutU16(8, anFrames);
    lcFrame.PutU16(10, anClearCycles);
    // A read whose request never left must not stay armed waiting for packets that cannot come.
    if (SendMessage(lcFrame.Data()) != VXRC_OK)
    {
        CancelImageRead(kImage16, lnGeneration);
        return VXRC_FAILED;
    }
    return VXRC_OK;
}

int tcVXCamera::ReadCCDBinned(void* apBuffer, unsigned short* apAuxMax, unsigned short anFrames,
                              int anClearCycles)
{
    LogEntered("ReadCCDBinned");
    uint32_t lnGeneration = 0;
    if (StartImageRead(kImage32, apBuffer, anFrames, apAuxMax, true, &lnGeneration) != VXRC_OK)
        return VXRC_FAILED;
    return SendBinnedRead(kReqReadCcdBinned, RequestBytes::kReadBinned, anFrames, anClearCycles, lnGeneration);
}

int tcVXCamera::ReadCCDMaskBinned(void* apBuffer, unsigned short* apAuxMax, unsigned short anFrames,
                                  int anClearCycles)
{
    LogEntered("ReadCCDMaskBinned");
    // The running maximum carries over from earlier reads: it is not reset here.
    uint32_t lnGeneration = 0;
    if (StartImageRead(kImage32, apBuffer, anFrames, apAuxMax, false, &lnGeneration) != VXRC_OK)
        return VXRC_FAILED;
    return SendBinnedRead(kReqReadCcdMaskBinned, RequestBytes::kReadMaskBinned, anFrames, anClearCycles,
                          lnGeneration);
}

int tcVXCamera::SendBinnedRead(uint32_t anMsgId, int anPayloadBytes, unsigned short anFrames, int anClearCycles,
                               uint32_t anGeneration)
{
    tcRequestFrame lcFrame(anMsgId, anPayloadBytes);
    lcFrame.PutU16(0, anFrames);
    lcFrame.PutU16(2, static_cast<uint16_t>(static_cast<uint32_t>(anClearCycles) & kLow16Mask));
    // A read whose request never left must not stay armed waiting for packets that cannot come.
    if (SendMessage(lcFrame.Data()) != VXRC_OK)
    {
        CancelImageRead(kImage32, anGeneration);
        return VXRC_FAILED;
    }
    return VXRC_OK;
}

int tcVXCamera::ArmImageRead8(void* apBuffer, unsigned short anFrames)
{
    LogEntered("ArmImageRead8");
    return StartImageRead(kImage8, apBuffer, anFrames, nullptr, false);
}
