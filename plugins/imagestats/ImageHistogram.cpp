// ImageHistogram.cpp - counting pixels into bins.
#include "ImageHistogram.h"

#include "vxtypes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Bit depths are taken modulo this, which keeps the shift in HistogramFullScale within 0 to 31.
constexpr int kDepthModulus = 32;
constexpr int64_t kNonAreaFullScale = std::numeric_limits<int32_t>::max();

// Truncation toward zero kept within 64 bits (a NaN counts as 0).
int64_t TruncToInt64(double arValue)
{
    if (!(arValue == arValue)) return 0;
    // This lies just under 2^63, so the clamped value converts to int64_t without overflow.
    constexpr double kLimit = 9.2e18;
    return static_cast<int64_t>(std::clamp(std::trunc(arValue), -kLimit, kLimit));
}
} // namespace

int64_t HistogramFullScale(int anImageType, int anBitDepth)
{
    if (anImageType != VX_IMAGE_TYPE_AREA) return kNonAreaFullScale;
    // This is a mathematical modulo, so a negative depth still gives 0 to 31: a depth of -1 gives
    // 31, and 40 gives 8.
    const int lnShift = ((anBitDepth % kDepthModulus) + kDepthModulus) % kDepthModulus;
    return int64_t{1} << lnShift;
}

int MakeHistogram(const tcDoubleCamImage& acImage, int anBins, int64_t anFullScale, tmPlotArray& arX,
                  tmPlotArray& arY)
{
    if (anBins <= 0 || acImage.Pixels.isEmpty()) return 0;
    const int64_t lnLo = TruncToInt64(acImage.MinPixel);
    const int64_t lnRange = std::max<int64_t>(TruncToInt64(acImage.MaxPixel - acImage.MinPixel), 0);
    // Example: MinPixel 100.7, MaxPixel 110.2 and 256 bins give lo 100, range trunc(9.5) = 9, nb 9
    // and w 1.
    const int nb = static_cast<int>(std::min<int64_t>(anBins, lnRange));
    arX.resize(nb + 2);
    arY.resize(nb + 2);
    std::fill(arY.begin(), arY.end(), 0.0);
    arX[0] = 0.0;
    arX[nb + 1] = double(anFullScale);
    if (nb == 0) return arX.size();

    const float w = static_cast<float>(double(lnRange) / double(nb));
    for (int i = 1; i <= nb; ++i)
        arX[i] = double(lnLo) + double(i) * double(w);
    const double lrLo = double(lnLo);
    for (const double p : acImage.Pixels)
    {
        // Below lo (outside the window) is not counted; NaN compares false and is left out too.
        if (!(p >= lrLo)) continue;
        // With lo 100 and w 1, a pixel of 105 goes to bin trunc(5) + 1 = 6, and a pixel exactly at
        // lo goes to bin 1.
        const double lrBin = std::trunc((p - lrLo) / double(w)) + 1.0;
        // The bin is compared as a double before the cast, so a pixel far beyond the last bin
        // cannot overflow int and lands in bin nb.
        const int b = lrBin >= double(nb) ? nb : static_cast<int>(lrBin);
        arY[b] += 1.0;
    }
    return arX.size();
}
