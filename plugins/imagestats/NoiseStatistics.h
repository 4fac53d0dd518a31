// NoiseStatistics.h - the noise figures of one image's region of interest (the window less an X
// margin left and right and a Y margin top and bottom): the mean of the row means, the noise (the
// standard deviation of what is left after clipping isolated peaks and taking off a moving average
// along each row), and how many pixels lie beyond 1 to 4 noise units from their own row's mean.
// One engine per computation: construct, set the margins, Compute once, read, discard. The single
// precision roundings are kept where they fall, so the figures match bit for bit in every build
// (this file is compiled without floating-point contraction).
#pragma once

#include "DoubleCamImage.h"

#include <array>
#include <cstdint>
#include <vector>

class tcNoiseStatistics
{
public:
    static constexpr int kCountLevels = 4; // 1, 2, 3 and 4 noise units

    // Copies the record; the pixel vector is shared.
    explicit tcNoiseStatistics(const tcDoubleCamImage& acImage);

    // The number of region pixels (rows x columns), or 0 when nothing was computed: no pixels, or
    // a region without rows or columns (then mean, noise and counts keep their values).
    int64_t Compute(int anPeakCutoff, int anWindow);
    double GetMean() const { return mrMean; }
    double GetSigma() const { return mrNoise; }

    int XMargin = 0; // columns left out at the left and at the right
    int YMargin = 0; // rows left out at the top and at the bottom
    // Region pixels beyond 1, 2, 3 and 4 noise units from their row's mean.
    std::array<double, kCountLevels> Counts{};

private:
    // Pixel (row, column) in sensor coordinates; places outside the pixel vector read 0.
    double Pixel(int64_t anRow, int64_t anCol) const;
    // The region's anCols pixels of sensor row anRow from column anFirstCol.
    void ReadRow(int64_t anRow, int64_t anFirstCol, int64_t anCols, std::vector<double>& arRow) const;
    // Adds one region row's residuals (clip, moving average, residuals) to the sum of squares;
    // arClipped is scratch space kept over the rows.
    void AddRowResiduals(const std::vector<double>& arRow, int anPeakCutoff, int anWindow,
                         std::vector<float>& arClipped, float& arSumSquares, int64_t& arResiduals) const;

    tcDoubleCamImage mcImage;
    double mrMean = 0.0;
    double mrNoise = 0.0;
};
