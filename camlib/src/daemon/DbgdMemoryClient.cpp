// DbgdMemoryClient.cpp - answers into memory.
#include "daemon/DbgdMemoryClient.h"

#include <algorithm>

int tcDbgdMemoryClient::Append(const char* acText, size_t anLength)
{
    // Takes only what fits under the bound. Example: with 10 bytes free and 30 offered, 10 are
    // appended and 10 is returned. It returns -1 only when nothing fits and bytes were offered; a
    // zero-length call returns 0.
    const size_t lnRoom = kMaxAnswerBytes - std::min(mText.size(), kMaxAnswerBytes);
    const size_t lnTaken = std::min(anLength, lnRoom);
    if (lnTaken == 0 && anLength > 0) return -1;
    mText.append(acText, lnTaken);
    return static_cast<int>(lnTaken);
}
