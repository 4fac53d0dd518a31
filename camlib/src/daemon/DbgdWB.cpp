// DbgdWB.cpp - the base of every command handler, and the way handlers answer their clients.
#include "daemon/DbgdMemoryClient.h"
#include "daemon/DbgdSettings.h"
#include "sockets/Socket.h"
#include "vxdbgd.h"

#include <climits>
#include <cstring>

tcDbgdWB::tcDbgdWB(const char* acToken, const char* acHelp)
    : mToken(acToken != nullptr ? acToken : ""), mHelp(acHelp != nullptr ? acHelp : "")
{
}

tcDbgdWB::~tcDbgdWB() = default;

// A negative anLength means the length is taken with strlen. A tcDbgdMemoryClient gets the text
// appended instead of sent. A socket gets SendAll within kClientLimitMs, and text longer than
// INT_MAX is refused with -1 because SendAll takes an int.
int tcDbgdWB::Answer(HSocket* apClient, const char* acText, int anLength)
{
    if (apClient == nullptr || acText == nullptr) return -1;
    const size_t lnLength = anLength < 0 ? strlen(acText) : static_cast<size_t>(anLength);
    if (auto* lpMemory = dynamic_cast<tcDbgdMemoryClient*>(apClient))
        return lpMemory->Append(acText, lnLength);
    if (lnLength > static_cast<size_t>(INT_MAX)) return -1;
    return apClient->SendAll(acText, static_cast<int>(lnLength), tsDbgdSettings::kClientLimitMs);
}
