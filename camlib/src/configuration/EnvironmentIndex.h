// EnvironmentIndex.h - the process environment's entries indexed by name length, for the
// configuration reader's variable references.
#pragma once

#include <cstddef>
#include <vector>

// A line may hold hundreds of references, each looked up in the environment; comparing each name
// with every entry made the environment's size a factor of every reference. The index points into
// the environment's own entries, so it holds only while the environment is unchanged: its owner
// calls Forget() whenever the environment may have changed, and the next lookup builds it anew.
class tcEnvironmentIndex
{
public:
    // The value of the variable whose name of anChars characters (none of them NUL) runs backwards
    // in memory from apFirst (a reversed text), or null; the first such entry, as getenv answers.
    const char* FindReversed(const char* apFirst, std::size_t anChars);
    void Forget() { mKnown = false; }

private:
    struct tsEntry
    {
        std::size_t NameChars;
        // The whole "NAME=value" entry.
        const char* Text;
    };
    void Build();

    // Ordered by name length; entries of one length keep the environment's order.
    std::vector<tsEntry> mEntries;
    // Where the entries with names of n characters start; one more than the longest name.
    std::vector<std::size_t> mLengthStart;
    // Room for building: the entries in the environment's order, and where each length goes next.
    std::vector<tsEntry> mFound;
    std::vector<std::size_t> mNext;
    bool mKnown = false;
};
