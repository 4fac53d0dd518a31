// AddressText.h - IPv4 address texts: dotted forms, host names and the dotted text of an address.
#pragma once

#include <cstddef>
#include <netinet/in.h>

// Characters of the longest dotted IPv4 text with its NUL.
constexpr size_t kDottedTextBytes = INET_ADDRSTRLEN;

// Converts a dotted address ("a.b.c.d" and the shorter classic forms); false when the text is none.
bool ParseDottedIpv4(const char* acText, in_addr& arAddress);
// The first IPv4 address a host name resolves to; false when it does not resolve.
bool ResolveIpv4Name(const char* acName, in_addr& arAddress);
// True when every character before the first '.' (or the end) is a decimal digit.
bool HasNumericLead(const char* acText);
// The dotted text of an address, into a buffer of anBytes (truncated, always terminated).
void FormatDottedIpv4(const in_addr& arAddress, char* apText, size_t anBytes);
