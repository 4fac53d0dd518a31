// VXCamera.cpp - construction, destruction, callbacks and the received-byte path of a camera.
#include "camera/VXCamera.h"

#include "camera/HandleMap.h"
#include "configuration/Configuration.h"
#include "frame/CamMsgHeader.h"
#include "frame/CamParser.h"
#include "logging/Log.h"

#include <chrono>
#include <cstdio>

namespace
{
// StopMonitor polls the monitor's running flag every kStopPollMs (5 ms). It logs one error once
// 5000 ms have passed and keeps waiting after that.
constexpr int kStopWaitLogAfterMs = 5000;
constexpr int kStopPollMs = 5;
constexpr int kCameraLogLevel = 0;
constexpr int kEnteredLogLevel = 4;

// The camera whose frames this thread is dispatching right now, if any.
thread_local const tcVXCamera* tlpDispatching = nullptr;

// This RAII guard saves the thread's current dispatching camera and installs another. The
// destructor restores the saved one, so a nested dispatch for a second camera on the same thread
// hands back the outer camera when it ends. InOwnCallback compares against this value.
struct tsDispatchScope
{
    const tcVXCamera* mpPrevious;
    explicit tsDispatchScope(const tcVXCamera* apCamera) : mpPrevious(tlpDispatching) { tlpDispatching = apCamera; }
    ~tsDispatchScope() { tlpDispatching = mpPrevious; }
};
} // namespace

// mpReceiveBuffer is declared before mpParser, so it is built first. That is why its pointer can
// be handed to the parser in the initializer list. The parser cuts frames directly out of this one
// frame-sized buffer.
tcVXCamera::tcVXCamera()
    : mpReceiveBuffer(new uint8_t[kReceiveBufferBytes]()),
      mpParser(new tcCamParser(mpReceiveBuffer.get(), kReceiveBufferBytes, false))
{
    // The camera itself is the user pointer, and the static ParserCallback casts it back.
    mpParser->SetCallback(&tcVXCamera::ParserCallback, this);
    // Frames are dispatched before Parse returns, so they need not be copied into the buffer first.
    mpParser->SetDeliverInPlace(true);
    mpConfiguration = ConfigurationPointer();
    // The log name uses the handle plus one, so handle 0 gives "VXCAM1". A log already registered
    // under that name is reused and not owned. Only a log created here is deleted by the
    // destructor.
    mHandle = HandleMap::ReserveHandle();

    char lcName[32];
    snprintf(lcName, sizeof lcName, "VXCAM%d", mHandle + 1);
    mpLog = tcLog::FindLog(lcName);
    if (mpLog == nullptr)
    {
        mpLog = new tcLog(lcName, kCameraLogLevel);
        mOwnsLog = true;
    }
    mpLog->logDebug(1, "tcVXCamera::tcVXCamera entered");

    // Every pending entry starts with no replies needed or received, the initial time-out,
    // generation 0 and no waiter.
    for (tsPendingEntry& lrEntry : mEntries)
    {
        lrEntry.Needed = 0;
        lrEntry.Received = 0;
        lrEntry.TimeoutMs = kInitialEntryTimeoutMs;
        lrEntry.State = kEntryArmed;
        lrEntry.Generation = 0;
        lrEntry.Waiter = nullptr;
        lrEntry.ClearDestinations();
    }

    mMonitorRunning = true; // set before the thread starts, so a quick stop still waits for it
    // The thread clears mMonitorRunning only after MonitorStack returns. StopMonitor polls that
    // flag to know the loop has finished.
    mMonitorThread = std::thread([this] {
        MonitorStack();
        mMonitorRunning = false;
    });
}

tcVXCamera::~tcVXCamera()
{
    // The monitor is stopped before the log is deleted, because StopMonitor may still write to the
    // log. If a transport already stopped it, the thread is no longer joinable and this returns at
    // once.
    StopMonitor();
    if (mOwnsLog) delete mpLog;
}

void tcVXCamera::StopMonitor()
{
    // Returning when not joinable makes a second call, such as the transport's and then this
    // destructor's, do nothing.
    if (!mMonitorThread.joinable()) return;
    {
        // The stop flag is set under mMonitorLock. A monitor that has just checked the flag cannot
        // then sleep through the notify that follows.
        std::lock_guard<std::mutex> lcGuard(mMonitorLock);
        mStopMonitor = true;
    }
    mMonitorWake.notify_all();
    // The thread is never killed: wait for it however long it takes, and say so once.
    const auto lnLogAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStopWaitLogAfterMs);
    bool lbLogged = false;
    // The loop polls instead of joining directly, so the wait can be reported after 5 s. The join
    // below only collects a thread that has already finished.
    while (mMonitorRunning)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(kStopPollMs));
        if (!lbLogged && std::chrono::steady_clock::now() > lnLogAt)
        {
            mpLog->LogError("%s unable to kill monitor thread", "tcVXCamera::~tcVXCamera");
            lbLogged = true;
        }
    }
    mMonitorThread.join();
}

bool tcVXCamera::InOwnCallback() const
{
    return tlpDispatching == this;
}

void tcVXCamera::NotifyWaiters()
{
    {
        // Taking and releasing mWaitLock before notifying makes sure a waiter that has checked its
        // entry under the lock has reached its wait. Without this the wake-up could be lost.
        std::lock_guard<std::mutex> lcGuard(mWaitLock);
    }
    mWaitCv.notify_all();
}

int tcVXCamera::SendMessage(uint8_t* apFrame)
{
    // The length is the header size plus the length field the frame already carries.
    const int lnLength = kCamHeaderBytes + GetCamMsgLength(apFrame);
    // mSendLock spans both PrepareHeader and WriteFrame. Sequence numbers are therefore assigned
    // and written in the same order across threads.
    std::lock_guard<std::mutex> lcGuard(mSendLock);
    mpParser->PrepareHeader(apFrame);
    return WriteFrame(apFrame, lnLength);
}

int tcVXCamera::ReceiveBytes(const void* apData, int anLength)
{
    // Parser callbacks, and so every handler and user callback, run on this thread before Parse
    // returns.
    return mpParser->Parse(apData, anLength);
}

void tcVXCamera::RestartFraming()
{
    mpParser->SetBuffer(mpReceiveBuffer.get(), kReceiveBufferBytes);
}

void tcVXCamera::ParserCallback(int anCode, void* apFrame, int /*anFrameLength*/, int /*anChecksum*/, void* apUser)
{
    tcVXCamera* lpCamera = static_cast<tcVXCamera*>(apUser);
    // Only complete frames reach dispatch, including those with a bad checksum, which are passed
    // with the flag false. Every other parser code is ignored here.
    if (anCode != PARSER_FRAME_OK && anCode != PARSER_BAD_CHECKSUM) return;
    tsDispatchScope lcScope(lpCamera);
    lpCamera->CallBackParser(static_cast<uint8_t*>(apFrame), anCode == PARSER_FRAME_OK);
}

void tcVXCamera::SetHeartBeatCallback(tfHeartBeatCallback apFn)
{
    // The callback setters are atomic stores. A change takes effect for the next frame the receive
    // thread handles.
    mpHeartBeatCallback = apFn;
}

void tcVXCamera::SetErrorCallback(tfErrorCallback apFn)
{
    mpErrorCallback = apFn;
}

void tcVXCamera::SetUserDefinedCallback(tfUserDefinedCallback apFn)
{
    mpUserDefinedCallback = apFn;
}

void tcVXCamera::SetImageDataCallback(tfImageDataCallback apFn)
{
    mpImageCallback = apFn;
}

void tcVXCamera::LogEntered(const char* acName) const
{
    mpLog->logDebug(kEnteredLogLevel, "tcVXCamera::%s Entered", acName);
}
