// NetworkAdapters.cpp - the adapter list from getifaddrs.
#include "sockets/NetworkAdapters.h"

#include "logging/Log.h"
#include "sockets/AddressText.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ifaddrs.h>
#include <net/if.h>

namespace
{
// Prefix of the line written to standard error when the adapter query fails.
constexpr const char* kQueryFailedCaption = "Error Retreiving Network Adapter Info";

bool Listed(const tmAdapterList& arList, const char* acName)
{
    // The std::string name is compared with the C text by content.
    return std::any_of(arList.begin(), arList.end(),
                       [acName](const tsAdapterInfo& arInfo) { return arInfo.name == acName; });
}

std::string DottedText(const sockaddr* apAddress)
{
    // Sized for the longest dotted text; callers pass only IPv4 entries, so reading the address as
    // a sockaddr_in holds.
    char lcText[kDottedTextBytes];
    FormatDottedIpv4(reinterpret_cast<const sockaddr_in*>(apAddress)->sin_addr, lcText, sizeof lcText);
    return lcText;
}
} // namespace

tmAdapterList GetNetworkAdapters(bool abVerbose)
{
    tmAdapterList lcList;
    ifaddrs* lpFirst = nullptr;
    if (getifaddrs(&lpFirst) != 0)
    {
        // errno is saved first because the printf calls that follow may change it.
        const int lnError = errno;
        printf("Call to GetAdaptersInfo failed.\n");
        // No message box in a library without a user interface: the text goes to standard error.
        fprintf(stderr, "%s: %s\n", kQueryFailedCaption, SystemErrorText(lnError).c_str());
        // A failed query answers an empty list, the same as a machine with no usable adapter.
        return lcList;
    }

    for (const ifaddrs* lpEntry = lpFirst; lpEntry != nullptr; lpEntry = lpEntry->ifa_next)
    {
        // getifaddrs gives one entry per address, so one adapter can appear several times; entries
        // with no address or a non-IPv4 one are skipped.
        if (lpEntry->ifa_addr == nullptr || lpEntry->ifa_addr->sa_family != AF_INET) continue;
        if ((lpEntry->ifa_flags & IFF_UP) == 0 || (lpEntry->ifa_flags & IFF_LOOPBACK) != 0) continue;
        // The first address of an adapter stands for it.
        if (Listed(lcList, lpEntry->ifa_name)) continue;

        tsAdapterInfo lsInfo;
        lsInfo.name = lpEntry->ifa_name;
        // getifaddrs gives no description text, so the description repeats the name.
        lsInfo.description = lpEntry->ifa_name;
        lsInfo.ipAddress = DottedText(lpEntry->ifa_addr);
        if (abVerbose)
        {
            const std::string lcMask = lpEntry->ifa_netmask ? DottedText(lpEntry->ifa_netmask) : "0.0.0.0";
            printf("\tAdapter Name: \t%s\n", lsInfo.name.c_str());
            printf("\tAdapter Desc: \t%s\n", lsInfo.description.c_str());
            printf("\tIP Address: \t%s\n", lsInfo.ipAddress.c_str());
            printf("\tIP Mask: \t%s\n", lcMask.c_str());
        }
        lcList.push_back(lsInfo);
    }
    // The names and addresses were copied into std::string values, so the list stays valid after
    // the system's records are freed.
    freeifaddrs(lpFirst);
    return lcList;
}
