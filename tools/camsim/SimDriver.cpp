// SimDriver.cpp - the clock thread.
#include "SimDriver.h"

#include <chrono>

// Advances a camera's clock from its own thread. Every mnStepMs (kSimDriverStepMs when 0 is
// given), Run passes the whole milliseconds elapsed since the last advance to Advance, outside the
// lock. Stop sets the flag under the lock and wakes the thread; called from that thread itself, it
// skips the join.
tcSimDriver::tcSimDriver(const tsSimCameraConfig& arConfig, tcSimCamera::tfOutput afOutput, uint32_t anStepMs)
    : mCamera(arConfig), mnStepMs(anStepMs == 0 ? kSimDriverStepMs : anStepMs)
{
    mCamera.SetOutput(std::move(afOutput));
    mThread = std::thread(&tcSimDriver::Run, this);
}

tcSimDriver::~tcSimDriver()
{
    Stop();
}

void tcSimDriver::Stop()
{
    {
        std::lock_guard<std::mutex> lLock(mLock);
        mbStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable() && mThread.get_id() != std::this_thread::get_id()) mThread.join();
}

void tcSimDriver::Run()
{
    using namespace std::chrono;
    steady_clock::time_point lnLast = steady_clock::now();
    std::unique_lock<std::mutex> lLock(mLock);
    // wait_for returns true once mbStop is set, which ends the loop; after a timeout it returns
    // false and a step follows.
    while (!mWake.wait_for(lLock, milliseconds(mnStepMs), [this] { return mbStop; }))
    {
        // Whole milliseconds only; the rest carries over to the next step.
        const milliseconds lnElapsed = duration_cast<milliseconds>(steady_clock::now() - lnLast);
        if (lnElapsed.count() <= 0) continue;
        // lnLast moves by the counted milliseconds only, so the leftover fraction counts toward
        // the next step.
        lnLast += lnElapsed;
        // Unlocked while Advance runs, so Stop can take the lock and set the flag meanwhile.
        lLock.unlock();
        mCamera.Advance(static_cast<uint32_t>(lnElapsed.count()));
        lLock.lock();
    }
}
