// CallbackCapture.cpp - the process-wide capture and the C callbacks.
#include "CallbackCapture.h"

#include <cstring>

namespace
{
// Bytes per pixel: 4 for a binned image, 2 for every other image type.
constexpr size_t kBytes16 = 2;
constexpr size_t kBytes32 = 4;
} // namespace

tcCallbackCapture& Capture()
{
    // A function-local static is created on first use, with thread-safe initialisation, and is
    // shared by the C callbacks and the tests.
    static tcCallbackCapture gcCapture;
    return gcCapture;
}

void tcCallbackCapture::Reset()
{
    std::lock_guard<std::mutex> lLock(mLock);
    mcImages.clear();
    mcErrors.clear();
    mcHeartBeats.clear();
    mfHook = nullptr;
}

void tcCallbackCapture::SetHook(tfHook afHook)
{
    std::lock_guard<std::mutex> lLock(mLock);
    mfHook = std::move(afHook);
}

// Returns a copy taken under the lock, so a test can walk it while the receive thread keeps
// appending.
std::vector<tsCapturedImage> tcCallbackCapture::Images() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mcImages;
}

std::vector<tsCapturedError> tcCallbackCapture::Errors() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mcErrors;
}

std::vector<tsCapturedHeartBeat> tcCallbackCapture::HeartBeats() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mcHeartBeats;
}

size_t tcCallbackCapture::ImageCount() const
{
    std::lock_guard<std::mutex> lLock(mLock);
    return mcImages.size();
}

bool tcCallbackCapture::WaitFor(const std::function<bool()>& afDone, tmClock::duration anLimit)
{
    std::unique_lock<std::mutex> lLock(mLock);
    // The predicate is checked under the lock before any wait and after each wake-up. A count
    // already reached returns true at once, and spurious wake-ups are ignored. On timeout the
    // result is the predicate's last value.
    return mChanged.wait_for(lLock, anLimit, afDone);
}

bool tcCallbackCapture::WaitForImages(size_t anCount, tmClock::duration anLimit)
{
    // The lambda runs inside wait_for with mLock held, so it reads mcImages without racing
    // AddImage.
    return WaitFor([&] { return mcImages.size() >= anCount; }, anLimit);
}

bool tcCallbackCapture::WaitForErrors(size_t anCount, tmClock::duration anLimit)
{
    return WaitFor([&] { return mcErrors.size() >= anCount; }, anLimit);
}

bool tcCallbackCapture::WaitForHeartBeats(size_t anCount, tmClock::duration anLimit)
{
    return WaitFor([&] { return mcHeartBeats.size() >= anCount; }, anLimit);
}

void tcCallbackCapture::RunHook(teCallbackKind aeKind, int anHandle)
{
    // The hook is copied under the lock, so SetHook or Reset can replace mfHook while this copy
    // runs.
    tfHook lfHook;
    {
        std::lock_guard<std::mutex> lLock(mLock);
        lfHook = mfHook;
    }
    // Outside the lock: a hook may call into the library, which must not wait on the test thread.
    if (lfHook) lfHook(aeKind, anHandle);
}

void tcCallbackCapture::AddImage(int anHandle, const tsImageData& arImage)
{
    tsCapturedImage lcImage;
    lcImage.Handle = anHandle;
    lcImage.Record = arImage;
    const size_t lnPixelBytes = arImage.ImageType == VX_IMAGE_TYPE_BINNED ? kBytes32 : kBytes16;
    // With null data or a non-positive size, Pixels stays empty, and the pixel checks then report
    // that no buffer was captured.
    if (arImage.Data != nullptr && arImage.ActiveRows > 0 && arImage.ActiveCols > 0)
    {
        // Widened to size_t before multiplying. For example, 48 x 96 pixels at 2 bytes each is
        // 9216 bytes, and 18432 bytes when binned.
        const size_t lnBytes = static_cast<size_t>(arImage.ActiveRows) * arImage.ActiveCols * lnPixelBytes;
        const uint8_t* lpData = static_cast<const uint8_t*>(arImage.Data);
        lcImage.Pixels.assign(lpData, lpData + lnBytes);
    }
    {
        std::lock_guard<std::mutex> lLock(mLock);
        mcImages.push_back(std::move(lcImage));
    }
    // Waiters are notified after the lock is released. The hook runs last, so it already sees this
    // image in Images().
    mChanged.notify_all();
    RunHook(teCallbackKind::Image, anHandle);
}

void tcCallbackCapture::AddError(int anHandle, int anCode, int anSubCode, const char* acText)
{
    {
        std::lock_guard<std::mutex> lLock(mLock);
        // A null text is stored as an empty string.
        mcErrors.push_back(tsCapturedError{anHandle, anCode, anSubCode, acText != nullptr ? acText : ""});
    }
    mChanged.notify_all();
    RunHook(teCallbackKind::Error, anHandle);
}

void tcCallbackCapture::AddHeartBeat(int anHandle, const tsHeartBeatData& arData)
{
    {
        std::lock_guard<std::mutex> lLock(mLock);
        mcHeartBeats.push_back(tsCapturedHeartBeat{anHandle, arData});
    }
    mChanged.notify_all();
    RunHook(teCallbackKind::HeartBeat, anHandle);
}

extern "C" void CaptureImage(int anHandle, tsImageData* apImage)
{
    // A null record captures nothing and runs no hook.
    if (apImage != nullptr) Capture().AddImage(anHandle, *apImage);
}

extern "C" void CaptureError(int anHandle, int anCode, int anSubCode, const char* acText)
{
    Capture().AddError(anHandle, anCode, anSubCode, acText);
}

extern "C" void CaptureHeartBeat(int anHandle, tsHeartBeatData* apData)
{
    // The record points into the receive buffer, unaligned: copy it byte for byte.
    tsHeartBeatData lsData{};
    // With a null pointer, a zeroed record is still captured and the hook still runs.
    if (apData != nullptr) std::memcpy(&lsData, apData, sizeof lsData);
    Capture().AddHeartBeat(anHandle, lsData);
}
