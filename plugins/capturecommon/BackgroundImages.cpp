// BackgroundImages.cpp - background averaging and image subtraction over frame windows.
#include "BackgroundImages.h"

#include <QDebug>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace
{
constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();
// 2^31 as a float: the first value above the int range (INT_MAX itself rounds up to it).
constexpr float kIntLimitFloat = 2147483648.0f;

int ClampToInt(int64_t anValue)
{
    return static_cast<int>(std::clamp(anValue, kIntMin, kIntMax));
}

int TruncateToInt(float afValue)
{
    if (afValue >= kIntLimitFloat) return std::numeric_limits<int>::max();
    if (afValue < -kIntLimitFloat) return std::numeric_limits<int>::min();
    return static_cast<int>(afValue);
}

// The pixel at frame position (row, column) by the image's own row length; 0 outside its pixels.
int PixelAt(const tcIntCamImage& arImage, int64_t anRow, int64_t anCol)
{
    const int64_t lnIndex = anCol + anRow * arImage.ActiveCols;
    if (lnIndex < 0 || lnIndex >= arImage.Pixels.size()) return 0;
    return arImage.Pixels.at(static_cast<int>(lnIndex));
}

// Calls afVisit(row, column, index) for each place of acWindow's window whose index in arTarget
// (by arTarget's row length) lies inside arTarget's pixels. Rows and columns before 0 are no frame
// places; the walk ends where the indexes pass the end of the pixels, so a window larger than the
// frame costs no more than the frame.
template <typename tfVisit>
void VisitWindow(const tsImageData& acWindow, const tcIntCamImage& arTarget, tfVisit afVisit)
{
    const int64_t lnSize = arTarget.Pixels.size();
    const int64_t lnRowLength = arTarget.ActiveCols;
    if (lnSize == 0 || lnRowLength <= 0) return;
    const int64_t lnFirstRow = std::max<int64_t>(acWindow.StartRow, 0);
    const int64_t lnEndRow = int64_t(acWindow.StartRow) + acWindow.Rows;
    const int64_t lnFirstCol = std::max<int64_t>(acWindow.StartCol, 0);
    const int64_t lnEndCol = int64_t(acWindow.StartCol) + acWindow.Cols;
    for (int64_t i = lnFirstRow; i < lnEndRow; ++i)
    {
        const int64_t lnRowStart = i * lnRowLength;
        if (lnRowStart + lnFirstCol >= lnSize) break; // later rows lie further on
        for (int64_t j = lnFirstCol; j < lnEndCol; ++j)
        {
            const int64_t lnIndex = lnRowStart + j;
            if (lnIndex >= lnSize) break;
            afVisit(i, j, static_cast<int>(lnIndex));
        }
    }
}
} // namespace

QString WindowText(const tsImageData& arImage)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(arImage.StartRow)
        .arg(arImage.StartCol)
        .arg(arImage.Cols)
        .arg(arImage.Rows);
}

bool SameWindow(const tsImageData& arLeft, const tsImageData& arRight)
{
    return arLeft.StartCol == arRight.StartCol && arLeft.StartRow == arRight.StartRow &&
           arLeft.Cols == arRight.Cols && arLeft.Rows == arRight.Rows;
}

void AverageIntoBackground(tcIntCamImage& arNoise, const tcIntCamImage& acRaw, int anFramesSoFar)
{
    const int64_t lnFrames = anFramesSoFar;
    const float lfDivisor = static_cast<float>(lnFrames + 1);
    int* lpNoise = nullptr;
    int lnMin = arNoise.MinPixel;
    int lnMax = arNoise.MaxPixel;
    VisitWindow(acRaw, arNoise,
                [&](int64_t anRow, int64_t anCol, int anIndex)
                {
                    if (lpNoise == nullptr) lpNoise = arNoise.Pixels.data(); // detaches once
                    const float lfProduct = static_cast<float>(int64_t(lpNoise[anIndex]) * lnFrames);
                    const float lfSum = static_cast<float>(PixelAt(acRaw, anRow, anCol)) + lfProduct;
                    const int lnValue = TruncateToInt(lfSum / lfDivisor);
                    lpNoise[anIndex] = lnValue;
                    lnMin = std::min(lnMin, lnValue);
                    lnMax = std::max(lnMax, lnValue);
                });
    arNoise.MinPixel = lnMin;
    arNoise.MaxPixel = lnMax;
}

tcIntCamImage SubtractImages(const tcIntCamImage& acLeft, const tcIntCamImage& acRight, const char* acCaller)
{
    tcIntCamImage lcResult = acLeft;
    if (!SameWindow(acLeft, acRight))
    {
        qWarning().noquote() << acCaller
                             << ":Images are not the same dimension "
                             << "L = " + WindowText(acLeft) << "  R = " + WindowText(acRight);
        return lcResult;
    }
    // The difference states its own range, not the left image's: the display scales to it.
    int* lpResult = nullptr;
    int lnMin = std::numeric_limits<int>::max();
    int lnMax = std::numeric_limits<int>::min();
    VisitWindow(acLeft, lcResult,
                [&](int64_t anRow, int64_t anCol, int anIndex)
                {
                    if (lpResult == nullptr) lpResult = lcResult.Pixels.data(); // detaches once
                    const int lnValue =
                        ClampToInt(int64_t(PixelAt(acLeft, anRow, anCol)) - PixelAt(acRight, anRow, anCol));
                    lpResult[anIndex] = lnValue;
                    lnMin = std::min(lnMin, lnValue);
                    lnMax = std::max(lnMax, lnValue);
                });
    if (lpResult == nullptr) return lcResult; // no place of the window holds a pixel
    lcResult.MinPixel = lnMin;
    lcResult.MaxPixel = lnMax;
    return lcResult;
}
