// DbgdWB_log.cpp - the LOG command and its sub-commands.
#include "daemon/DbgdWB_log.h"

#include "configuration/Tokenizer.h"
#include "daemon/DbgdCommand.h"
#include "daemon/DbgdSinkMaker.h"
#include "logging/Log.h"
#include "sinks/LogBuffer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace
{
constexpr int kLogDetailLevel = 5;
constexpr int kLevelBase = 10;
constexpr const char* kLogUriSeparators = ":/";
constexpr const char* kFileScheme = "file";
constexpr const char* kStandardOutputWord = "-";
constexpr const char* kNoSinkWord = ".";
// The whole answer that Get and Dump give when they have nothing to report.
constexpr const char* kNoSuchLog = "ERROR";

// The sub-commands, matched on the start of the argument text in this order.
enum class teLogCommand
{
    List,
    Dir,
    Uri,
    Set,
    Get,
    Enable,
    Dump,
    Errs,
    Unknown
};

// The match is a case-sensitive prefix of the raw argument text, so "SET net 3" chooses Set and
// "LISTING" chooses List. The first entry that matches wins.
teLogCommand Choose(const std::string& acArgs)
{
    static const std::pair<const char*, teLogCommand> kCommands[] = {
        {"LIST", teLogCommand::List}, {"DIR", teLogCommand::Dir},   {"URI", teLogCommand::Uri},
        {"SET", teLogCommand::Set},   {"GET", teLogCommand::Get},   {"ENABLE", teLogCommand::Enable},
        {"DUMP", teLogCommand::Dump}, {"ERRS", teLogCommand::Errs},
    };
    for (const auto& lrCommand : kCommands)
        if (acArgs.compare(0, std::char_traits<char>::length(lrCommand.first), lrCommand.first) == 0)
            return lrCommand.second;
    return teLogCommand::Unknown;
}

// The integer value of a word as atoi reads it, kept within int.
int IntegerValue(const std::string& acWord)
{
    // Lenient like atoi: "7x" gives 7, "abc" gives 0, and an overflow, which strtol answers as
    // LONG_MAX or LONG_MIN, is clamped to the int range.
    const long lnValue = strtol(acWord.c_str(), nullptr, kLevelBase);
    if (lnValue > INT_MAX) return INT_MAX;
    if (lnValue < INT_MIN) return INT_MIN;
    return static_cast<int>(lnValue);
}

// An optional sign and digits only: the word names a buffer size.
bool IsNumberWord(const std::string& acWord)
{
    // "+12" and "-3" count as number words. "-" alone does not, because it needs a digit after the
    // sign; SinkForWord tests for it first anyway.
    const size_t lnDigits = acWord[0] == '-' || acWord[0] == '+' ? 1 : 0;
    return acWord.size() > lnDigits && acWord.find_first_not_of("0123456789", lnDigits) == std::string::npos;
}

// A whole number of buffer lines 1..kMaxLines, as the "buff:" URI takes it.
bool BufferLines(const std::string& acWord, int& arLines)
{
    // A signed word such as "-3" is a number word but is refused here, so it is logged as a
    // refused buffer size rather than tried as a file name.
    if (acWord[0] == '-' || acWord[0] == '+') return false;
    errno = 0;
    const long lnLines = strtol(acWord.c_str(), nullptr, kLevelBase);
    // 0, negative counts and anything above tcLogBuffer::kMaxLines are refused.
    if (errno != 0 || lnLines < 1 || lnLines > tcLogBuffer::kMaxLines) return false;
    arLines = static_cast<int>(lnLines);
    return true;
}

// A missing word answers an empty string, which no logger name matches.
std::string Word(const std::vector<std::string>& acWords, size_t anIndex)
{
    return anIndex < acWords.size() ? acWords[anIndex] : std::string();
}

// " [" description "]" of the logger's sink.
std::string SinkText(const tcLog& arLogger)
{
    const tcLogConsumerPtr lpSink = arLogger.Consumer();
    return lpSink ? " [" + lpSink->Description() + "]" : "";
}
} // namespace

const char* const tcDbgdWB_log::kHelp =
    "LOG:LIST \n"
    "LOG:SET <name> <level> [file]\n"
    "LOG:GET <name>\n"
    "LOG:DUMP <name>\n"
    "LOG:ENABLE <1|0>\n"
    "   LIST lists all known debug loggers\n"
    "   SET allows setting of specified logs level\n"
    "   and file. setting a level w/o a file will close any open file\n"
    "   if file is a number, a circular buffer of that many lines will be created\n"
    "   GET will result in the level to be reported back\n"
    "   DUMP will dump the contents of a log buffer\n"
    "   ERRS will dump the contents of the error buffer\n"
    "   ENABLE turns on and off all logging globally\n";

tcDbgdWB_log::tcDbgdWB_log(tcLog& arLog, tcDbgdSinkMaker& arSinks)
    : tcDbgdWB("LOG", kHelp), mrLog(arLog), mrSinks(arSinks)
{
}

void tcDbgdWB_log::Run(HSocket* apClient, const char* acArgs)
{
    const std::string lcArgs = acArgs != nullptr ? acArgs : "";
    mrLog.logDebug(kLogDetailLevel, "tcDbgdWB_log:Run command = %s", lcArgs.c_str());
    // The words are split once and handed on, while Choose and Uri also look at the raw text.
    const tmWords lcWords = SplitDbgdWords(lcArgs);
    switch (Choose(lcArgs))
    {
    case teLogCommand::List:
        List(apClient);
        break;
    case teLogCommand::Dir:
        Dir(apClient);
        break;
    case teLogCommand::Uri:
        Uri(lcArgs, lcWords);
        break;
    case teLogCommand::Set:
        Set(lcWords);
        break;
    case teLogCommand::Get:
        Get(apClient, lcWords);
        break;
    case teLogCommand::Enable:
        Enable(lcWords);
        break;
    case teLogCommand::Dump:
        Dump(apClient, lcWords);
        break;
    case teLogCommand::Errs:
        Answer(apClient, tcLog::DumpErrors().c_str());
        break;
    // An unknown sub-command only logs; the client gets no answer.
    case teLogCommand::Unknown:
        mrLog.logDebug(kLogDetailLevel, "tcDbgdWB_log: unknown command = %s", lcArgs.c_str());
        break;
    }
}

void tcDbgdWB_log::List(HSocket* apClient)
{
    std::string lcText;
    // One line per logger: "name = level [sink] (description)". The bracket part is left out when
    // the logger has no sink.
    tcLog::ForEach(
        [&](tcLog& arLogger)
        {
            lcText += arLogger.Name() + " = " + std::to_string(arLogger.Level()) + SinkText(arLogger) + " (" +
                      arLogger.Description() + ")\n";
        });
    Answer(apClient, lcText.c_str(), static_cast<int>(lcText.size()));
}

void tcDbgdWB_log::Dir(HSocket* apClient)
{
    std::string lcText;
    tcLog::ForEach(
        [&](tcLog& arLogger)
        {
            const tcLogConsumerPtr lpSink = arLogger.Consumer();
            const std::string lcSink =
                lpSink ? std::string(lpSink->TypeName()) + lpSink->Parameters() : "UNK";
            lcText += arLogger.Name() + "," + std::to_string(arLogger.Level()) + "," + lcSink + " (" +
                      arLogger.Description() + ")\n";
        });
    Answer(apClient, lcText.c_str(), static_cast<int>(lcText.size()));
}

// Only logs and answers whether FindLog knows the name. Get and Dump ignore its answer, because
// WithLogger decides what is found.
bool tcDbgdWB_log::LookUp(const std::string& acName)
{
    mrLog.logDebug(kLogDetailLevel, "tcDbgdWB_Log::Looking for log name %s (%d)", acName.c_str(),
                   static_cast<int>(acName.size()));
    return tcLog::FindLog(acName.c_str()) != nullptr;
}

// Runs afOn on the first registered logger with the name, together with its override record, which
// mOverrides creates on first use. afOn runs inside ForEach, so callers make any sink before
// calling this.
bool tcDbgdWB_log::WithLogger(const std::string& acName, const tfOnLogger& afOn)
{
    bool lbFound = false;
    tcLog::ForEach(
        [&](tcLog& arLogger)
        {
            if (lbFound || arLogger.Name() != acName) return;
            lbFound = true;
            std::lock_guard<std::mutex> lcGuard(mOverrideLock);
            tsLogOverride& lrOverride = mOverrides[acName];
            // A logger of the same name made after the one the record was for: start afresh.
            if (lrOverride.Log != &arLogger) lrOverride = tsLogOverride{&arLogger, nullptr, nullptr, nullptr};
            afOn(arLogger, lrOverride);
        });
    return lbFound;
}

void tcDbgdWB_log::Get(HSocket* apClient, const tmWords& acWords)
{
    const std::string lcName = Word(acWords, 1);
    LookUp(lcName);
    std::string lcText;
    const bool lbFound = WithLogger(
        lcName, [&](tcLog& arLogger, tsLogOverride&)
        { lcText = arLogger.Name() + " = " + std::to_string(arLogger.Level()) + SinkText(arLogger) + "\n"; });
    Answer(apClient, lbFound ? lcText.c_str() : kNoSuchLog);
}

tcLogConsumerPtr tcDbgdWB_log::SinkForWord(const std::string& acWord)
{
    tcLogConsumerPtr lpSink;
    int lnLines = 0;
    // The order of the choices matters. "-" is standard output; a number word is a buffer, so "SET
    // net 4 200" makes a 200-line buffer; a plain name is a file, so "SET net 4 out.log" makes a
    // file; anything else is refused.
    if (acWord == kStandardOutputWord)
        lpSink = mrSinks.StandardOutput();
    else if (IsNumberWord(acWord))
    {
        if (BufferLines(acWord, lnLines)) lpSink = mrSinks.Buffer(lnLines);
        if (!lpSink)
            mrLog.LogError("tcDbgdWB_log: buffer size %s refused (1 to %d lines)", acWord.c_str(),
                           tcLogBuffer::kMaxLines);
        // Returns early so a failed buffer is logged only with its size error.
        return lpSink;
    }
    else if (IsPlainSinkName(acWord))
        lpSink = mrSinks.File(acWord);
    else
    {
        mrLog.LogError("tcDbgdWB_log: file sink %s refused (a plain name in the log folder only)",
                       acWord.c_str());
        return nullptr;
    }
    if (!lpSink) mrLog.LogError("tcDbgdWB_log: unable to make the sink %s", acWord.c_str());
    return lpSink;
}

void tcDbgdWB_log::Set(const tmWords& acWords)
{
    const std::string lcName = Word(acWords, 1);
    if (!LookUp(lcName)) return;
    if (acWords.size() < 3)
    {
        mrLog.logDebug(kLogDetailLevel, "No level specified in Set");
        return;
    }
    // The level is read leniently, so a non-numeric level word sets level 0.
    const int lnLevel = IntegerValue(acWords[2]);
    const bool lbFileWord = acWords.size() > 3;
    // Made before the registry's lock is taken: opening a file or a socket may take a while.
    tcLogConsumerPtr lpSink;
    // A fourth word of "." keeps the current sink and changes only the level. A refused sink word
    // behaves the same, since neither branch below runs. Without a fourth word, the daemon's
    // override is removed.
    if (lbFileWord && acWords[3] != kNoSinkWord) lpSink = SinkForWord(acWords[3]);

    WithLogger(lcName,
               [&](tcLog& arLogger, tsLogOverride& arOverride)
               {
                   arLogger.SetLevel(lnLevel);
                   mrLog.logDebug(kLogDetailLevel, "tcDbgdWB_log::Set %s to %d", lcName.c_str(), lnLevel);
                   if (lpSink)
                       Install(arLogger, arOverride, lpSink, false);
                   else if (!lbFileWord)
                       Restore(arLogger, arOverride);
               });
}

tcLogConsumerPtr tcDbgdWB_log::SinkForUri(const std::string& acUri)
{
    // The scheme is the first token split on ':' and '/'. Any scheme other than "file" goes to the
    // sink maker as the whole URI.
    const std::vector<std::string> lcTokens = SplitString(acUri, kLogUriSeparators);
    if (lcTokens.empty() || lcTokens[0] != kFileScheme)
    {
        tcLogConsumerPtr lpSink = mrSinks.FromUri(acUri);
        if (!lpSink) mrLog.LogError("tcDbgdWB_log: unable to make a sink for %s", acUri.c_str());
        return lpSink;
    }
    // The name is what follows "file" and one separator, and must be a plain name.
    const size_t lnScheme = acUri.find_first_not_of(kLogUriSeparators);
    const size_t lnName = lnScheme + std::char_traits<char>::length(kFileScheme) + 1;
    const std::string lcName = lnName < acUri.size() ? acUri.substr(lnName) : "";
    if (!IsPlainSinkName(lcName))
    {
        mrLog.LogError("tcDbgdWB_log: file sink %s refused (a plain name in the log folder only)",
                       acUri.c_str());
        return nullptr;
    }
    tcLogConsumerPtr lpSink = mrSinks.File(lcName);
    if (!lpSink) mrLog.LogError("tcDbgdWB_log: unable to make the sink %s", acUri.c_str());
    return lpSink;
}

void tcDbgdWB_log::Uri(const std::string& acArgs, const tmWords& acWords)
{
    const std::string lcName = Word(acWords, 1);
    if (!LookUp(lcName))
    {
        mrLog.logDebug(kLogDetailLevel, "Log %s not found!", lcName.c_str());
        return;
    }
    // An empty URI removes the override, as the branch below shows.
    const std::string lcUri = DbgdTextAfterWords(acArgs, 2);
    tcLogConsumerPtr lpSink;
    if (!lcUri.empty())
    {
        mrLog.logDebug(kLogDetailLevel, "tcDbgdWB_log::Set URI for %s to %s", lcName.c_str(), lcUri.c_str());
        lpSink = SinkForUri(lcUri);
        // When the sink cannot be made, the logger is left as it was.
        if (!lpSink) return;
    }
    WithLogger(lcName,
               [&](tcLog& arLogger, tsLogOverride& arOverride)
               {
                   if (lpSink)
                       Install(arLogger, arOverride, lpSink, true);
                   else
                       Restore(arLogger, arOverride);
               });
}

void tcDbgdWB_log::Enable(const tmWords& acWords)
{
    if (acWords.size() < 2)
    {
        mrLog.logDebug(kLogDetailLevel, "Enable Command did not supply second arguement");
        return;
    }
    // Any nonzero integer enables logging; "1" enables it, while "0" or a word that is not a
    // number disables it.
    tcLog::SetDebugEnabled(IntegerValue(acWords[1]) != 0);
}

void tcDbgdWB_log::Dump(HSocket* apClient, const tmWords& acWords)
{
    const std::string lcName = Word(acWords, 1);
    LookUp(lcName);
    tcLogConsumerPtr lpInstalled;
    // Only a sink this handler installed can be dumped; a logger that still has its own sink
    // answers kNoSuchLog. The shared pointer keeps the sink alive after the lock is released.
    WithLogger(lcName, [&](tcLog&, tsLogOverride& arOverride) { lpInstalled = arOverride.Current; });
    if (!lpInstalled)
    {
        Answer(apClient, kNoSuchLog);
        return;
    }
    // Outside the registry's lock: the logger may go on logging into the buffer meanwhile.
    std::ostringstream lcText;
    lpInstalled->Dump(lcText, nullptr);
    const std::string lcDump = lcText.str();
    Answer(apClient, lcDump.c_str(), static_cast<int>(lcDump.size()));
}

void tcDbgdWB_log::Install(tcLog& arLogger, tsLogOverride& arOverride, tcLogConsumerPtr apSink,
                           bool abFromUri)
{
    // SetConsumer answers the sink it replaced.
    const tcLogConsumerPtr lpReplaced = arLogger.SetConsumer(apSink);
    // Replacing a sink the daemon installed drops it; anything else is the logger's own sink,
    // which comes back when the override is removed.
    if (!arOverride.Current || lpReplaced != arOverride.Current) arOverride.Previous = lpReplaced;
    arOverride.Current = apSink;
    // Records whether the installed sink came from a URI, and clears that record for any other
    // kind of sink.
    arOverride.UriConsumer = abFromUri ? apSink : nullptr;
}

void tcDbgdWB_log::Restore(tcLog& arLogger, tsLogOverride& arOverride)
{
    // With no installed sink there is nothing to restore.
    if (!arOverride.Current) return;
    // A sink changed meanwhile by someone else stays; the override is only forgotten.
    if (arLogger.Consumer() == arOverride.Current) arLogger.SetConsumer(arOverride.Previous);
    arOverride.Current = nullptr;
    arOverride.UriConsumer = nullptr;
    arOverride.Previous = nullptr;
}
