// HSUSBCamera.cpp - construction, Initialize, frame writes and teardown of the high-speed USB camera.
#include "transports/HSUSBCamera.h"

#include "frame/CamMsgHeader.h"
#include "logging/Log.h"

#include <algorithm>
#include <chrono>

tcVXCamera_HSUSB::tcVXCamera_HSUSB(int anDeviceIndex)
    : mpBackend(MakeUsbBackend()), mDeviceIndex(anDeviceIndex)
{
    Log().logDebug(1, "tcVXCamera_HSUSB::tcVXCamera_HSUSB Opened Device Index %d", mDeviceIndex);
    mpDevice = mpBackend->Open(mDeviceIndex);
}

tcVXCamera_HSUSB::~tcVXCamera_HSUSB()
{
    StopReceiveThread();
    // The monitor thread sends keep-alive renewals through the device: it stops before the device goes.
    StopMonitor();
    mpDevice.reset();
    mpBackend.reset();
}

int tcVXCamera_HSUSB::Initialize()
{
    Log().logDebug(1, "tcVXCamera_HSUSB::Initialize Entered");
    // A second Initialize under a running receive thread would read its endpoint beside it.
    if (mReceiveThread.joinable()) return VXRC_FAILED;

    // One more attempt when the first open failed while the device is listed.
    if (!mpDevice && mpBackend->DeviceCount() > 0) mpDevice = mpBackend->Open(mDeviceIndex);
    // Endpoints are chosen once: senders may already use them after an Initialize that failed later.
    if (!mEndpointsReady) mEndpointsReady = mpDevice && PrepareEndpoints();
    if (!mEndpointsReady)
    {
        Log().LogError("tcVXCamera_HSUSB::Initialize could not open port");
        return VXRC_FAILED;
    }

    mStop = false;
    DrainStaleInput();
    mReceiveThread = std::thread([this] { MonitorThread(); });
    EnableNoOps(kNoOpPeriodMs, kNoOpCount);
    if (tcVXCamera::Initialize() == VXRC_OK) return VXRC_OK;

    StopReceiveThread();
    return VXRC_FAILED;
}

bool tcVXCamera_HSUSB::PrepareEndpoints()
{
    bool lbHaveIn = false;
    bool lbHaveOut = false;
    for (const tsUsbEndpoint& lrEndpoint : mpDevice->Endpoints())
    {
        if ((lrEndpoint.Attributes & kUsbTransferTypeMask) != kUsbTransferTypeBulk) continue;
        const bool lbIn = (lrEndpoint.Address & kUsbEndpointDirIn) != 0;
        if (lbIn && !lbHaveIn)
        {
            mInEndpoint = lrEndpoint.Address;
            lbHaveIn = true;
        }
        else if (!lbIn && !lbHaveOut)
        {
            mOutEndpoint = lrEndpoint.Address;
            lbHaveOut = true;
        }
    }
    // Frames need both directions: a device with only one of them is of no use.
    return lbHaveIn && lbHaveOut && mpDevice->ClaimInterface();
}

void tcVXCamera_HSUSB::DrainStaleInput()
{
    uint8_t lcBuffer[kDrainReadBytes];
    const auto lnEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDrainLimitMs);
    for (int lnRead = 0; lnRead < kDrainMaxReads && std::chrono::steady_clock::now() < lnEnd; ++lnRead)
    {
        const tsUsbTransfer lsTransfer =
            mpDevice->BulkIn(mInEndpoint, lcBuffer, kDrainReadBytes, kDrainTimeoutMs);
        if (lsTransfer.Result != kUsbOk && lsTransfer.Result != kUsbTimeout) break;
        if (lsTransfer.Bytes <= kDrainMoreThanBytes) break;
    }
}

int tcVXCamera_HSUSB::WriteFrame(const uint8_t* apFrame, int anLength)
{
    Log().logDebug(1, "tcVXCamera_HSUSB::SendMessage MsgId = %d", static_cast<int>(GetCamMsgId(apFrame)));
    if (!mEndpointsReady) return VXRC_FAILED;
    int lnSent = 0;
    int lnFailures = 0;
    while (lnSent < anLength && lnFailures < kSendMaxFailures)
    {
        const tsUsbTransfer lsTransfer =
            mpDevice->BulkOut(mOutEndpoint, apFrame + lnSent, anLength - lnSent, kBulkOutTimeoutMs);
        const int lnMoved = lsTransfer.Bytes < 0 ? 0 : std::min(lsTransfer.Bytes, anLength - lnSent);
        lnSent += lnMoved;
        // A "successful" transfer that moved nothing would otherwise repeat for ever.
        if (lsTransfer.Result != kUsbOk || lnMoved == 0) ++lnFailures;
    }
    if (lnSent == anLength && lnFailures <= kSendToleratedFailures) return VXRC_OK;
    Log().LogError("tcVXCamera_HSUSB::SendMessage sent %d of %d bytes with %d failed transfers", lnSent,
                   anLength, lnFailures);
    return VXRC_FAILED;
}

bool tcVXCamera_HSUSB::PauseUnlessStopped(int anMs)
{
    std::unique_lock<std::mutex> lcLock(mStopLock);
    return !mStopWake.wait_for(lcLock, std::chrono::milliseconds(anMs), [this] { return mStop.load(); });
}

void tcVXCamera_HSUSB::StopReceiveThread()
{
    if (!mReceiveThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lcGuard(mStopLock);
        mStop = true;
    }
    mStopWake.notify_all();
    // A bulk-in transfer cannot be cut short: the thread notices the stop within one time-out.
    mReceiveThread.join();
}
