// SockAddr.cpp - the IPv4 address record.
#include "sockets/SockAddr.h"

#include "sockets/AddressText.h"

#include <arpa/inet.h>
#include <cstring>

namespace
{
// Parsed as dotted text, this gives the all-zero any-address used when no host is given.
constexpr const char* kAnyAddressText = "0.0.0.0";
}

HSockAddr::HSockAddr(const char* acHost, uint16_t anPort)
{
    mText[0] = '\0';
    Set(acHost, anPort);
}

void HSockAddr::Set(const char* acHost, uint16_t anPort)
{
    // Zeroing first clears sin_zero and any address left from an earlier Set.
    memset(&mAddress, 0, sizeof mAddress);
    mAddress.sin_family = AF_INET;
    const char* lcHost = acHost != nullptr ? acHost : kAnyAddressText;
    // Dotted text is tried before the resolver, so a numeric host never reaches name resolution.
    if (!ParseDottedIpv4(lcHost, mAddress.sin_addr) && !ResolveIpv4Name(lcHost, mAddress.sin_addr))
        mAddress.sin_addr.s_addr = INADDR_NONE;
    mAddress.sin_port = htons(anPort);
    // Reset to the full size because a receive-from may have stored a shorter sender length.
    mLength = sizeof mAddress;
}

const char* HSockAddr::Text()
{
    // Formatted again on each call, so the text follows the current address.
    FormatDottedIpv4(mAddress.sin_addr, mText, sizeof mText);
    return mText;
}

uint16_t HSockAddr::Port() const
{
    return ntohs(mAddress.sin_port);
}
