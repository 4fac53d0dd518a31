// SimDarkLevel.h - the simulated camera's dark level over its offset DAC in the substrate search
// tests: DAC 1000: 2500 counts ... DAC 4000: 1000 counts.
#pragma once

#include "SimDacDarkLevel.h"

constexpr tsSimDacDarkLevel kDarkLevel{3000.0, 0.5};
