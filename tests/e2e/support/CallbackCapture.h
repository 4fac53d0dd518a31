// CallbackCapture.h - what the library's callbacks delivered, for tests. The callbacks are plain C
// function pointers without a user pointer, so one process-wide capture collects for every handle.
// Each image is copied while the callback runs: the record and its buffer are the library's only
// for the duration of the call.
#pragma once

#include "vxcamlib3.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct tsCapturedImage
{
    int Handle = -1;
    tsImageData Record{};        // Data points to the library's buffer: valid during the call only
    std::vector<uint8_t> Pixels; // the whole buffer: ActiveRows x ActiveCols elements
};

struct tsCapturedError
{
    int Handle = -1;
    int Code = 0;
    int SubCode = 0;
    std::string Text;
};

struct tsCapturedHeartBeat
{
    int Handle = -1;
    tsHeartBeatData Data{};
};

// Which callback a hook runs in.
enum class teCallbackKind
{
    Image,
    HeartBeat,
    Error
};

class tcCallbackCapture
{
public:
    using tfHook = std::function<void(teCallbackKind aeKind, int anHandle)>;
    using tmClock = std::chrono::steady_clock;

    // Forgets everything captured and the hook.
    void Reset();
    // Runs inside every callback, after the capture, on the library's receive thread.
    void SetHook(tfHook afHook);

    std::vector<tsCapturedImage> Images() const;
    std::vector<tsCapturedError> Errors() const;
    std::vector<tsCapturedHeartBeat> HeartBeats() const;
    size_t ImageCount() const;

    // True once at least anCount have been captured, false when the time ran out.
    bool WaitForImages(size_t anCount, tmClock::duration anLimit);
    bool WaitForErrors(size_t anCount, tmClock::duration anLimit);
    bool WaitForHeartBeats(size_t anCount, tmClock::duration anLimit);

    void AddImage(int anHandle, const tsImageData& arImage);
    void AddError(int anHandle, int anCode, int anSubCode, const char* acText);
    void AddHeartBeat(int anHandle, const tsHeartBeatData& arData);

private:
    bool WaitFor(const std::function<bool()>& afDone, tmClock::duration anLimit);
    void RunHook(teCallbackKind aeKind, int anHandle);

    mutable std::mutex mLock;
    std::condition_variable mChanged;
    std::vector<tsCapturedImage> mcImages;
    std::vector<tsCapturedError> mcErrors;
    std::vector<tsCapturedHeartBeat> mcHeartBeats;
    tfHook mfHook;
};

// The process's one capture.
tcCallbackCapture& Capture();

// The C callbacks that feed it.
extern "C" void CaptureImage(int anHandle, tsImageData* apImage);
extern "C" void CaptureError(int anHandle, int anCode, int anSubCode, const char* acText);
extern "C" void CaptureHeartBeat(int anHandle, tsHeartBeatData* apData);
