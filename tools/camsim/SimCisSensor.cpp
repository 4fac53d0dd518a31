// SimCisSensor.cpp - the CIS sensor's transfer rule and simple binning.
#include "SimCisSensor.h"

#include "SimImagePackets.h"

#include <algorithm>

namespace
{
constexpr uint64_t kBytesPerPixel = 2;
// Transfers go in 32-bit words.
constexpr uint64_t kWordBytes = 4;
// At most one block: sent whole.
constexpr uint64_t kWholeTransferBytes = 64 * 1024;
// Larger transfers: equal blocks of kMinBlockBytes to under kBlockLimitBytes, kBlockStepBytes apart.
constexpr uint64_t kMinBlockBytes = 32 * 1024;
constexpr uint64_t kBlockLimitBytes = 64 * 1024;
constexpr uint64_t kBlockStepBytes = 8;
constexpr uint32_t kBlockedWidthMultiple = 64;
} // namespace

bool SimCisAreaAccepted(uint32_t anCols, uint32_t anRows)
{
    // Computed in 64 bits so large areas cannot overflow; for example, 1024 × 256 × 2 = 524288
    // bytes.
    const uint64_t lnBytes = uint64_t(anCols) * anRows * kBytesPerPixel;
    // Transfers must be whole words; a 3 × 1 area (6 bytes) is refused.
    if (lnBytes % kWordBytes != 0) return false;
    // Up to 65536 bytes go as one transfer; for example, 128 × 256 × 2 = 65536 is accepted.
    if (lnBytes <= kWholeTransferBytes) return true;
    // A larger area needs a width that is a multiple of 64.
    if (anCols % kBlockedWidthMultiple != 0) return false;
    // Tries block sizes 32768, 32776, … up to 65528 and accepts the area if any divides the byte
    // count evenly. For example, 524288 = 16 × 32768, and 1024 × 33 × 2 = 67584 = 2 × 33792.
    for (uint64_t lnBlock = kMinBlockBytes; lnBlock < kBlockLimitBytes; lnBlock += kBlockStepBytes)
        if (lnBytes % lnBlock == 0) return true;
    return false;
}

bool tcSimCisSensor::ShapeAreaRead(const tsSimState& arState, tsSimImageShape& arShape) const
{
    // The check uses the unbinned area, before any binning shrinks it.
    if (!SimCisAreaAccepted(arShape.Cols, arShape.Rows)) return false;
    // A binning factor of 0 is treated as 1.
    const uint32_t lnRowsPerPixel = std::max<uint32_t>(arState.SimpleBinning.A, 1);
    const uint32_t lnColsPerPixel = std::max<uint32_t>(arState.SimpleBinning.B, 1);
    if (lnRowsPerPixel > 1)
    {
        // Leftover rows are dropped; 10 rows with A = 3 give 3 summed rows, and sensor row 9 is
        // unused.
        const uint16_t lnRows = static_cast<uint16_t>(arShape.Rows / lnRowsPerPixel);
        for (uint32_t r = 0; r < lnRows; ++r)
        {
            tsSimSummedRow lcRow;
            for (uint32_t k = 0; k < lnRowsPerPixel; ++k)
                lcRow.SensorRows.push_back(static_cast<uint16_t>(arShape.StartRow + r * lnRowsPerPixel + k));
            arShape.SummedRows.push_back(std::move(lcRow));
        }
        arShape.Rows = lnRows;
    }
    arShape.ColumnsPerPixel = static_cast<uint16_t>(std::min<uint32_t>(lnColsPerPixel, arShape.Cols));
    // The column count shrinks by the factor; 1024 columns with B = 4 become 256 pixels of 4
    // columns each.
    arShape.Cols = static_cast<uint16_t>(arShape.Cols / lnColsPerPixel);
    return true;
}

tfSimTestPattern tcSimCisSensor::TestPattern(uint32_t anNumber) const
{
    return SimCisTestPattern(anNumber);
}

std::shared_ptr<const tcSimSensor> MakeSimCisSensor()
{
    return std::make_shared<tcSimCisSensor>();
}
