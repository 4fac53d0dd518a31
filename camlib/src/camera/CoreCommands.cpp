// CoreCommands.cpp - the commands that opening a camera needs: abort, hardware record, Initialize.
#include "camera/VXCamera.h"

#include "camera/RequestFrame.h"
#include "logging/Log.h"

#include <cstdint>
#include <new>

namespace
{
constexpr uint32_t kMsgAbortRead = 0x4C;
constexpr uint32_t kMsgGetHardwareInfo = 0x34;
constexpr int kDefaultBufferBytesPerPixel = 4;
} // namespace

int tcVXCamera::AbortRead()
{
    LogEntered("AbortRead");
    tcRequestFrame lcFrame(kMsgAbortRead, 0);
    const int lnResult = SendMessage(lcFrame.Data());
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        // The 8-bit read ends too: its buffer is the caller's as much as the others'.
        for (int lnKind = 0; lnKind < kImageKindCount; ++lnKind)
        {
            tsPendingEntry& lrEntry = mEntries[ImageEntry(lnKind)];
            // The packets already on their way are expected now: said once, not one by one.
            if (lrEntry.Busy()) mStrayPackets[lnKind].ReadStopped();
            // Packets that arrive after an abort must never reach a buffer the caller may free:
            // the image buffer is the first destination, and it goes with the others.
            lrEntry.ClearDestinations();
            lrEntry.EndRequest();
        }
    }
    NotifyWaiters();
    return lnResult;
}

int tcVXCamera::GetCameraHardwareInfo(void* apBuffer, int* apSize)
{
    LogEntered("GetCameraHardwareInfo");
    if (apBuffer == nullptr || apSize == nullptr || *apSize < 0) return VXRC_BAD_ARG;
    if (*apSize == 0)
    {
        *apSize = kHardwareRecordBytes;
        return VXRC_BAD_SIZE;
    }
    // The destination is a hardware record: never copy more than one.
    if (*apSize > kHardwareRecordBytes) *apSize = kHardwareRecordBytes;
    tcRequestFrame lcFrame(kMsgGetHardwareInfo, 0);
    return SendAndWait(lcFrame.Data(), kPendHardwareInfo, apBuffer, apSize);
}

int tcVXCamera::Initialize()
{
    AbortRead();
    int lnSize = kHardwareRecordBytes;
    TVXCameraHardware lsHardware{};
    if (GetCameraHardwareInfo(&lsHardware, &lnSize) != VXRC_OK) return VXRC_FAILED;
    return AdoptHardware(lsHardware);
}

int tcVXCamera::AdoptHardware(const TVXCameraHardware& arHardware)
{
    std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
    mHardware = arHardware;
    mAreaStartRow = 0;
    mAreaStartCol = 0;
    mAreaRows = mHardware.NumRows;
    mAreaCols = mHardware.NumCols;
    mDefaultBuffer.clear();
    mDefaultBuffer.shrink_to_fit();
    mDefaultShape = tsImageShape{};
    if (mHardware.NumRows == kNoSensorSize || mHardware.NumCols == kNoSensorSize) return VXRC_OK;
    // 64-bit arithmetic: rows x columns x 4 overflows 32 bits for the largest sensors.
    const uint64_t lnBytes =
        static_cast<uint64_t>(mHardware.NumRows) * mHardware.NumCols * kDefaultBufferBytesPerPixel;
    try
    {
        if (lnBytes > SIZE_MAX) throw std::bad_alloc();
        mDefaultBuffer.assign(static_cast<size_t>(lnBytes), 0);
    }
    catch (const std::bad_alloc&)
    {
        mpLog->LogError("tcVXCamera::Initialize cannot allocate %llu bytes for the image buffer",
                        static_cast<unsigned long long>(lnBytes));
        return VXRC_FAILED;
    }
    mDefaultShape = tsImageShape{mHardware.NumRows, mHardware.NumCols};
    return VXRC_OK;
}

tcVXCamera::tsImageShape tcVXCamera::SensorShape() const
{
    std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
    return tsImageShape{mHardware.NumRows, mHardware.NumCols};
}
