// DbgdHandlers.cpp - registration, look-up and use counting of command handlers.
#include "daemon/DbgdHandlers.h"
#include "daemon/DbgdLevels.h"

#include "logging/Log.h"
#include "vxdbgd.h"

namespace
{
// The debug level of the lookup lines written by Find.
constexpr int kLookupLevel = 10;

// The handler this thread is running, so a handler that removes itself does not wait for itself.
thread_local tcDbgdWB* gpRunningHere = nullptr;
} // namespace

int tcDbgdHandlers::Register(tcDbgdWB* apBee)
{
    // A null handler is refused with -1 and no log line.
    if (apBee == nullptr) return -1;
    const std::string lcToken = apBee->GetToken();
    std::lock_guard<std::mutex> lcGuard(mLock);
    // emplace never replaces an entry: a second handler with the same token is refused and the
    // first one keeps it.
    if (!mHandlers.emplace(lcToken, apBee).second)
    {
        mrLog.LogError("tcDbgd::RegisterWB unable to register %s token handler", lcToken.c_str());
        return -1;
    }
    mrLog.logDebug(kLifecycleLevel, "tcDbgd::RegisterWB registered %s token handler", lcToken.c_str());
    return 0;
}

int tcDbgdHandlers::RemoveToken(tcDbgdWB* apBee, bool abOnlyThisObject)
{
    if (apBee == nullptr) return -1;
    const std::string lcToken = apBee->GetToken();
    std::unique_lock<std::mutex> lcGuard(mLock);
    auto lcIt = mHandlers.find(lcToken);
    // RemoveIfRegistered returns -1 quietly when the token is missing or belongs to another
    // object.
    if (abOnlyThisObject && (lcIt == mHandlers.end() || lcIt->second != apBee)) return -1;
    if (lcIt == mHandlers.end())
    {
        mrLog.LogError("tcDbgd::RemoveWB unable to remove %s token handler", lcToken.c_str());
        return -1;
    }
    tcDbgdWB* lpRemoved = lcIt->second;
    // Erased before the wait, so no new Run can find the handler while the running ones finish.
    mHandlers.erase(lcIt);
    mrLog.logDebug(kLifecycleLevel, "tcDbgd::RemoveWB removing %s token handler", lcToken.c_str());
    // A handler that removes itself from inside its own Run counts once on this thread. Example:
    // with no other clients its count is 1 and lnOwnUse is 1, so the wait returns at once instead
    // of waiting for itself.
    const int lnOwnUse = gpRunningHere == lpRemoved ? 1 : 0;
    // The wait releases mLock, so the decrement in Run can take it. The notify_all in Run wakes
    // the wait to check again.
    mIdle.wait(lcGuard,
               [&]
               {
                   auto lcUse = mRunning.find(lpRemoved);
                   return lcUse == mRunning.end() || lcUse->second <= lnOwnUse;
               });
    return 0;
}

// The caller must already hold mLock; Find takes no lock itself.
tcDbgdWB* tcDbgdHandlers::Find(const std::string& acToken) const
{
    mrLog.logDebug(kLookupLevel, "tcDbgd::GetWB looking for %s ,length = %d", acToken.c_str(),
                   static_cast<int>(acToken.size()));
    auto lcIt = mHandlers.find(acToken);
    if (lcIt == mHandlers.end())
    {
        mrLog.logDebug(kLookupLevel, "tcDbgd::GetWB didn't find %s", acToken.c_str());
        return nullptr;
    }
    mrLog.logDebug(kLookupLevel, "tcDbgd::GetWB found worker bee for %s", acToken.c_str());
    return lcIt->second;
}

bool tcDbgdHandlers::Run(const std::string& acToken, HSocket* apClient, const char* acArgs)
{
    tcDbgdWB* lpBee;
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        lpBee = Find(acToken);
        if (lpBee == nullptr) return false;
        // Counted under the same lock as the lookup, so a Remove cannot erase the handler and
        // return between the lookup and the count.
        ++mRunning[lpBee];
    }
    // The outer value is restored afterwards, so a handler that runs another command on the same
    // thread leaves the mark correct.
    tcDbgdWB* lpOuter = gpRunningHere;
    gpRunningHere = lpBee;
    // Run is called without mLock held, so a handler can call Register, Remove, HelpText or
    // ListTokens without deadlock.
    lpBee->Run(apClient, acArgs);
    gpRunningHere = lpOuter;
    {
        std::lock_guard<std::mutex> lcGuard(mLock);
        auto lcUse = mRunning.find(lpBee);
        if (--lcUse->second == 0) mRunning.erase(lcUse);
    }
    // Wakes every waiting Remove; each one checks its own handler's count again.
    mIdle.notify_all();
    return true;
}

bool tcDbgdHandlers::HelpText(const std::string& acToken, std::string& arHelp) const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    const tcDbgdWB* lpBee = Find(acToken);
    if (lpBee == nullptr) return false;
    // Copied under the lock, while the handler is still known to be registered.
    arHelp = lpBee->GetHelp();
    return true;
}

std::string tcDbgdHandlers::ListTokens() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    std::string lcText = "Available Tokens:\n";
    // std::map keeps the tokens sorted, so the list is in alphabetical order.
    for (const auto& lrEntry : mHandlers)
        lcText += "\t" + lrEntry.first + "\n";
    return lcText;
}

bool tcDbgdHandlers::Empty() const
{
    std::lock_guard<std::mutex> lcGuard(mLock);
    return mHandlers.empty();
}
