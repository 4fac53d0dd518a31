// NetworkAdapters.h - the machine's IPv4 network adapters, as camera discovery needs them.
#pragma once

#include <string>
#include <vector>

struct tsAdapterInfo
{
    std::string name;
    std::string description;
    std::string ipAddress; // first IPv4 address, dotted
};

using tmAdapterList = std::vector<tsAdapterInfo>;

// One entry per adapter that is up, not loopback and has an IPv4 address, in the system's order.
// Verbose prints each adapter's name, description, address and mask to standard output.
tmAdapterList GetNetworkAdapters(bool abVerbose);
