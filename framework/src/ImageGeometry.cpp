// ImageGeometry.cpp - frame and window checks of image headers.
#include "ImageGeometry.h"

#include <algorithm>

namespace
{
bool AxisInside(int32_t anStart, int32_t anCount, int32_t anLimit)
{
    return anStart >= 0 && anCount >= 0 && int64_t(anStart) + anCount <= anLimit;
}

// Clamps the start into 0..limit and the end into start..limit in 64 bits, with a negative limit
// taken as 0. For example, start -2, count 5 and limit 10 give start 0, count 3.
void ClipAxis(int32_t& arStart, int32_t& arCount, int32_t anLimit)
{
    const int64_t lnLimit = std::max<int64_t>(anLimit, 0);
    const int64_t lnStart = std::clamp<int64_t>(arStart, 0, lnLimit);
    const int64_t lnEnd = std::clamp<int64_t>(int64_t(arStart) + arCount, lnStart, lnLimit);
    arStart = static_cast<int32_t>(lnStart);
    arCount = static_cast<int32_t>(lnEnd - lnStart);
}
} // namespace

bool WindowInsideFrame(const tsImageData& arHeader)
{
    return AxisInside(arHeader.StartRow, arHeader.Rows, arHeader.ActiveRows) &&
           AxisInside(arHeader.StartCol, arHeader.Cols, arHeader.ActiveCols);
}

void ClipWindowToFrame(tsImageData& arHeader)
{
    ClipAxis(arHeader.StartRow, arHeader.Rows, arHeader.ActiveRows);
    ClipAxis(arHeader.StartCol, arHeader.Cols, arHeader.ActiveCols);
}

bool FileGeometryValid(const tsImageData& arHeader)
{
    // ActiveCols and ActiveRows are 32-bit, so their 64-bit product cannot overflow. A negative
    // product is refused by the sign checks that follow.
    const int64_t lnFrame = FramePixels(arHeader);
    return arHeader.ActiveCols > 0 && arHeader.ActiveRows > 0 && lnFrame <= kMaxFilePixels &&
           WindowInsideFrame(arHeader);
}
