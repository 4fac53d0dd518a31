// Log.h - named loggers, their registry, the library-wide error ring and log switches.
#pragma once

#include "logging/LogConsumer.h"
#include "vxtypes.h"

#include <atomic>
#include <cstdarg>
#include <functional>
#include <string>

class tcLog
{
public:
    static constexpr int kTagChars = 8;
    static constexpr int kErrorRingLines = 1000;
    static constexpr int kErrorRingLineBytes = 256;

    tcLog(const char* acName, int anLevel);
    tcLog(const char* acName, const char* acTag, int anLevel);
    ~tcLog();
    tcLog(const tcLog&) = delete;
    tcLog& operator=(const tcLog&) = delete;

    void logDebug(int anLevel, const char* acFmt, ...) __attribute__((format(printf, 3, 4)));
    void LogError(const char* acFmt, ...) __attribute__((format(printf, 2, 3)));
    void logSystemError(const char* acFmt, ...) __attribute__((format(printf, 2, 3)));
    void log(int anKind, int anLevel, int anCode, const char* acFmt, va_list arArgs);

    // True when a debug message of this level would be written (lets callers skip work).
    bool WouldLog(int anLevel) const;

    void SetLevel(int anLevel);
    int Level() const;
    const std::string& Name() const { return mName; }
    const char* Tag() const { return mTag; }
    const char* ErrorTag() const { return mErrorTag; }
    const std::string& Description() const { return mDescription; }

    // Replaces the consumer (none = the default consumer); returns the previous one.
    tcLogConsumerPtr SetConsumer(tcLogConsumerPtr apConsumer);
    tcLogConsumerPtr Consumer() const;

    // Registry, under the global log lock.
    static tcLog* FindLog(const char* acName);
    // Walks the registry in name order under the global log lock.
    static void ForEach(const std::function<void(tcLog&)>& arFn);

    // The error ring: index right-aligned in 5, a tab, the line, a line end; up to the first empty slot.
    static std::string DumpErrors();

    static tcLogConsumerPtr DefaultConsumer();
    static void SetDefaultConsumer(tcLogConsumerPtr apConsumer);
    // The "NULL Log Device": the initial default consumer.
    static tcLogConsumerPtr NullDevice();

    static void SetDebugEnabled(bool abOn);
    static bool DebugEnabled();
    static void SetErrorsEnabled(bool abOn);
    static bool ErrorsEnabled();

    // Creates the loggers that exist from library load ("dbgd" and "Heap").
    static void CreateLoadTimeLoggers();
    static void DestroyLoadTimeLoggers();

private:
    void Configure();

    std::atomic<int> mLevel;
    char mTag[kTagChars + 1];
    std::string mName;
    std::string mDescription;
    char mErrorTag[kTagChars + 1];
    tcLogConsumerPtr mConsumer;      // guarded by the global log lock
    tcLogConsumerPtr mErrorConsole;  // stream over standard error, or none
};

// The system's message text for an error code, or "Error %d:Unkown Error".
std::string SystemErrorText(int anCode);
// prefix + ":" + the system's text for errno.
std::string LastErrorText(const char* acPrefix);
