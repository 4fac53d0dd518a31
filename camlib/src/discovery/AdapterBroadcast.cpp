// AdapterBroadcast.cpp - directed broadcast addresses from getifaddrs.
#include "discovery/AdapterBroadcast.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace
{
// Reads the address as a sockaddr_in; the loop checks AF_INET on the interface and broadcast
// addresses before calling it.
const in_addr& Ipv4Of(const sockaddr* apAddress)
{
    return reinterpret_cast<const sockaddr_in*>(apAddress)->sin_addr;
}
} // namespace

bool DirectedBroadcast(const in_addr& arAddress, in_addr& arBroadcast)
{
    ifaddrs* lpFirst = nullptr;
    if (getifaddrs(&lpFirst) != 0) return false;
    bool lbFound = false;
    // The loop ends at the first up IPv4 entry that holds the address and yields a broadcast
    // address; an entry with neither a broadcast address nor a netmask is passed over, and the
    // search goes on.
    for (const ifaddrs* lpEntry = lpFirst; lpEntry != nullptr && !lbFound; lpEntry = lpEntry->ifa_next)
    {
        if (lpEntry->ifa_addr == nullptr || lpEntry->ifa_addr->sa_family != AF_INET) continue;
        if ((lpEntry->ifa_flags & IFF_UP) == 0) continue;
        if (Ipv4Of(lpEntry->ifa_addr).s_addr != arAddress.s_addr) continue;
        if ((lpEntry->ifa_flags & IFF_BROADCAST) != 0 && lpEntry->ifa_broadaddr != nullptr &&
            lpEntry->ifa_broadaddr->sa_family == AF_INET)
            arBroadcast = Ipv4Of(lpEntry->ifa_broadaddr);
        else if (lpEntry->ifa_netmask != nullptr)
            arBroadcast.s_addr = arAddress.s_addr | ~Ipv4Of(lpEntry->ifa_netmask).s_addr;
        else
            continue;
        lbFound = true;
    }
    // The result was copied out of the list, so arBroadcast stays valid after the list is freed.
    freeifaddrs(lpFirst);
    return lbFound;
}
