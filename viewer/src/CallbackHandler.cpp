// CallbackHandler.cpp - the callback bridge's one instance and its life: the functions the camera
// library calls and how they reach the instance, attaching to a camera, and the state the library's
// threads read. The image road, heartbeats, messages, injection, recording and replay each have a
// file of their own beside this one.
#include "CallbackHandler.h"

#include "CallbackHandlerShared.h"
#include "CheckedConnect.h"
#include "vxcamlib3.h"

#include <cstring>
#include <shared_mutex>
#include <thread>

using CallbackHandlerShared::tsSourcedLogMsg;

namespace
{
constexpr int kHandleHexDigits = 8;
constexpr int kHexBase = 16;

// The instance the library's callbacks reach. A library thread holds the lock shared for the
// whole callback, so the destructor, which clears the pointer under the exclusive lock, waits for
// callbacks still running. A callback on the instance's own thread (a discovery run there) takes
// no lock across the call: destruction happens on that thread, so it cannot overlap, and the call
// may nest into slots that destroy the instance.
std::shared_mutex gInstanceLock;
tcCallbackHandler* gpInstance = nullptr;
std::thread::id gnInstanceThread;

template <typename tfCall> void WithInstance(tfCall&& afCall)
{
    std::shared_lock<std::shared_mutex> lcLock(gInstanceLock);
    tcCallbackHandler* lpInstance = gpInstance;
    if (lpInstance == nullptr) return;
    if (std::this_thread::get_id() == gnInstanceThread) lcLock.unlock();
    afCall(*lpInstance);
}

QString ModelText(const TVXCameraHardware& arHardware)
{
    // The model field need not be terminated.
    return QString::fromLatin1(
        arHardware.ModelNumber,
        static_cast<int>(strnlen(arHardware.ModelNumber, sizeof arHardware.ModelNumber)));
}
} // namespace

tcCallbackHandler* tcCallbackHandler::Instance()
{
    {
        std::shared_lock<std::shared_mutex> lcLock(gInstanceLock);
        if (gpInstance != nullptr) return gpInstance;
    }
    return new tcCallbackHandler(); // publishes itself before it registers any callback
}

void tcCallbackHandler::DestroyInstance()
{
    tcCallbackHandler* lpInstance = nullptr;
    {
        std::shared_lock<std::shared_mutex> lcLock(gInstanceLock);
        lpInstance = gpInstance;
    }
    delete lpInstance;
}

tcCallbackHandler::tcCallbackHandler()
{
    RegisterFrameworkMetaTypes();
    RegisterPlaybackCmdMetaType();
    SetFrameFormat(QString::fromLatin1(CallbackHandlerShared::kFormatPvi));

    // Emitted on a library thread these are queued to the GUI thread; on the GUI thread they run
    // at once.
    ConnectChecked(this, SIGNAL(InternalImageCallbackReceived()), this,
                   SLOT(onInternalImageCallbackReceived()));
    ConnectChecked(this, SIGNAL(InternalHeartBeatReceived(tsHeartBeatData*)), this,
                   SLOT(onInternalHeartBeatReceived(tsHeartBeatData*)));
    ConnectChecked(this, SIGNAL(InternalErrorMessageReceived(tcLogMsg*)), this,
                   SLOT(onInternalErrorMessageReceived(tcLogMsg*)));

    {
        std::unique_lock<std::shared_mutex> lcLock(gInstanceLock);
        gpInstance = this;
        gnInstanceThread = std::this_thread::get_id();
    }
    // The library-wide status callback: discovery reports its progress through it.
    VXSetErrorCallback(-1, &tcCallbackHandler::ErrorCallback);
}

tcCallbackHandler::~tcCallbackHandler()
{
    DeletePlayback();
    const int lnHandle = mnHandle.exchange(-1);
    if (lnHandle != -1)
    {
        VXSetImageDataCallback(lnHandle, nullptr);
        VXSetHeartBeatCallback(lnHandle, nullptr);
        VXSetErrorCallback(lnHandle, nullptr);
    }
    VXSetErrorCallback(-1, nullptr);
    {
        // Waits for callbacks still running on library threads. A camera attached before the last
        // one still has the callbacks registered; from here on they find no instance.
        std::unique_lock<std::shared_mutex> lcLock(gInstanceLock);
        if (gpInstance == this) gpInstance = nullptr;
    }
    std::lock_guard<std::mutex> lcGuard(mPendingLock);
    for (tsHeartBeatData* lpCopy : mcPendingHeartBeats)
        delete lpCopy;
    for (tcLogMsg* lpRecord : mcPendingMessages)
        delete static_cast<tsSourcedLogMsg*>(lpRecord);
}

void tcCallbackHandler::ImageDataCallback(int anHandle, tsImageData* apImage)
{
    WithInstance([&](tcCallbackHandler& arHandler) { arHandler.HandleImageData(anHandle, apImage); });
}

void tcCallbackHandler::HeartBeatCallback(int anHandle, tsHeartBeatData* apData)
{
    WithInstance([&](tcCallbackHandler& arHandler) { arHandler.OnHeartBeat(anHandle, apData); });
}

void tcCallbackHandler::ErrorCallback(int anHandle, int anCode, int anSubCode, const char* acText)
{
    WithInstance([&](tcCallbackHandler& arHandler)
                 { arHandler.OnError(anHandle, anCode, anSubCode, acText); });
}

QString tcCallbackHandler::SourceName() const
{
    std::lock_guard<std::mutex> lcGuard(mStateLock);
    return mcSourceName;
}

QString tcCallbackHandler::RecordingDirectory() const
{
    std::lock_guard<std::mutex> lcGuard(mStateLock);
    return mcRecordingDirectory;
}

void tcCallbackHandler::SetSourceName(const QString& acName)
{
    std::lock_guard<std::mutex> lcGuard(mStateLock);
    mcSourceName = acName;
}

void tcCallbackHandler::SetFrameFormat(const QString& acFormat)
{
    std::lock_guard<std::mutex> lcGuard(mStateLock);
    mcFrameFormat = acFormat;
}

void tcCallbackHandler::SetHandle(int anHandle)
{
    if (anHandle == -1)
    {
        // The library-wide status callback stays registered. A closed handle answers -3 here.
        const int lnPrevious = mnHandle.exchange(-1);
        if (lnPrevious != -1)
        {
            VXSetImageDataCallback(lnPrevious, nullptr);
            VXSetHeartBeatCallback(lnPrevious, nullptr);
            VXSetErrorCallback(lnPrevious, nullptr);
        }
        SetSourceName(QStringLiteral("Unattached"));
    }
    else
    {
        // A camera attached before is not detached: its images carry another handle now.
        mnHandle.store(anHandle);
        VXSetErrorCallback(anHandle, &tcCallbackHandler::ErrorCallback);
        VXSetImageDataCallback(anHandle, &tcCallbackHandler::ImageDataCallback);
        VXSetHeartBeatCallback(anHandle, &tcCallbackHandler::HeartBeatCallback);
        TVXCameraHardware lsHardware{};
        int lnSize = sizeof lsHardware;
        if (VXGetCameraHardwareInfo(anHandle, &lsHardware, &lnSize) == VXRC_OK)
        {
            SetSourceName(QStringLiteral("%1:%2").arg(ModelText(lsHardware)).arg(lsHardware.SerialNumber));
            emit CameraInfo(lsHardware);
        }
        else
        {
            SetSourceName(QStringLiteral("CamHdl %1")
                              .arg(QString::number(static_cast<uint32_t>(anHandle), kHexBase).toUpper(),
                                   kHandleHexDigits, QLatin1Char('0')));
        }
    }
    ClearQueue();
}
