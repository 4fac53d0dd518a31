// DbgdSettings.cpp - the daemon's settings from the environment.
#include "daemon/DbgdSettings.h"

#include "configuration/Tokenizer.h"
#include "NumberConstants.h"
#include "logging/Log.h"
#include "sockets/AddressText.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace
{
constexpr long kMaxPort = 65535;

// A whole decimal number in anMin..anMax, or false.
bool ParsePort(const std::string& acText, long anMin, long& arValue)
{
    // Accepting digits only refuses empty text, signs, spaces and trailing junk, all of which
    // strtol alone would take; for example " 12", "-1" and "12x" are each refused.
    if (acText.empty() || acText.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    const long lnValue = strtol(acText.c_str(), nullptr, kDecimalBase);
    // errno catches a digit string too long for long. The range test then refuses, for example,
    // "70000" as a port.
    if (errno != 0 || lnValue < anMin || lnValue > kMaxPort) return false;
    arValue = lnValue;
    return true;
}

void LogBad(tcLog* apLog, const char* acVariable, const std::string& acValue, const std::string& acKept)
{
    if (apLog != nullptr)
        apLog->LogError("dbgd: %s=\"%s\" cannot be used, keeping %s", acVariable, acValue.c_str(),
                        acKept.c_str());
}
} // namespace

tsDbgdSettings ReadDbgdSettings(const tfDbgdEnvLookup& afLookup, tcLog* apLog)
{
    tsDbgdSettings lsSettings;
    if (const char* lcPort = afLookup("DBGD_PORTNUM"))
    {
        long lnPort = 0;
        // The minimum of 0 lets DBGD_PORTNUM ask for a free port.
        if (ParsePort(lcPort, 0, lnPort))
            lsSettings.Port = static_cast<uint16_t>(lnPort);
        else
            LogBad(apLog, "DBGD_PORTNUM", lcPort, std::to_string(lsSettings.Port));
    }

    if (const char* lcListen = afLookup("DBGD_LISTEN_ADDR"))
    {
        in_addr lsAddress;
        // An empty value is refused before it is parsed.
        if (lcListen[0] != '\0' && ParseDottedIpv4(lcListen, lsAddress))
            lsSettings.ListenAddress = lcListen;
        else
            LogBad(apLog, "DBGD_LISTEN_ADDR", lcListen, lsSettings.ListenAddress);
    }

    const char* lcGroup = afLookup("DBGD_ANNOUCE_GROUP");
    if (lcGroup != nullptr && lcGroup[0] != '\0')
    {
        const std::vector<std::string> lcParts = SplitString(lcGroup, ":");
        if (!lcParts.empty()) lsSettings.AnnounceHost = lcParts[0];
        long lnPort = 0;
        if (lcParts.size() > 1 && !ParsePort(lcParts[1], 1, lnPort))
            LogBad(apLog, "DBGD_ANNOUCE_GROUP", lcGroup, "port " + std::to_string(lsSettings.AnnouncePort));
        else if (lcParts.size() > 1)
            lsSettings.AnnouncePort = static_cast<uint16_t>(lnPort);
    }

    // Any value, even an empty one, turns the module scan on.
    if (const char* lcModules = afLookup("DBGD_MODULE_PATH"))
    {
        lsSettings.ScanModules = true;
        lsSettings.ModuleFolder = lcModules;
    }
    if (const char* lcLogFolder = afLookup("DBGD_LOG_DIR")) lsSettings.LogFolder = lcLogFolder;
    return lsSettings;
}

tsDbgdSettings ReadDbgdSettingsFromEnvironment(tcLog* apLog)
{
    // getenv answers null for an unset variable, which ReadDbgdSettings treats as absent.
    return ReadDbgdSettings([](const char* acName) -> const char* { return getenv(acName); }, apLog);
}
