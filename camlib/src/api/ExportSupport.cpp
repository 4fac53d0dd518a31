// ExportSupport.cpp - opening into and closing out of the handle map, the status callback.
#include "api/ExportSupport.h"

#include "logging/Log.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
constexpr int kCloseWaitPollMs = 5;
constexpr int kStatusCode = 1;
constexpr int kStatusSubCode = 0;

std::atomic<tfErrorCallback> gpStatusCallback{nullptr};
} // namespace

int OpenCamera(std::unique_ptr<tcVXCamera> apCamera)
{
    if (!apCamera) return VXRC_FAILED;
    if (apCamera->Initialize() != VXRC_OK || apCamera->Handle() < 0) return VXRC_FAILED;
    const int lnHandle = apCamera->Handle();
    HandleMap::Insert(lnHandle, std::shared_ptr<tcVXCamera>(std::move(apCamera)));
    return lnHandle;
}

int CloseCamera(int anHandle)
{
    {
        // Closing from inside one of the camera's own callbacks would join the thread that runs it.
        const std::shared_ptr<tcVXCamera> lpCamera = HandleMap::Find(anHandle);
        if (!lpCamera) return VXRC_BAD_HANDLE;
        if (lpCamera->InOwnCallback()) return VXRC_FAILED;
    }
    std::shared_ptr<tcVXCamera> lpCamera = HandleMap::Remove(anHandle);
    if (!lpCamera) return VXRC_BAD_HANDLE;
    // Exports still running on other threads hold the camera; time out what they wait for,
    // so they return, and destroy the camera here, never on one of its own threads.
    while (lpCamera.use_count() > 1)
    {
        lpCamera->WaitCompletion(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(kCloseWaitPollMs));
    }
    lpCamera.reset();
    return VXRC_OK;
}

void SetStatusCallback(tfErrorCallback apFn)
{
    gpStatusCallback = apFn;
}

tfErrorCallback StatusCallback()
{
    return gpStatusCallback;
}

void ReportStatus(const char* acText)
{
    if (tfErrorCallback lpFn = gpStatusCallback) lpFn(-1, kStatusCode, kStatusSubCode, acText);
}
