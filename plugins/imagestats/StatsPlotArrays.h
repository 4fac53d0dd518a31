// StatsPlotArrays.h - the image statistics dock's plot arrays: the box mean of every pixel, the
// power spectrum of every row, and the deviations of the pixels from the box mean per column and per
// row. Computed over the image's window in sensor coordinates (as the noise engine reads it) and
// stored with the window's columns per row; the dock places them at their sensor positions. The
// arrays keep their memory from one Generate to the next: a frame-sized array costs its pages once.
#pragma once

#include "DoubleCamImage.h"
#include "LargePageAllocator.h"

#include <cstdint>
#include <vector>

class tcIntCamImage;

// Row deviations leave out this many columns at each edge.
constexpr int kRowDeviationEdgeCols = 10;

// A frame-sized array of the plots.
using tmPlotCells = std::vector<double, tcLargePageAllocator<double>>;

class tcStatsPlotArrays
{
public:
    // Replaces the arrays from the image's window with a box half-width of anKernel pixels. An
    // image without pixels changes nothing (false); one too small for the box leaves zero-filled
    // arrays.
    bool Generate(const tcDoubleCamImage& acImage, int anKernel);
    // The same arrays from the integer pixels the double image made from acImage would hold,
    // without making it (every integer is exact in double, so the figures are the same).
    bool Generate(const tcIntCamImage& acImage, int anKernel);

    int Rows() const { return mnRows; }
    int Cols() const { return mnCols; }
    // Where the window of the arrays' image lies on the sensor.
    int StartRow() const { return mnStartRow; }
    int StartCol() const { return mnStartCol; }
    const tmPlotCells& BoxMean() const { return mcBoxMean; }                           // Rows x Cols
    const tmPlotCells& RowSpectra() const { return mcRowSpectra; }                     // Rows x Cols, dB
    const std::vector<double>& ColumnDeviations() const { return mcColumnDeviations; } // Cols
    const std::vector<double>& RowDeviations() const { return mcRowDeviations; }       // Rows

private:
    template <typename T>
    bool GenerateFrom(const T* apPixels, int64_t anCount, const tsImageData& acHeader, int anKernel);
    template <typename T>
    void GenerateBoxMeanAndDeviations(const T* apPixels, int64_t anCount, int64_t anStride, int anKernel);
    template <typename T> void GenerateSpectra(const T* apPixels, int64_t anCount, int64_t anStride);

    int mnRows = 0;
    int mnCols = 0;
    int mnStartRow = 0;
    int mnStartCol = 0;
    tmPlotCells mcBoxMean;
    tmPlotCells mcRowSpectra;
    // The size whose spectra rows already hold 0 past the transform's length (each Generate of
    // that size leaves them so): those places need not be written again.
    int mnClearTailRows = 0;
    int mnClearTailCols = 0;
    std::vector<double> mcColumnDeviations;
    std::vector<double> mcRowDeviations;
};

// Pixel (row, column) of the image's window, in window coordinates; places outside the pixel
// vector read 0.
double WindowPixel(const tcDoubleCamImage& acImage, int64_t anRow, int64_t anCol);
