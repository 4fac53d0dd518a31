// DbgdWB_log.h - the LOG command: lists, inspects and changes the library's loggers (level, sink,
// the global debug switch) and dumps buffer sinks and the error ring.
#pragma once

#include "daemon/LogOverride.h"
#include "vxdbgd.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class tcDbgdSinkMaker;
class tcLog;

class tcDbgdWB_log : public tcDbgdWB
{
public:
    static const char* const kHelp;

    // arLog: the daemon's own logger; arSinks makes the sinks that SET and URI install.
    tcDbgdWB_log(tcLog& arLog, tcDbgdSinkMaker& arSinks);
    void Run(HSocket* apClient, const char* acArgs) override;

private:
    using tmWords = std::vector<std::string>;
    using tfOnLogger = std::function<void(tcLog& arLogger, tsLogOverride& arOverride)>;

    void List(HSocket* apClient);
    void Dir(HSocket* apClient);
    void Get(HSocket* apClient, const tmWords& acWords);
    void Set(const tmWords& acWords);
    void Uri(const std::string& acArgs, const tmWords& acWords);
    void Enable(const tmWords& acWords);
    void Dump(HSocket* apClient, const tmWords& acWords);

    // Logs the look-up of the name; true when such a logger exists now.
    bool LookUp(const std::string& acName);
    // Runs afOn on the named logger and its override record under the log registry's lock, so the
    // logger cannot be freed meanwhile; false when there is no such logger.
    bool WithLogger(const std::string& acName, const tfOnLogger& afOn);
    // The sink that a SET file word names, or none (logged) when the word is refused.
    tcLogConsumerPtr SinkForWord(const std::string& acWord);
    tcLogConsumerPtr SinkForUri(const std::string& acUri);

    static void Install(tcLog& arLogger, tsLogOverride& arOverride, tcLogConsumerPtr apSink, bool abFromUri);
    static void Restore(tcLog& arLogger, tsLogOverride& arOverride);

    tcLog& mrLog;
    tcDbgdSinkMaker& mrSinks;
    std::mutex mOverrideLock; // taken inside the registry's lock, never the other way round
    std::map<std::string, tsLogOverride> mOverrides;
};
