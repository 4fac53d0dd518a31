// CallbackHandlerMessages.cpp - the callback bridge's error and status messages: a log record made
// on the library's thread with the bridge's source name, re-emitted and freed on the GUI thread.
#include "CallbackHandler.h"

#include "CallbackHandlerShared.h"

#include <QDateTime>

#include <cstring>

using CallbackHandlerShared::tsSourcedLogMsg;

namespace
{
constexpr int kKindOfCodeMask = 0xFF;
constexpr int kCodeDebug = 0;
constexpr int kCodeEvent = 1;
constexpr int kMessageMsPerSecond = 1000;
const char* const kNoText = "NULL";

int KindOfCode(int anCode)
{
    switch (anCode & kKindOfCodeMask)
    {
    case kCodeDebug:
        return TCLOG_KIND_DBG;
    case kCodeEvent:
        return TCLOG_KIND_EVT;
    default:
        return TCLOG_KIND_ERR;
    }
}
} // namespace

void tcCallbackHandler::OnError(int anHandle, int anCode, int anSubCode, const char* acText)
{
    if (anHandle != -1 && anHandle != mnHandle.load()) return;
    tsSourcedLogMsg* lpRecord = new tsSourcedLogMsg{};
    lpRecord->Kind = KindOfCode(anCode);
    const qint64 lnNowMs = QDateTime::currentMSecsSinceEpoch();
    lpRecord->Time = lnNowMs / kMessageMsPerSecond;
    lpRecord->Millis = static_cast<int32_t>(lnNowMs % kMessageMsPerSecond);
    lpRecord->Level = 0;
    lpRecord->Code = static_cast<uint8_t>(anSubCode);
    const char* lcText = acText != nullptr ? acText : kNoText;
    memcpy(lpRecord->Text, lcText, strnlen(lcText, kMaxTextChars)); // the rest stays NUL
    lpRecord->Source = SourceName();
    {
        std::lock_guard<std::mutex> lcGuard(mPendingLock);
        mcPendingMessages.insert(lpRecord);
    }
    emit InternalErrorMessageReceived(lpRecord);
}

void tcCallbackHandler::onInternalErrorMessageReceived(tcLogMsg* data)
{
    {
        std::lock_guard<std::mutex> lcGuard(mPendingLock);
        if (mcPendingMessages.erase(data) == 0) return; // not a record of ours
    }
    tsSourcedLogMsg* lpRecord = static_cast<tsSourcedLogMsg*>(data);
    emit ErrorMessageReceived(*lpRecord);
    emit ErrorMessageReceived(*lpRecord, lpRecord->Source);
    delete lpRecord;
}
