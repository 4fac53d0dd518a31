// DbgdHandlers.h - the daemon's map from token to command handler, safe against registrations and
// removals while clients run commands.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>

class HSocket;
class tcDbgdWB;
class tcLog;

class tcDbgdHandlers
{
public:
    explicit tcDbgdHandlers(tcLog& arLog) : mrLog(arLog) {}

    int Register(tcDbgdWB* apBee);
    // Returns once no other thread runs the removed handler (the thread running it may remove it).
    int Remove(tcDbgdWB* apBee) { return RemoveToken(apBee, false); }
    // As Remove, but only when this very object answers its token.
    int RemoveIfRegistered(tcDbgdWB* apBee) { return RemoveToken(apBee, true); }

    // Runs the token's handler; false when no handler answers the token.
    bool Run(const std::string& acToken, HSocket* apClient, const char* acArgs);
    // The help text of the token's handler; false when there is none.
    bool HelpText(const std::string& acToken, std::string& arHelp) const;
    std::string ListTokens() const;
    bool Empty() const;

private:
    int RemoveToken(tcDbgdWB* apBee, bool abOnlyThisObject);
    // Looks the token up under the lock, logging as the daemon's lookup does.
    tcDbgdWB* Find(const std::string& acToken) const;

    tcLog& mrLog;
    mutable std::mutex mLock;
    std::condition_variable mIdle;
    std::map<std::string, tcDbgdWB*> mHandlers; // not owned
    std::map<tcDbgdWB*, int> mRunning;          // clients inside each handler's Run
};
