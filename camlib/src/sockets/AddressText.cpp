// AddressText.cpp - IPv4 address texts.
#include "sockets/AddressText.h"

#include <arpa/inet.h>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

// inet_aton answers nonzero on success and also accepts the shorter classic forms, so a text need
// not have four parts.
bool ParseDottedIpv4(const char* acText, in_addr& arAddress)
{
    return acText != nullptr && inet_aton(acText, &arAddress) != 0;
}

bool ResolveIpv4Name(const char* acName, in_addr& arAddress)
{
    // An empty name is refused here rather than passed to getaddrinfo.
    if (acName == nullptr || acName[0] == '\0') return false;
    addrinfo lsHints;
    memset(&lsHints, 0, sizeof lsHints);
    lsHints.ai_family = AF_INET;
    // Setting one socket type makes each address come back once instead of once per socket type.
    lsHints.ai_socktype = SOCK_STREAM;
    addrinfo* lpResult = nullptr;
    if (getaddrinfo(acName, nullptr, &lsHints, &lpResult) != 0 || lpResult == nullptr) return false;
    // Only the first result is used, and it is copied out before freeaddrinfo releases the list.
    arAddress = reinterpret_cast<const sockaddr_in*>(lpResult->ai_addr)->sin_addr;
    freeaddrinfo(lpResult);
    return true;
}

bool HasNumericLead(const char* acText)
{
    for (const char* lpChar = acText; *lpChar != '\0' && *lpChar != '.'; ++lpChar)
        if (!isdigit(static_cast<unsigned char>(*lpChar))) return false;
    return true;
}

void FormatDottedIpv4(const in_addr& arAddress, char* apText, size_t anBytes)
{
    if (anBytes == 0) return;
    char lcText[kDottedTextBytes] = "";
    inet_ntop(AF_INET, &arAddress, lcText, sizeof lcText);
    snprintf(apText, anBytes, "%s", lcText);
}
