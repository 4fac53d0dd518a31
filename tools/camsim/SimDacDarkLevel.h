// SimDacDarkLevel.h - a dark level that follows the substrate DAC: while set, every area pixel is
// max(0, Base - DropPerDac x the DAC of channel 0), so raising the DAC lowers the frame mean, as the
// factory's substrate search expects of a real sensor. Unset changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct tsSimState;

struct tsSimDacDarkLevel
{
    double Base = 0.0;       // counts at DAC 0
    double DropPerDac = 0.0; // counts lost per DAC step
};

// The DAC channel the level follows: the substrate DAC.
constexpr uint8_t kSimDarkLevelDacChannel = 0;

// The value of every area pixel under the dark level, or, while it is unset, the state's flat
// value (unset too for the pattern).
std::optional<uint32_t> SimAreaFlatValue(const tsSimState& arState);
// Reads "BASE:DROP" (camsim's darkdac key); false when it is not two numbers of at least 0.
bool ParseSimDacDarkLevel(const std::string& acText, tsSimDacDarkLevel& arLevel);
