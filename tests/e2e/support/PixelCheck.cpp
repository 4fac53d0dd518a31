// PixelCheck.cpp - pixel-by-pixel comparison against SimPixelPattern.h.
#include "PixelCheck.h"

#include "SimPixelPattern.h"

#include <cstring>
#include <sstream>

namespace
{
template <typename tPixel> tPixel PixelAt(const tsCapturedImage& arImage, size_t anIndex)
{
    tPixel lnPixel = 0;
    // Copies the bytes into a typed value rather than casting, because the byte vector's data
    // gives no alignment for 16-bit or 32-bit reads.
    std::memcpy(&lnPixel, arImage.Pixels.data() + anIndex * sizeof(tPixel), sizeof(tPixel));
    return lnPixel;
}

// Walks every pixel of the sensor; afExpected answers whether the pixel is checked and its value.
template <typename tPixel, typename tfExpected>
std::string Compare(const tsCapturedImage& arImage, tfExpected afExpected)
{
    const int lnRows = arImage.Record.ActiveRows;
    const int lnCols = arImage.Record.ActiveCols;
    const size_t lnPixels = static_cast<size_t>(lnRows) * static_cast<size_t>(lnCols);
    // The buffer must hold exactly rows x cols pixels of tPixel. A 16-bit check of a binned buffer
    // of the same size fails here, since that buffer is twice as long.
    if (lnRows <= 0 || lnCols <= 0 || arImage.Pixels.size() != lnPixels * sizeof(tPixel))
        return "no whole sensor buffer captured";
    std::ostringstream lcFirst;
    size_t lnMismatches = 0;
    for (int lnRow = 0; lnRow < lnRows; ++lnRow)
        for (int lnCol = 0; lnCol < lnCols; ++lnCol)
        {
            tPixel lnExpected = 0;
            // A false return skips the pixel; otherwise lnExpected has been filled.
            if (!afExpected(lnRow, lnCol, lnExpected)) continue;
            // Row-major index: in a 96-column buffer, row 2, column 5 is pixel 197.
            const tPixel lnActual = PixelAt<tPixel>(arImage, static_cast<size_t>(lnRow) * lnCols + lnCol);
            if (lnActual == lnExpected) continue;
            // Every mismatch is counted, but only the first is described.
            if (lnMismatches++ == 0)
                lcFirst << "pixel (" << lnRow << ", " << lnCol << ") is " << lnActual << ", expected "
                        << lnExpected;
        }
    // An empty string means every checked pixel matched.
    if (lnMismatches == 0) return std::string();
    return lcFirst.str() + "; " + std::to_string(lnMismatches) + " pixels differ";
}
} // namespace

std::string CheckArea16(const tsCapturedImage& arImage, uint32_t anImageNo, const tsPixelArea& arArea,
                        bool abOutsideUntouched)
{
    return Compare<uint16_t>(arImage,
                             [&](int anRow, int anCol, uint16_t& arExpected)
                             {
                                 // Half-open ranges: StartRow 5 with 20 rows covers rows 5 to 24.
                                 const bool lbInside =
                                     anRow >= arArea.StartRow && anRow < arArea.StartRow + arArea.Rows &&
                                     anCol >= arArea.StartCol && anCol < arArea.StartCol + arArea.Cols;
                                 if (lbInside)
                                     arExpected = SimPixel16(anImageNo, static_cast<uint32_t>(anRow),
                                                             static_cast<uint32_t>(anCol));
                                 else
                                     arExpected = kUntouchedPixel16;
                                 // Pixels inside the area are always checked; those outside only
                                 // when abOutsideUntouched.
                                 return lbInside || abOutsideUntouched;
                             });
}

std::string CheckBinned32(const tsCapturedImage& arImage, uint32_t anImageNo, int anRows)
{
    return Compare<uint32_t>(arImage,
                             [&](int anRow, int anCol, uint32_t& arExpected)
                             {
                                 arExpected = SimPixel32(anImageNo, static_cast<uint32_t>(anRow),
                                                         static_cast<uint32_t>(anCol));
                                 // Rows from anRows on are skipped; every column of the checked
                                 // rows is compared.
                                 return anRow < anRows;
                             });
}
