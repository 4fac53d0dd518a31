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

// One row of a window within a target's pixels: frame row Row, columns FirstCol up to EndCol
// (exclusive), the first of them at target index FirstIndex.
struct tsWindowRow
{
    int64_t Row = 0;
    int64_t FirstCol = 0;
    int64_t EndCol = 0;
    int64_t FirstIndex = 0;
};

// Calls afRow for each row of acWindow's window that has places inside arTarget's pixels (indexed
// by arTarget's row length). Rows and columns before 0 are no frame places; the walk ends where the
// indexes pass the end of the pixels, so a window larger than the frame costs no more than the
// frame.
template <typename tfRow>
void VisitWindowRows(const tsImageData& acWindow, const tcIntCamImage& arTarget, tfRow afRow)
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
        const int64_t lnRowEndCol = std::min(lnEndCol, lnSize - lnRowStart);
        if (lnRowEndCol > lnFirstCol) afRow(tsWindowRow{i, lnFirstCol, lnRowEndCol, lnRowStart + lnFirstCol});
    }
}

// The pixels of arSource for a row of a window: a pointer to the first of them when the source
// holds the whole row at the same indexes as the target (the same row length, the usual case of
// two frames of one read), else null, and the row is read pixel by pixel.
const int* SameLayoutRow(const tcIntCamImage& arSource, const tcIntCamImage& arTarget, const tsWindowRow& arRow)
{
    if (arSource.ActiveCols != arTarget.ActiveCols) return nullptr;
    const int64_t lnEndIndex = arRow.FirstIndex + (arRow.EndCol - arRow.FirstCol);
    if (lnEndIndex > arSource.Pixels.size()) return nullptr;
    return arSource.Pixels.constData() + arRow.FirstIndex;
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
    // One value: n * k in 64 bits, then single precision as the measurement has always averaged.
    const auto lfAverage = [&](int anNoise, int anRaw)
    {
        const float lfProduct = static_cast<float>(int64_t(anNoise) * lnFrames);
        const float lfSum = static_cast<float>(anRaw) + lfProduct;
        return TruncateToInt(lfSum / lfDivisor);
    };
    VisitWindowRows(acRaw, arNoise,
                    [&](const tsWindowRow& arRow)
                    {
                        if (lpNoise == nullptr) lpNoise = arNoise.Pixels.data(); // detaches once
                        int* lpOut = lpNoise + arRow.FirstIndex;
                        const int64_t lnCount = arRow.EndCol - arRow.FirstCol;
                        const auto lfStore = [&](int64_t j, int anRaw)
                        {
                            const int lnValue = lfAverage(lpOut[j], anRaw);
                            lpOut[j] = lnValue;
                            lnMin = std::min(lnMin, lnValue);
                            lnMax = std::max(lnMax, lnValue);
                        };
                        // Two loops rather than a test per pixel, so the usual one runs straight.
                        if (const int* lpRaw = SameLayoutRow(acRaw, arNoise, arRow))
                            for (int64_t j = 0; j < lnCount; ++j)
                                lfStore(j, lpRaw[j]);
                        else
                            for (int64_t j = 0; j < lnCount; ++j)
                                lfStore(j, PixelAt(acRaw, arRow.Row, arRow.FirstCol + j));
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
    VisitWindowRows(acLeft, lcResult,
                    [&](const tsWindowRow& arRow)
                    {
                        if (lpResult == nullptr) lpResult = lcResult.Pixels.data(); // detaches once
                        int* lpOut = lpResult + arRow.FirstIndex;
                        const int64_t lnCount = arRow.EndCol - arRow.FirstCol;
                        // The result is a copy of the left image: its row is the left image's row.
                        const int* lpLeft = acLeft.Pixels.constData() + arRow.FirstIndex;
                        const auto lfStore = [&](int64_t j, int anRight)
                        {
                            const int lnValue = ClampToInt(int64_t(lpLeft[j]) - anRight);
                            lpOut[j] = lnValue;
                            lnMin = std::min(lnMin, lnValue);
                            lnMax = std::max(lnMax, lnValue);
                        };
                        if (const int* lpRight = SameLayoutRow(acRight, lcResult, arRow))
                            for (int64_t j = 0; j < lnCount; ++j)
                                lfStore(j, lpRight[j]);
                        else
                            for (int64_t j = 0; j < lnCount; ++j)
                                lfStore(j, PixelAt(acRight, arRow.Row, arRow.FirstCol + j));
                    });
    if (lpResult == nullptr) return lcResult; // no place of the window holds a pixel
    lcResult.MinPixel = lnMin;
    lcResult.MaxPixel = lnMax;
    return lcResult;
}
