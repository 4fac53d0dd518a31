// HSUSBReceive.cpp - the high-speed USB camera's receive thread: bulk-in transfers fed to the
// parser until the camera is closed. There is no reconnection: a removed device only makes
// transfers fail, and the thread waits between them.
#include "transports/HSUSBCamera.h"

#include "logging/Log.h"

#include <memory>

namespace
{
constexpr int kReceivedLevel = 15;
} // namespace

void tcVXCamera_HSUSB::MonitorThread()
{
    std::unique_ptr<uint8_t[]> lpBuffer(new uint8_t[kReceiveChunkBytes]);
    Log().logDebug(1, "tcVXCamera_HSUSB::MonitorThread Entered");
    // One error line for a run of failed transfers, not one per transfer.
    bool lbFailureLogged = false;
    bool lbLastBroughtData = false;

    while (!mStop)
    {
        const tsUsbTransfer lsTransfer =
            mpDevice->BulkIn(mInEndpoint, lpBuffer.get(), kReceiveChunkBytes, kReceiveTimeoutMs);
        const int lnBytes = lsTransfer.Bytes > kReceiveChunkBytes ? kReceiveChunkBytes : lsTransfer.Bytes;
        // Bytes that came with a time-out or a failure are as good as any others.
        if (lnBytes > 0)
        {
            Log().logDebug(kReceivedLevel, "tcVXCamera_HSUSB::MonitorThread received %d bytes", lnBytes);
            ReceiveBytes(lpBuffer.get(), lnBytes);
            lbFailureLogged = false;
        }
        const bool lbAfterData = lbLastBroughtData;
        lbLastBroughtData = lnBytes > 0;
        if (lsTransfer.Result == kUsbTimeout) continue;
        if (lsTransfer.Result == kUsbOk && lnBytes > 0) continue;
        // An empty packet right after data only ends the device's transfer.
        if (lsTransfer.Result == kUsbOk && lbAfterData) continue;

        // A failure, or a "success" that brought nothing: the next transfer would most likely do
        // the same at once.
        if (!lbFailureLogged)
        {
            Log().LogError(
                "tcVXCamera_HSUSB::MonitorThread bulk-in transfer %s (%d bytes); pausing between transfers",
                lsTransfer.Result == kUsbOk ? "brought no data" : UsbResultText(lsTransfer.Result), lnBytes);
            lbFailureLogged = true;
        }
        PauseUnlessStopped(kReceiveErrorPauseMs);
    }

    Log().logDebug(1, "tcVXCamera_HSUSB::MonitorThread Exit");
}
