// DbgdSettings.h - what the debug daemon listens on, where it announces itself, where its modules
// and file sinks live, and its time limits; read from the environment.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class tcLog;

struct tsDbgdSettings
{
    static constexpr uint16_t kDefaultPort = 7020;
    static constexpr const char* kDefaultListenAddress = "127.0.0.1";
    static constexpr const char* kDefaultAnnounceGroup = "239.192.100.100";
    static constexpr uint16_t kDefaultAnnouncePort = 7020;
    static constexpr int kAnnouncePeriodMs = 5000;
    // Retry of a busy port: 2 s, growing by a tenth after each failure, never more than 30 s.
    static constexpr int kRetryStartMs = 2000;
    static constexpr double kRetryGrowth = 1.1;
    static constexpr int kRetryMaxMs = 30000;
    // A client gets this long for its command, and each answer this long to leave.
    static constexpr int kClientLimitMs = 5000;
    static constexpr int kMaxClients = 8;
    // The accept wait between looks at the stop flag (stop also wakes it at once).
    static constexpr int kAcceptWaitMs = 100;

    uint16_t Port = kDefaultPort; // 0: a free port
    std::string ListenAddress = kDefaultListenAddress;
    std::string AnnounceHost = kDefaultAnnounceGroup;
    uint16_t AnnouncePort = kDefaultAnnouncePort;
    int AnnouncePeriodMs = kAnnouncePeriodMs;
    bool ScanModules = false;
    std::string ModuleFolder;
    // Folder of the file sinks that commands make; empty: the working directory.
    std::string LogFolder;
    int RetryStartMs = kRetryStartMs;
    int RetryMaxMs = kRetryMaxMs;
    int ClientLimitMs = kClientLimitMs;
    int MaxClients = kMaxClients;
    bool StartServer = true;
};

// Answers an environment variable's value, or none.
using tfDbgdEnvLookup = std::function<const char*(const char* acName)>;

// DBGD_PORTNUM (1..65535, or 0 for a free port), DBGD_LISTEN_ADDR (dotted IPv4),
// DBGD_ANNOUCE_GROUP (address[:port]), DBGD_MODULE_PATH, DBGD_LOG_DIR. A value that cannot be
// used keeps the default and is logged as an error on apLog (when given).
tsDbgdSettings ReadDbgdSettings(const tfDbgdEnvLookup& afLookup, tcLog* apLog);
// The same from the process environment.
tsDbgdSettings ReadDbgdSettingsFromEnvironment(tcLog* apLog);
