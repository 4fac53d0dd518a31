// WindowLevel.cpp - window and level, and the Range maximum of a bit depth.
#include "WindowLevel.h"

#include "DoubleToInt.h"

#include <cstdint>
#include <limits>

namespace
{
constexpr double kPercent = 100.0;
constexpr int kHalves = 2;
// 2^31 no longer fits an int.
constexpr int kLargestFittingDepth = 30;
} // namespace

// Window is a percent of the data's width, and level places the window's centre a percent of that
// width above the minimum. For example, window 50 and level 0 on 0..1000 give low -250 and high
// 250. Low is then clamped to 0, so the range is 0..250, because high comes from the unclamped
// low.
tsColorRange ApplyWindowLevel(int anWindowPercent, int anLevelPercent, double arMin, double arMax)
{
    const double lrWidth = arMax - arMin;
    const int64_t lnWindow = TruncateToInt(anWindowPercent * lrWidth / kPercent);
    const int64_t lnHalf = lnWindow / kHalves;
    const int64_t lnLow = TruncateToInt(anLevelPercent * lrWidth / kPercent + arMin - double(lnHalf));
    int64_t lnHigh = lnLow + lnWindow;
    int64_t lnLimitedLow = lnLow;
    if (lnLimitedLow < TruncateToInt(arMin)) lnLimitedLow = TruncateToInt(arMin);
    if (lnHigh > TruncateToInt(arMax)) lnHigh = TruncateToInt(arMax);
    // The clamped 64-bit ends are narrowed to int, saturating at int's limits instead of wrapping.
    const auto lfToInt = [](int64_t anValue)
    {
        if (anValue < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        if (anValue > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        return static_cast<int>(anValue);
    };
    return tsColorRange{lfToInt(lnLimitedLow), lfToInt(lnHigh)};
}

// Two to the bit depth, so 12 bits gives 4096. A depth of zero or below gives 1, and depths over
// 30 give int's maximum.
int RangeMaximumForBitDepth(int anBitDepth)
{
    if (anBitDepth <= 0) return 1;
    if (anBitDepth > kLargestFittingDepth) return std::numeric_limits<int>::max();
    return static_cast<int>(int64_t(1) << anBitDepth);
}
