// CisAreaRule.cpp - the CIS area rule.
#include "CisAreaRule.h"

namespace
{
constexpr int64_t kBytesPerPixel = 2;
// The byte total must be a multiple of 4.
constexpr int64_t kByteGranule = 4;
constexpr int64_t kSmallAreaBytes = 65536;
// Block lengths: 32 KiB up to, not including, 64 KiB in steps of 8 bytes.
constexpr int64_t kFirstBlockBytes = 32768;
constexpr int64_t kBlockLimitBytes = 65536;
constexpr int64_t kBlockStepBytes = 8;
constexpr int64_t kWidthGranule = 64;
} // namespace

teCisArea CheckCisArea(int64_t anWidth, int64_t anHeight)
{
    if (anWidth <= 0 || anHeight <= 0) return teCisArea::Refused;
    const int64_t lnBytes = anWidth * anHeight * kBytesPerPixel;
    if (lnBytes % kByteGranule != 0) return teCisArea::Refused;
    if (lnBytes <= kSmallAreaBytes) return teCisArea::Small;
    for (int64_t lnBlock = kFirstBlockBytes; lnBlock < kBlockLimitBytes; lnBlock += kBlockStepBytes)
        if (lnBytes % lnBlock == 0)
            return anWidth % kWidthGranule == 0 ? teCisArea::Blocks : teCisArea::Refused;
    return teCisArea::Refused;
}
