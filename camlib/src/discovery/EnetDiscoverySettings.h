// EnetDiscoverySettings.h - the adapters and probe targets of Ethernet discovery, from the
// library's configuration or, where it names none, from the machine's interfaces.
#pragma once

#include "discovery/EnetDiscovery.h"

#include <string>
#include <vector>

class tcConfigFile;

// Each adapter whose address text is an IPv4 address other than 0.0.0.0 and 255.255.255.255
// (others are dropped). Without configured adapters, every up, non-loopback IPv4
// interface. Targets: the configured ones for every adapter, else each adapter's own directed
// broadcast address (an adapter without one gets no target). The probe port, when configured.
tsEnetDiscoverySettings EnetDiscoverySettings(const tcConfigFile& arConfig);

// The usable adapter addresses among the texts, in order.
std::vector<in_addr> AdapterAddresses(const std::vector<std::string>& arTexts);
