// PollThread.cpp - the discovery passes and their timing.
#include "PollThread.h"

#include "ConnectLibrary.h"

#include <chrono>

// The trailing () value-initialises both arrays, so every record starts zeroed before the first
// library call writes into it.
tcPollThread::tcPollThread(int anCount, QObject* apParent)
    : QThread(apParent), mnPassCount(anCount), mpEnetBuffer(new tsEnetData[kPollMaxRecords]()),
      mpUsbBuffer(new tsUSBData[kPollMaxRecords]())
{
    setObjectName(QStringLiteral("Camera Poll Thread"));
}

tcPollThread::~tcPollThread()
{
    // Setting the flag also wakes a sleeping tick, so only a library call already under way delays
    // the thread's end.
    RequestStop();
    // A discovery call may outlast the short wait (Ethernet discovery listens for a second and a
    // half); the thread must not be destroyed, nor its buffers freed, while it runs.
    if (!wait(kPollStopWaitMs)) wait();
}

void tcPollThread::StartPasses(QThread::Priority aePriority)
{
    if (isRunning()) return;
    mbStop.store(false);
    blockSignals(false);
    start(aePriority);
}

void tcPollThread::RequestStop()
{
    blockSignals(true);
    {
        // The flag is set under the tick lock, so SleepTick cannot check it, miss the change and
        // then sleep the full tick without the wake-up.
        std::lock_guard<std::mutex> lcLock(mTickLock);
        mbStop.store(true);
    }
    mTickWake.notify_all();
}

void tcPollThread::RunPoll()
{
    tcConnectLibrary& lrLibrary = tcConnectLibrary::Current();
    if (!mbStop.load())
    {
        const int lnFound = lrLibrary.LocateEnetCameras(mpEnetBuffer.get(), kPollMaxRecords);
        // Checked again after the call: a stop asked for while the library searched hands over
        // nothing.
        if (!mbStop.load()) emit NewEnetDevices(mpEnetBuffer.get(), lnFound);
    }
    if (!mbStop.load())
    {
        const int lnFound = lrLibrary.LocateHSUSBCameras(mpUsbBuffer.get(), kPollMaxRecords);
        if (!mbStop.load()) emit NewUSBDevices(mpUsbBuffer.get(), lnFound);
    }
    // A negative count is never decremented, so such a thread polls until stopped.
    if (mnPassCount > 0) --mnPassCount;
}

void tcPollThread::run()
{
    RunPoll();
    // A count of 0 or 1 is used up by the first pass, so the loop never runs.
    if (mnPassCount == 0) mbStop.store(true);
    int lnTicks = 0;
    while (!mbStop.load())
    {
        // There are 49 sleeping ticks before the second pass and 50 between later ones, about five
        // seconds at 100 ms; the last pass ends the loop without a further sleep.
        if (++lnTicks >= kPollTicksPerPass)
        {
            RunPoll();
            lnTicks = 0;
        }
        if (mnPassCount != 0)
            SleepTick();
        else
            mbStop.store(true);
    }
}

void tcPollThread::SleepTick()
{
    std::unique_lock<std::mutex> lcLock(mTickLock);
    mTickWake.wait_for(lcLock, std::chrono::milliseconds(kPollTickMs), [this] { return mbStop.load(); });
}
