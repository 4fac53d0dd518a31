// EnvironmentIndex.cpp - the process environment's entries indexed by name length.
#include "configuration/EnvironmentIndex.h"

#include <cstring>
#include <unistd.h>

namespace
{
constexpr char kNameEnd = '=';

// The environment's value for a reversed name, compared with every entry as getenv does: a name
// holding '=' may match an entry across the entry's own '=' ("A=B" finds "A=B=x").
const char* ScanEnvironment(const char* apFirst, std::size_t anChars)
{
    for (char** pEntry = environ; *pEntry != nullptr; ++pEntry)
    {
        const char* pEntryText = *pEntry;
        std::size_t nSame = 0;
        while (nSame < anChars && pEntryText[nSame] != '\0' && pEntryText[nSame] == *(apFirst - nSame))
            ++nSame;
        if (nSame == anChars && pEntryText[nSame] == kNameEnd) return pEntryText + nSame + 1;
    }
    return nullptr;
}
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
        // An entry without '=', or with an empty name, names no variable getenv could find.
        if (pEquals == nullptr || pEquals == *pEntry) continue;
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
    // The name lies in memory from apFirst - anChars + 1 up to apFirst.
    if (std::memchr(apFirst + 1 - anChars, kNameEnd, anChars) != nullptr)
        return ScanEnvironment(apFirst, anChars);
    if (!mKnown) Build();
    if (anChars + 1 >= mLengthStart.size()) return nullptr;
    for (std::size_t n = mLengthStart[anChars]; n < mLengthStart[anChars + 1]; ++n)
    {
        const char* pText = mEntries[n].Text;
        std::size_t nSame = 0;
        while (nSame < anChars && pText[nSame] == *(apFirst - nSame))
            ++nSame;
        if (nSame == anChars) return pText + anChars + 1;
    }
    return nullptr;
}
