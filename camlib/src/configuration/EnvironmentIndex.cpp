// EnvironmentIndex.cpp - the process environment's entries indexed by name length.
#include "configuration/EnvironmentIndex.h"

#include <cstring>
#include <unistd.h>

namespace
{
constexpr char kNameEnd = '=';
} // namespace

void tcEnvironmentIndex::Build()
{
    // Sorted by counting: each entry's name length is counted, the counts give where each length
    // starts, and the entries are placed in the environment's order. The vectors keep their room
    // from one build to the next, since every "!env" line asks for a new one.
    mFound.clear();
    std::size_t nLongest = 0;
    for (char** pEntry = environ; *pEntry != nullptr; ++pEntry)
    {
        const char* pEquals = std::strchr(*pEntry, kNameEnd);
        // An entry without '=' names no variable.
        if (pEquals == nullptr) continue;
        const std::size_t nChars = static_cast<std::size_t>(pEquals - *pEntry);
        mFound.push_back({nChars, *pEntry});
        if (nChars > nLongest) nLongest = nChars;
    }
    mLengthStart.assign(nLongest + 2, 0);
    for (const tsEntry& cEntry : mFound)
        ++mLengthStart[cEntry.NameChars + 1];
    for (std::size_t n = 1; n < mLengthStart.size(); ++n)
        mLengthStart[n] += mLengthStart[n - 1];
    mNext.assign(mLengthStart.begin(), mLengthStart.end() - 1);
    mEntries.resize(mFound.size());
    for (const tsEntry& cEntry : mFound)
        mEntries[mNext[cEntry.NameChars]++] = cEntry;
    mKnown = true;
}

const char* tcEnvironmentIndex::FindReversed(const char* apFirst, std::size_t anChars)
{
    if (anChars == 0) return nullptr;
    // As getenv compares, a name holding '=' matches an entry across the entry's own '=' ("A=B"
    // finds "A=B=x"): the entry's name then ends where the name's first '=' is. The name lies in
    // memory from apFirst - anChars + 1 up to apFirst, its first character highest.
    const void* pEquals = ::memrchr(apFirst + 1 - anChars, kNameEnd, anChars);
    const std::size_t nNameChars =
        pEquals == nullptr ? anChars : static_cast<std::size_t>(apFirst - static_cast<const char*>(pEquals));
    if (!mKnown) Build();
    if (nNameChars + 1 >= mLengthStart.size()) return nullptr;
    for (std::size_t n = mLengthStart[nNameChars]; n < mLengthStart[nNameChars + 1]; ++n)
    {
        // The name holds no NUL, so the comparison stops at the entry's end.
        const char* pText = mEntries[n].Text;
        std::size_t nSame = 0;
        while (nSame < anChars && pText[nSame] == *(apFirst - nSame))
            ++nSame;
        if (nSame == anChars && pText[anChars] == kNameEnd) return pText + anChars + 1;
    }
    return nullptr;
}
