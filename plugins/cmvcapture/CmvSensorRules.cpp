// CmvSensorRules.cpp - CMV register maps, column alignment and the exposure-2 scaling.
#include "CmvSensorRules.h"

#include "ModelPrefix.h"

#include <cmath>

namespace
{
const char* const kCmv300Prefix = "CMV300";
const char* const kCmv8000Prefix = "CMV8000";
const char* const kCmv800Prefix = "CMV800";
} // namespace

// Starts from the struct's defaults (registers 40, 41 and 44, step 16, mask 31); only a model
// whose name begins with CMV300 swaps in its own registers and a 2-column step with mask 3.
tsCmvSensorRules CmvRulesFor(const TVXCameraHardware& acHardware)
{
    tsCmvSensorRules lsRules;
    if (ModelHasPrefix(acHardware, kCmv300Prefix))
    {
        lsRules.HdrRegister = 41;
        lsRules.Exposure1Register = 42;
        lsRules.Exposure2Register = 45;
        lsRules.ColumnStep = 2;
        lsRules.FirstColumnMask = 3;
    }
    return lsRules;
}

bool IsCmv8000(const TVXCameraHardware& acHardware)
{
    return ModelHasPrefix(acHardware, kCmv8000Prefix);
}

bool IsCmv800(const TVXCameraHardware& acHardware)
{
    return ModelHasPrefix(acHardware, kCmv800Prefix);
}

tsCmvColumns AlignCmvColumns(int anStartCol, int anWidth, int64_t anTotalRows,
                             const tsCmvSensorRules& acRules)
{
    // Example with the defaults: start 37 and width 100 over 3 rows give start 32 and width 96; 96
    // x 3 = 288 is not a multiple of 64, so mask 31 is cleared (still 96), then 63 (64), and 64 x
    // 3 = 192 ends the loop.
    tsCmvColumns lsColumns{anStartCol - anStartCol % acRules.ColumnStep,
                           anWidth - anWidth % acRules.ColumnStep};
    int lnMask = acRules.FirstColumnMask;
    // Each pass clears one more low bit, so the loop ends at the latest when the width reaches 0;
    // 0 rows never enter it.
    while (lsColumns.Width > 0 && (int64_t(lsColumns.Width) * anTotalRows) % kCmvPixelGranule != 0)
    {
        lsColumns.Width &= ~lnMask;
        lnMask = 2 * lnMask + 1;
    }
    return lsColumns;
}

std::optional<uint32_t> CmvExposure2Units(uint32_t anExposure1Units, double afExposure1Ms,
                                          double afExposure2Ms)
{
    // The negated tests also turn away NaN and a negative exposure 2.
    if (!(afExposure1Ms > 0.0) || !(afExposure2Ms >= 0.0)) return std::nullopt;
    const double lfUnitsPerMs = anExposure1Units / afExposure1Ms;
    // Example: 1000 units at 2 ms is 500 units per ms, so 0.5 ms gives 250 units.
    const double lfUnits = std::trunc(afExposure2Ms * lfUnitsPerMs);
    // Saturated while still a double, so the cast below only sees values under 2^24.
    if (lfUnits >= double(kCmvExposureMaxUnits)) return kCmvExposureMaxUnits;
    return static_cast<uint32_t>(lfUnits);
}
