// EnetDiscoverySettings.cpp - discovery's adapters and targets.
#include "discovery/EnetDiscoverySettings.h"

#include "configuration/ConfigFile.h"
#include "configuration/ConfigKeys.h"
#include "configuration/Tokenizer.h"
#include "discovery/AdapterBroadcast.h"
#include "discovery/DiscoveryLog.h"
#include "logging/Log.h"
#include "sockets/AddressText.h"
#include "sockets/NetworkAdapters.h"

#include <arpa/inet.h>
#include <cstdint>

namespace
{
// Commas, spaces and tabs separate the items of a list.
constexpr const char* kListDelimiters = ", \t";

std::vector<std::string> ConfiguredList(const tcConfigFile& arConfig, const char* acKey)
{
    // A missing key reads as an empty text.
    return SplitString(arConfig.GetString(kDiscoverySection, acKey, std::string()), kListDelimiters);
}
} // namespace

std::vector<in_addr> AdapterAddresses(const std::vector<std::string>& arTexts)
{
    std::vector<in_addr> lcAddresses;
    for (const std::string& lrText : arTexts)
    {
        in_addr lsAddress;
        if (!ParseDottedIpv4(lrText.c_str(), lsAddress) || lsAddress.s_addr == htonl(INADDR_ANY) ||
            lsAddress.s_addr == htonl(INADDR_NONE))
        {
            DiscoveryLog().logDebug(1, "Discovery: adapter address \"%s\" skipped", lrText.c_str());
            continue;
        }
        lcAddresses.push_back(lsAddress);
    }
    return lcAddresses;
}

tsEnetDiscoverySettings EnetDiscoverySettings(const tcConfigFile& arConfig)
{
    std::vector<std::string> lcAdapterTexts = ConfiguredList(arConfig, kDiscoveryAdaptersKey);
    // The machine's interfaces are used only when no adapter text is configured at all. If
    // adapters are configured but none of them parses, no adapters are left.
    if (lcAdapterTexts.empty())
        for (const tsAdapterInfo& lrAdapter : GetNetworkAdapters(false))
            lcAdapterTexts.push_back(lrAdapter.ipAddress);

    std::vector<in_addr> lcTargets;
    for (const std::string& lrText : ConfiguredList(arConfig, kDiscoveryTargetsKey))
    {
        in_addr lsTarget;
        if (ParseDottedIpv4(lrText.c_str(), lsTarget))
            lcTargets.push_back(lsTarget);
        else
            DiscoveryLog().LogError("Discovery: target \"%s\" is no IPv4 address", lrText.c_str());
    }

    tsEnetDiscoverySettings lsSettings;
    const int lnPort = arConfig.GetInt(kDiscoverySection, kDiscoveryPortKey, kDiscoveryPort);
    // Values out of range keep the default: 0 and 70000 both fall back to kDiscoveryPort.
    if (lnPort > 0 && lnPort <= UINT16_MAX)
        lsSettings.Port = static_cast<uint16_t>(lnPort);
    else
        DiscoveryLog().LogError("Discovery: port %d is no UDP port, %u used", lnPort,
                                static_cast<unsigned>(kDiscoveryPort));
    for (const in_addr& lrAddress : AdapterAddresses(lcAdapterTexts))
    {
        tsDiscoveryAdapter lsAdapter;
        lsAdapter.Address = lrAddress;
        // Every adapter gets the same configured targets. Its own directed broadcast is added only
        // when none are configured. An adapter without one keeps an empty list: its socket is
        // still opened but sends nothing.
        lsAdapter.Targets = lcTargets;
        in_addr lsBroadcast;
        if (lcTargets.empty() && DirectedBroadcast(lrAddress, lsBroadcast))
            lsAdapter.Targets.push_back(lsBroadcast);
        lsSettings.Adapters.push_back(lsAdapter);
    }
    return lsSettings;
}
