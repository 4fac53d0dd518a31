// CoreCommands.cpp - the commands that opening a camera needs: abort, hardware record, Initialize.
#include "camera/VXCamera.h"

#include "camera/RequestFrame.h"
#include "logging/Log.h"

#include <new>

namespace
{
constexpr uint32_t kMsgAbortRead = 0x4C;
constexpr uint32_t kMsgGetHardwareInfo = 0x34;
constexpr int kDefaultBufferBytesPerPixel = 4;
} // namespace

int tcVXCamera::AbortRead()
{
    mpLog->logDebug(4, "tcVXCamera::AbortRead Entered");
    tcRequestFrame lcFrame(kMsgAbortRead, 0);
    const int lnResult = SendMessage(lcFrame.Data());
    {
        std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
        for (int lnEntry : {kPendAreaRead, kPendBinnedRead})
        {
            tsPendingEntry& lrEntry = mEntries[lnEntry];
            // Packets that arrive after an abort must never reach a buffer the caller may free.
            lrEntry.ClearDestinations();
            lrEntry.Received = lrEntry.Needed.load();
        }
    }
    NotifyWaiters();
    return lnResult;
}

int tcVXCamera::GetCameraHardwareInfo(void* apBuffer, int* apSize)
{
    mpLog->logDebug(4, "tcVXCamera::GetCameraHardwareInfo Entered");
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

    std::lock_guard<std::recursive_mutex> lcGuard(mCameraLock);
    mHardware = lsHardware;
    mAreaStartRow = 0;
    mAreaStartCol = 0;
    mAreaRows = mHardware.NumRows;
    mAreaCols = mHardware.NumCols;
    mDefaultBuffer.clear();
    if (mHardware.NumRows == kNoSensorSize || mHardware.NumCols == kNoSensorSize) return VXRC_OK;
    const size_t lnBytes = static_cast<size_t>(mHardware.NumRows) * mHardware.NumCols * kDefaultBufferBytesPerPixel;
    try
    {
        mDefaultBuffer.assign(lnBytes, 0);
    }
    catch (const std::bad_alloc&)
    {
        mpLog->LogError("tcVXCamera::Initialize cannot allocate %zu bytes for the image buffer", lnBytes);
        return VXRC_FAILED;
    }
    return VXRC_OK;
}
