// CallbackHandlerHeartBeats.cpp - the callback bridge's heartbeat relay: a copy made on the camera's
// receive thread, re-emitted and freed on the GUI thread.
#include "CallbackHandler.h"

void tcCallbackHandler::OnHeartBeat(int anHandle, const tsHeartBeatData* apData)
{
    if (apData == nullptr || anHandle != mnHandle.load()) return;
    tsHeartBeatData* lpCopy = new tsHeartBeatData(*apData);
    {
        std::lock_guard<std::mutex> lcGuard(mPendingLock);
        mcPendingHeartBeats.insert(lpCopy);
    }
    emit InternalHeartBeatReceived(lpCopy);
}

void tcCallbackHandler::onInternalHeartBeatReceived(tsHeartBeatData* data)
{
    {
        std::lock_guard<std::mutex> lcGuard(mPendingLock);
        if (mcPendingHeartBeats.erase(data) == 0) return; // not a copy of ours
    }
    emit HeartBeatReceived(data);
    delete data;
}
