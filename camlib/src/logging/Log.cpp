// Log.cpp - named loggers, the registry, the error ring and the global log lock.
#include "logging/Log.h"

#include "logging/LogLine.h"
#include "NumberConstants.h"
#include "sinks/LogNull.h"
#include "sinks/LogStream.h"
#include "sinks/MakeLogConsumer.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <mutex>
#include <time.h>
#include <vector>

namespace
{
// Longer formatted text is cut by vsnprintf before the system error text is appended.
constexpr size_t kFormatBufferBytes = 1024;
// Leaves room for the terminating NUL of a TCLOG_TEXT_BYTES field.
constexpr size_t kMaxTextChars = TCLOG_TEXT_BYTES - 1;
constexpr long kNanosPerMilli = 1000000;

using tcRingLine = std::array<char, tcLog::kErrorRingLineBytes>;

// Library-wide logging state. Made on first use and never destroyed, so loggers that live in
// static objects can still log while the process exits.
struct tsLogGlobals
{
    std::recursive_mutex Lock; // re-entrant: a sink may log while writing
    // Keyed by name, so a second logger with the same name replaces the first in the map. The
    // destructor removes an entry only while it still points at that logger.
    std::map<std::string, tcLog*> Registry;
    tcLogConsumerPtr NullDevice = std::make_shared<tcLogNull>();
    // Starts as the null device, so a logger made before SetDefaultConsumer writes nowhere unless
    // its _LOGURI variable names a sink.
    tcLogConsumerPtr DefaultConsumer = NullDevice;
    // Filled with kErrorRingLines empty lines by the first Configure. An empty line marks where
    // DumpErrors stops.
    std::vector<tcRingLine> Ring;
    // The next slot to write. It wraps, so once kErrorRingLines errors have been logged, each new
    // one overwrites the oldest.
    int RingPosition = 0;
    tcLog* LoadTimeDbgd = nullptr;
    tcLog* LoadTimeHeap = nullptr;
};

tsLogGlobals& Globals()
{
    static tsLogGlobals* gpGlobals = new tsLogGlobals;
    return *gpGlobals;
}

// Process-wide switches, read without the lock.
std::atomic<bool> gbDebugEnabled{true};
std::atomic<bool> gbErrorsEnabled{true};

void CopyTag(char* apDest, const char* acSource)
{
    // %8.8s right-aligns and cuts at 8 characters: "Heap" gets four leading spaces, and a longer
    // name keeps its first 8.
    snprintf(apDest, tcLog::kTagChars + 1, "%8.8s", acSource ? acSource : "");
}

void CopyBounded(char* apDest, size_t anDestBytes, const std::string& acText)
{
    // anDestBytes must be at least 1; the text is cut to fit and always NUL-terminated.
    const size_t lnCount = std::min(acText.size(), anDestBytes - 1);
    memcpy(apDest, acText.data(), lnCount);
    apDest[lnCount] = '\0';
}
} // namespace

tcLog::tcLog(const char* acName, int anLevel) : tcLog(acName, nullptr, anLevel) {}

tcLog::tcLog(const char* acName, const char* acTag, int anLevel) : mLevel(anLevel), mName(acName ? acName : "")
{
    CopyTag(mTag, mName.c_str());
    // The error tag differs from the name only when one is given, as "dbgd" gets "Debug" in
    // CreateLoadTimeLoggers.
    CopyTag(mErrorTag, acTag ? acTag : mName.c_str());
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    mConsumer = lrGlobals.DefaultConsumer;
    lrGlobals.Registry[mName] = this;
    // Configure runs with the global lock held, after the default consumer is taken, so
    // environment settings override it.
    Configure();
}

tcLog::~tcLog()
{
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    auto lcIt = lrGlobals.Registry.find(mName);
    if (lcIt != lrGlobals.Registry.end() && lcIt->second == this) lrGlobals.Registry.erase(lcIt);
}

// Runs under the global log lock.
void tcLog::Configure()
{
    tsLogGlobals& lrGlobals = Globals();
    // Done by whichever logger is constructed first.
    if (lrGlobals.Ring.empty()) lrGlobals.Ring.assign(kErrorRingLines, tcRingLine{});

    if (getenv("TCLOG_NO_ERRORLOG") != nullptr)
    {
        // Standard output belongs to the "cout" sink; the notice goes to standard error.
        std::cerr << "tcLog: Disabling Error Logging!!!" << std::endl;
        // Turns errors off for the whole process, and each logger constructed later prints the
        // notice again.
        gbErrorsEnabled = false;
    }

    // Example: a logger named "Heap" reads Heap_DEBUGLEVEL. A value of "5" sets level 5; text with
    // no leading digits gives 0.
    const std::string lcLevelVar = mName + "_DEBUGLEVEL";
    if (const char* lcLevel = getenv(lcLevelVar.c_str()))
        mLevel = static_cast<int>(strtol(lcLevel, nullptr, kDecimalBase));

    const std::string lcUriVar = mName + "_LOGURI";
    if (const char* lcUri = getenv(lcUriVar.c_str()))
    {
        tcLogConsumerPtr lpConsumer = MakeLogConsumer(lcUri);
        // If MakeLogConsumer yields no sink, the default consumer is kept.
        mConsumer = lpConsumer ? lpConsumer : lrGlobals.DefaultConsumer;
    }

    // Unless suppressed, each logger gets its own standard-error sink, which echoes every error
    // line.
    if (getenv("TCLOG_SUPPRESS_ERR_CONSOLE") == nullptr)
        mErrorConsole = std::make_shared<tcLogStream>(&std::cerr, ",cerr");

    mDescription = "Log object for " + mName;
    if (getenv("TCLOG_VERBOSE") != nullptr)
        std::cerr << mDescription << " Level = " << mLevel.load() << " [" << mConsumer->Description() << " ]" << std::endl;
}

// A positive level logs its own level and every level below it; a negative level selects one level
// only. Example: level 3 logs levels up to 3, while level -3 logs level 3 alone.
bool tcLog::WouldLog(int anLevel) const
{
    const int lnLevel = Level();
    return gbDebugEnabled && (lnLevel >= anLevel || lnLevel == -anLevel);
}

void tcLog::logDebug(int anLevel, const char* acFmt, ...)
{
    // Checked before va_start, so a filtered line costs no formatting.
    if (!WouldLog(anLevel)) return;
    va_list lsArgs;
    va_start(lsArgs, acFmt);
    log(TCLOG_KIND_DBG, anLevel, 0, acFmt, lsArgs);
    va_end(lsArgs);
}

void tcLog::LogError(const char* acFmt, ...)
{
    if (!gbErrorsEnabled) return;
    va_list lsArgs;
    va_start(lsArgs, acFmt);
    log(TCLOG_KIND_ERR, 0, 0, acFmt, lsArgs);
    va_end(lsArgs);
}

void tcLog::logSystemError(const char* acFmt, ...)
{
    // errno is read first, before any other call can change it.
    const int lnCode = errno;
    if (!gbErrorsEnabled) return;
    va_list lsArgs;
    va_start(lsArgs, acFmt);
    log(TCLOG_KIND_ERR, 0, lnCode, acFmt, lsArgs);
    va_end(lsArgs);
}

void tcLog::log(int anKind, int anLevel, int anCode, const char* acFmt, va_list arArgs)
{
    tcLogMsg lsMsg;
    // Zeroed so that the tag copy below stays NUL-terminated.
    memset(&lsMsg, 0, sizeof lsMsg);
    struct timespec lsNow;
    clock_gettime(CLOCK_REALTIME, &lsNow);
    lsMsg.Kind = anKind;
    lsMsg.Time = static_cast<int64_t>(lsNow.tv_sec);
    lsMsg.Millis = static_cast<int32_t>(lsNow.tv_nsec / kNanosPerMilli) % kMillisPerSecond;
    lsMsg.Level = anLevel;
    lsMsg.Code = anCode;
    const char* lcTag = anKind == TCLOG_KIND_ERR ? mErrorTag : mTag;
    strncpy(lsMsg.Tag, lcTag, sizeof lsMsg.Tag - 1);

    char lcFormatted[kFormatBufferBytes];
    // On a formatting failure the raw format goes to standard error and the line is dropped, with
    // no sink write or ring entry.
    if (acFmt == nullptr || vsnprintf(lcFormatted, sizeof lcFormatted, acFmt, arArgs) < 0)
    {
        std::cerr << "tcLog::log(...) Error formatting message. unformatted: " << (acFmt ? acFmt : "") << std::endl;
        return;
    }
    std::string lcText(lcFormatted);
    // The text becomes the formatted message, a colon, then the system's text for the code.
    if (anCode != 0) lcText += ":" + SystemErrorText(anCode);
    CopyBounded(lsMsg.Text, kMaxTextChars + 1, lcText);

    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    if (anKind == TCLOG_KIND_ERR)
    {
        // The ring slot is filled under the lock too, so a concurrent dump never reads half a line.
        const std::string lcLine = FormatLogLine(lsMsg);
        tcRingLine& lrSlot = lrGlobals.Ring[static_cast<size_t>(lrGlobals.RingPosition)];
        lrGlobals.RingPosition = (lrGlobals.RingPosition + 1) % kErrorRingLines;
        CopyBounded(lrSlot.data(), lrSlot.size(), lcLine);
    }
    // Writing under the global lock keeps lines from different threads whole and in the same order
    // across sinks.
    if (mConsumer) mConsumer->Write(lsMsg);
    if (anKind == TCLOG_KIND_ERR && mErrorConsole) mErrorConsole->Write(lsMsg);
}

void tcLog::SetLevel(int anLevel)
{
    mLevel = anLevel;
}

int tcLog::Level() const
{
    return mLevel;
}

tcLogConsumerPtr tcLog::SetConsumer(tcLogConsumerPtr apConsumer)
{
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    tcLogConsumerPtr lpPrevious = mConsumer;
    // A null consumer falls back to the current default. The previous consumer is returned so the
    // caller can restore it.
    mConsumer = apConsumer ? std::move(apConsumer) : lrGlobals.DefaultConsumer;
    return lpPrevious;
}

tcLogConsumerPtr tcLog::Consumer() const
{
    std::lock_guard<std::recursive_mutex> lcGuard(Globals().Lock);
    return mConsumer;
}

tcLog* tcLog::FindLog(const char* acName)
{
    if (acName == nullptr) return nullptr;
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    auto lcIt = lrGlobals.Registry.find(acName);
    return lcIt == lrGlobals.Registry.end() ? nullptr : lcIt->second;
}

void tcLog::ForEach(const std::function<void(tcLog&)>& arFn)
{
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    // The function runs under the global lock, so logging from other threads waits until ForEach
    // returns.
    for (auto& lrEntry : lrGlobals.Registry) arFn(*lrEntry.second);
}

// Lists slots in slot order, not by age, so after the ring wraps the oldest line may sit mid-list.
// The walk stops at the first empty slot.
std::string tcLog::DumpErrors()
{
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    std::string lcOut;
    char lcIndex[32];
    for (size_t lnSlot = 0; lnSlot < lrGlobals.Ring.size(); ++lnSlot)
    {
        const tcRingLine& lrLine = lrGlobals.Ring[lnSlot];
        if (lrLine[0] == '\0') break;
        // A five-wide slot index, then a tab and the line.
        snprintf(lcIndex, sizeof lcIndex, "%5zu", lnSlot);
        lcOut += lcIndex;
        lcOut += '\t';
        lcOut += lrLine.data();
        lcOut += '\n';
    }
    return lcOut;
}

tcLogConsumerPtr tcLog::DefaultConsumer()
{
    std::lock_guard<std::recursive_mutex> lcGuard(Globals().Lock);
    return Globals().DefaultConsumer;
}

void tcLog::SetDefaultConsumer(tcLogConsumerPtr apConsumer)
{
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    // A null consumer resets to the null device. Loggers already made keep the consumer they took.
    lrGlobals.DefaultConsumer = apConsumer ? std::move(apConsumer) : lrGlobals.NullDevice;
}

tcLogConsumerPtr tcLog::NullDevice()
{
    // No lock: NullDevice is set when the globals are made and never reassigned.
    return Globals().NullDevice;
}

void tcLog::SetDebugEnabled(bool abOn)
{
    gbDebugEnabled = abOn;
}

bool tcLog::DebugEnabled()
{
    return gbDebugEnabled;
}

void tcLog::SetErrorsEnabled(bool abOn)
{
    gbErrorsEnabled = abOn;
}

bool tcLog::ErrorsEnabled()
{
    return gbErrorsEnabled;
}

// A repeat call makes no second logger while the first still exists.
void tcLog::CreateLoadTimeLoggers()
{
    constexpr int kDbgdLevel = 0;
    constexpr int kHeapLevel = 8;
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    if (lrGlobals.LoadTimeDbgd == nullptr) lrGlobals.LoadTimeDbgd = new tcLog("dbgd", "Debug", kDbgdLevel);
    if (lrGlobals.LoadTimeHeap == nullptr) lrGlobals.LoadTimeHeap = new tcLog("Heap", kHeapLevel);
}

void tcLog::DestroyLoadTimeLoggers()
{
    tsLogGlobals& lrGlobals = Globals();
    std::lock_guard<std::recursive_mutex> lcGuard(lrGlobals.Lock);
    // delete on a null pointer does nothing, so a call without CreateLoadTimeLoggers, or a second
    // call, only resets the pointers.
    delete lrGlobals.LoadTimeDbgd;
    delete lrGlobals.LoadTimeHeap;
    lrGlobals.LoadTimeDbgd = nullptr;
    lrGlobals.LoadTimeHeap = nullptr;
}

std::string SystemErrorText(int anCode)
{
    char lcBuffer[256];
    // GNU strerror_r may return a static string instead of filling the buffer.
    const char* lcText = strerror_r(anCode, lcBuffer, sizeof lcBuffer);
    // Unknown codes, whether they come back as null or as the "Unknown error" text, get a message
    // carrying the number instead.
    if (lcText == nullptr || strncmp(lcText, "Unknown error", strlen("Unknown error")) == 0)
    {
        snprintf(lcBuffer, sizeof lcBuffer, "Error %d:Unkown Error", anCode);
        return lcBuffer;
    }
    return lcText;
}

std::string LastErrorText(const char* acPrefix)
{
    // errno is captured before any other call runs.
    const int lnCode = errno;
    return std::string(acPrefix ? acPrefix : "") + ":" + SystemErrorText(lnCode);
}
