// SimDacDarkLevel.cpp - the dark level that follows the substrate DAC.
#include "SimDacDarkLevel.h"

#include "SimState.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// Computes the value of every area pixel from the substrate DAC, and parses the darkdac key.
// Without a dark level the state's own flat value passes through unchanged. With one, a channel
// that has no value yet counts as DAC 0, and the level is rounded and clamped between 0 and
// UINT32_MAX.
std::optional<uint32_t> SimAreaFlatValue(const tsSimState& arState)
{
    if (!arState.DacDarkLevel) return arState.FlatPixelValue;
    const auto lcDac = arState.DacValues.find(kSimDarkLevelDacChannel);
    const double lrDac = lcDac == arState.DacValues.end() ? 0.0 : double(lcDac->second);
    const double lrLevel = arState.DacDarkLevel->Base - arState.DacDarkLevel->DropPerDac * lrDac;
    // The packet cuts the value to its pixel width.
    return uint32_t(std::min(std::max(0.0, std::round(lrLevel)), double(UINT32_MAX)));
}

bool ParseSimDacDarkLevel(const std::string& acText, tsSimDacDarkLevel& arLevel)
{
    const size_t lnColon = acText.find(':');
    if (lnColon == std::string::npos) return false;
    const std::string lcBase = acText.substr(0, lnColon);
    const std::string lcDrop = acText.substr(lnColon + 1);
    char* lpEnd = nullptr;
    const double lrBase = std::strtod(lcBase.c_str(), &lpEnd);
    // strtod must use up the whole part, so "12x:3" or an empty side fails; a second colon ends up
    // in the drop text and fails there.
    if (lcBase.empty() || *lpEnd != '\0') return false;
    const double lrDrop = std::strtod(lcDrop.c_str(), &lpEnd);
    if (lcDrop.empty() || *lpEnd != '\0') return false;
    // "nan" and "inf" parse, but they are refused here, as are negative numbers.
    if (!std::isfinite(lrBase) || !std::isfinite(lrDrop) || lrBase < 0 || lrDrop < 0) return false;
    arLevel = tsSimDacDarkLevel{lrBase, lrDrop};
    return true;
}
