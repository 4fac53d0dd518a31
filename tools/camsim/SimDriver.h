// SimDriver.h - a simulated camera on its own clock thread, for in-process tests: the thread moves
// the camera's clock on by the real time that passed, every few ms, and the camera's output goes
// to the callback (from that thread, or from the thread that fed Receive).
#pragma once

#include "SimCamera.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

constexpr uint32_t kSimDriverStepMs = 5;

class tcSimDriver
{
  public:
    tcSimDriver(const tsSimCameraConfig& arConfig, tcSimCamera::tfOutput afOutput,
                uint32_t anStepMs = kSimDriverStepMs);
    // Stops and joins the clock thread.
    ~tcSimDriver();
    tcSimDriver(const tcSimDriver&) = delete;
    tcSimDriver& operator=(const tcSimDriver&) = delete;

    tcSimCamera& Camera() { return mCamera; }
    // Stops the clock; the camera still answers Receive. Idempotent.
    void Stop();

  private:
    void Run();

    tcSimCamera mCamera;
    const uint32_t mnStepMs;
    std::mutex mLock;
    std::condition_variable mWake;
    bool mbStop = false;
    std::thread mThread; // last: starts once everything above exists
};
