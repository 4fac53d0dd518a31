// NoiseStatistics.h - the noise figures of one image's region of interest (the window less an X
// margin left and right and a Y margin top and bottom): the mean of the row means, the noise (the
// standard deviation of what is left after clipping isolated peaks and taking off a moving average
// along each row), and how many pixels lie beyond 1 to 4 noise units from their own row's mean.
// One engine per computation: construct, set the margins, Compute once, read, discard. The single
// precision roundings are kept where they fall, so the figures match bit for bit in every build
// (this file is compiled without floating-point contraction). The engine reads either the integer
// pixels of a camera image or the double pixels of a converted one; both give the same figures.
#pragma once

#include "DoubleCamImage.h"
#include "vxtypes.h"

#include <QVector>

#include <array>
#include <cstdint>

class tcIntCamImage;

// Which build of the engine's row loops runs: the processor's best, or the plain x86-64 ones
// (for tests and benchmarks that check or time both; the figures are the same).
enum class teRowLoops
{
    Best,
    Plain,
};

class tcNoiseStatistics
{
public:
    static constexpr int kCountLevels = 4; // 1, 2, 3 and 4 noise units

    // Copy the header; the pixel vector is shared.
    explicit tcNoiseStatistics(const tcDoubleCamImage& acImage);
    // Reads the pixels the double image made from acImage would hold, without making it.
    explicit tcNoiseStatistics(const tcIntCamImage& acImage);

    // False for an image without pixels (Compute then gives 0).
    bool HasPixels() const { return mnCount > 0; }
    // The number of region pixels (rows x columns), or 0 when nothing was computed: no pixels, or
    // a region without rows or columns (then mean, noise and counts keep their values).
    int64_t Compute(int anPeakCutoff, int anWindow);
    double GetMean() const { return mrMean; }
    double GetSigma() const { return mrNoise; }

    int XMargin = 0; // columns left out at the left and at the right
    int YMargin = 0; // rows left out at the top and at the bottom
    // Region pixels beyond 1, 2, 3 and 4 noise units from their row's mean.
    std::array<double, kCountLevels> Counts{};
    teRowLoops Loops = teRowLoops::Best;

    // True when Best runs the AVX2 build of the row loops on this processor.
    static bool HasAvx2Loops();

private:
    template <typename T> int64_t ComputeOn(const T* apPixels, int anPeakCutoff, int anWindow);

    tsImageData mcHeader{};
    QVector<int> mcInts;       // the pixels, when made from an integer image
    QVector<double> mcDoubles; // the pixels, when made from a double image
    int64_t mnCount = 0;       // pixels readable; places at or past it read 0
    double mrMean = 0.0;
    double mrNoise = 0.0;
};
