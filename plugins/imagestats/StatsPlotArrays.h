// StatsPlotArrays.h - the image statistics dock's plot arrays: the box mean of every pixel, the
// power spectrum of every row, and the deviations of the pixels from the box mean per column and per
// row. Computed over the image's window in sensor coordinates (as the noise engine reads it) and
// stored with the window's columns per row; the dock places them at their sensor positions.
#pragma once

#include "DoubleCamImage.h"

#include <cstdint>
#include <vector>

// Row deviations leave out this many columns at each edge.
constexpr int kRowDeviationEdgeCols = 10;

class tcStatsPlotArrays
{
public:
    // Replaces the arrays from the image's window with a box half-width of anKernel pixels. An
    // image without pixels changes nothing; one too small for the box leaves zero-filled arrays.
    void Generate(const tcDoubleCamImage& acImage, int anKernel);

    int Rows() const { return mnRows; }
    int Cols() const { return mnCols; }
    // Where the window of the arrays' image lies on the sensor.
    int StartRow() const { return mnStartRow; }
    int StartCol() const { return mnStartCol; }
    const std::vector<double>& BoxMean() const { return mcBoxMean; }         // Rows x Cols
    const std::vector<double>& RowSpectra() const { return mcRowSpectra; }   // Rows x Cols, dB
    const std::vector<double>& ColumnDeviations() const { return mcColumnDeviations; } // Cols
    const std::vector<double>& RowDeviations() const { return mcRowDeviations; }       // Rows

private:
    void GenerateBoxMean(const tcDoubleCamImage& acImage, int anKernel);
    void GenerateDeviations(const tcDoubleCamImage& acImage);
    void GenerateSpectra(const tcDoubleCamImage& acImage);

    int mnRows = 0;
    int mnCols = 0;
    int mnStartRow = 0;
    int mnStartCol = 0;
    std::vector<double> mcBoxMean;
    std::vector<double> mcRowSpectra;
    std::vector<double> mcColumnDeviations;
    std::vector<double> mcRowDeviations;
};

// Pixel (row, column) of the image's window, in window coordinates; places outside the pixel
// vector read 0.
double WindowPixel(const tcDoubleCamImage& acImage, int64_t anRow, int64_t anCol);
