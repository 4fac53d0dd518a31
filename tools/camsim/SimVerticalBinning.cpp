// SimVerticalBinning.cpp - image rows from a vertical bin set's codes.
#include "SimVerticalBinning.h"

#include <algorithm>

std::vector<std::vector<uint16_t>> SimVerticalBinnedRows(const tsSimBinSet& arSet, uint16_t anSensorRows)
{
    std::vector<std::vector<uint16_t>> lcRows;
    std::vector<uint16_t> lcBuilding;
    const size_t lnCodes = std::min<size_t>({arSet.CodeCount, anSensorRows, arSet.Codes.size()});
    for (size_t r = 0; r < lnCodes; ++r)
    {
        switch (arSet.Codes[r])
        {
        case kSimBinCodeBin:
        case kSimBinCodeSum:
            lcBuilding.push_back(static_cast<uint16_t>(r));
            break;
        case kSimBinCodeSend:
            lcRows.push_back(std::move(lcBuilding));
            lcBuilding.clear();
            break;
        case kSimBinCodeDiscard:
            lcBuilding.clear();
            break;
        default: // codes the camera does not know: the row passes unread
            break;
        }
    }
    return lcRows;
}
