// FileWrites.cpp - full writes of scattered parts.
#include "FileWrites.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <unistd.h>

namespace
{
// The most parts one writev takes (IOV_MAX where the system names it, POSIX's floor otherwise).
#ifdef IOV_MAX
constexpr int kMaxPartsPerCall = IOV_MAX;
#else
constexpr int kMaxPartsPerCall = 16;
#endif
} // namespace

bool WriteAllParts(int anFd, iovec* apParts, int anParts)
{
    while (anParts > 0)
    {
        const ssize_t lnDone = ::writev(anFd, apParts, std::min(anParts, kMaxPartsPerCall));
        if (lnDone < 0 && errno == EINTR) continue;
        if (lnDone <= 0)
        {
            if (lnDone == 0) errno = ENOSPC;
            return false;
        }
        size_t lnLeft = size_t(lnDone);
        while (anParts > 0 && lnLeft >= apParts->iov_len)
        {
            lnLeft -= apParts->iov_len;
            ++apParts;
            --anParts;
        }
        if (anParts > 0)
        {
            apParts->iov_base = static_cast<char*>(apParts->iov_base) + lnLeft;
            apParts->iov_len -= lnLeft;
        }
    }
    return true;
}
