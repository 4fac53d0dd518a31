// image_stats: the image statistics on a 4096 x 4096 frame. The dock's per-image path (the noise
// engine at the dock's defaults on the integer pixels) and the engine on double pixels, against a plain
// single pass over the same pixels (sum and sum of squares), with the engine's row loops as this
// processor runs them and in their plain x86-64 build; GeneratePlotData's arrays as a
// further figure; the 1024-point FFT of a row against a plain DFT with a precomputed twiddle table
// and, when built with FFTW, against single-precision FFTW. Each round times the plain pass beside
// the others; the last line holds the median ratios of the dock path and of the plot arrays.
// Two parts of the dock path are timed on their own as what bounds it: the noise's sum of squares,
// which has to add every residual in order in single precision to give the same figure bit for
// bit (a chain of dependent adds no vector or second thread can shorten), and the count beyond 1
// to 4 noise units, which needs the noise and so a second read of the frame.
#include "BenchRounds.h"
#include "DoubleCamImage.h"
#include "Fft1024.h"
#include "IntCamImage.h"
#include "NoiseStatistics.h"
#include "StatsPlotArrays.h"

#ifdef VX_BENCH_FFTW
#include <fftw3.h>
#endif

#include <chrono>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kSide = 4096;
constexpr int kRuns = 3; // FFT timings: best of these
constexpr int kRunsPerRound = 3;
constexpr int kFftRuns = 2000;
constexpr int kDftRuns = 20;
constexpr int kDefaultCutoff = 20;            // counts, the dock's default
constexpr int kDefaultWindow = 3;             // pixels, the dock's default
constexpr int kDefaultKernel = 5;             // pixels, the dock's default
constexpr double kStatsTargetRatio = 1.6;     // dock path time / plain pass time
constexpr double kGenerateTargetRatio = 15.0; // plot arrays time / plain pass time
constexpr int kFrameMean = 1031;              // counts, about the test frame's mean
constexpr int kFrameUnit = 12;                // counts, about its noise

// The best of kRuns runs of afWork, in seconds.
template <typename F> double Best(int anRuns, F afWork)
{
    double lrBest = 1e30;
    for (int i = 0; i < anRuns; ++i)
    {
        const auto lcStart = tmBenchClock::now();
        afWork();
        lrBest = std::min(lrBest, Seconds(tmBenchClock::now() - lcStart));
    }
    return lrBest;
}

// A round's time of afWork: the best of kRunsPerRound runs, so a run the machine's other work
// pre-empted does not stand for the round.
template <typename F> double Time(F afWork)
{
    return Best(kRunsPerRound, afWork);
}

tcIntCamImage Frame()
{
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_AREA;
    lcImage.Rows = lcImage.ActiveRows = kSide;
    lcImage.Cols = lcImage.ActiveCols = kSide;
    lcImage.Pixels.resize(kSide * kSide);
    uint32_t lnState = 1;
    for (int i = 0; i < lcImage.Pixels.size(); ++i)
    {
        lnState = lnState * 1103515245u + 12345u;
        lcImage.Pixels[i] = 1000 + int((lnState >> 16) & 0x3F);
    }
    lcImage.MinPixel = 1000;
    lcImage.MaxPixel = 1063;
    return lcImage;
}

volatile double gSink = 0.0; // keeps results alive

// The noise's ordered sum: one single-precision add per residual (kSide - 4 x window per row),
// each waiting on the one before, over one row's squares kept in the cache.
double OrderedSquaresSum(const std::vector<float>& acRowSquares)
{
    float lfSum = 0.0f;
    for (int r = 0; r < kSide; ++r)
        for (const float lfSquare : acRowSquares)
            lfSum += lfSquare;
    return lfSum;
}

// The count beyond 1 to 4 units: every pixel against a limit above and below per level, whole
// numbers, tallied side by side (the form the engine's own count takes).
double CountPass(const tcIntCamImage& acFrame, int anMean, int anUnit)
{
    constexpr int kLevels = 4;
    uint32_t lnTallies[kLevels] = {};
    int lnAbove[kLevels];
    int lnBelow[kLevels];
    for (int L = 0; L < kLevels; ++L)
    {
        lnAbove[L] = anMean + (L + 1) * anUnit;
        lnBelow[L] = anMean - (L + 1) * anUnit;
    }
    for (const int v : acFrame.Pixels)
        for (int L = 0; L < kLevels; ++L)
            lnTallies[L] += unsigned((v > lnAbove[L]) | (v < lnBelow[L]));
    return double(lnTallies[0] + lnTallies[1] + lnTallies[2] + lnTallies[3]);
}
} // namespace

int main()
{
    const tcIntCamImage lcFrame = Frame();
    const tcDoubleCamImage lcDoubles(lcFrame);

    tcRatioRounds lcStats("ratio stats / plain", kStatsTargetRatio);
    tcRatioRounds lcGenerate("ratio Generate / plain", kGenerateTargetRatio);
    tcRatioRounds lcChain("ordered sum of squares alone / plain", kStatsTargetRatio, teTargetKind::None);
    tcRatioRounds lcCount("count pass alone / plain", kStatsTargetRatio, teTargetKind::None);
    std::vector<float> lcRowSquares(size_t(kSide - 4 * kDefaultWindow));
    for (size_t k = 0; k < lcRowSquares.size(); ++k)
        lcRowSquares[k] =
            float(lcFrame.Pixels[int(k)] - kFrameMean) * float(lcFrame.Pixels[int(k) + 1] - kFrameMean);
    std::printf("image_stats: %d x %d frame, %d rounds\n", kSide, kSide, kBenchRounds);
    // The first Generate also pays for the arrays' fresh pages; later ones reuse them, as the dock's do.
    tcStatsPlotArrays lcArrays;
    const double lrFirstPlots = Best(1,
                                     [&]
                                     {
                                         lcArrays.Generate(lcFrame, kDefaultKernel);
                                         gSink = lcArrays.BoxMean()[0];
                                     });
    std::printf("  first GeneratePlotData, fresh arrays: %8.1f ms\n", lrFirstPlots * 1e3);
    for (int lnRound = 1; lnRound <= kBenchRounds; ++lnRound)
    {
        const double lrPlain = Time(
            [&]
            {
                double lrSum = 0.0;
                double lrSquares = 0.0;
                for (const double p : lcDoubles.Pixels)
                {
                    lrSum += p;
                    lrSquares += p * p;
                }
                gSink = lrSum + lrSquares;
            });
        const double lrEngine = Time(
            [&]
            {
                tcNoiseStatistics lcEngine(lcDoubles);
                gSink = double(lcEngine.Compute(kDefaultCutoff, kDefaultWindow));
            });
        // The dock runs the engine on the camera image's integer pixels as they arrive.
        const double lrDockPath = Time(
            [&]
            {
                tcNoiseStatistics lcEngine(lcFrame);
                gSink = double(lcEngine.Compute(kDefaultCutoff, kDefaultWindow));
            });
        // The same on the plain x86-64 build of the row loops, as a processor without AVX2 runs it.
        const double lrDockPlainLoops = Time(
            [&]
            {
                tcNoiseStatistics lcEngine(lcFrame);
                lcEngine.Loops = teRowLoops::Plain;
                gSink = double(lcEngine.Compute(kDefaultCutoff, kDefaultWindow));
            });
        // The dock generates from the camera image's integer pixels into arrays it keeps.
        const double lrPlots = Time(
            [&]
            {
                lcArrays.Generate(lcFrame, kDefaultKernel);
                gSink = lcArrays.BoxMean()[0];
            });
        const double lrChain = Time([&] { gSink = OrderedSquaresSum(lcRowSquares); });
        const double lrCount = Time([&] { gSink = CountPass(lcFrame, kFrameMean, kFrameUnit); });
        lcStats.Add(lrDockPath / lrPlain);
        lcChain.Add(lrChain / lrPlain);
        lcCount.Add(lrCount / lrPlain);
        lcGenerate.Add(lrPlots / lrPlain);
        std::printf("round %d\n", lnRound);
        std::printf("  plain pass (sum, sum of squares): %8.1f ms\n", lrPlain * 1e3);
        std::printf("  Compute on double pixels:         %8.1f ms  ratio %.2f\n", lrEngine * 1e3,
                    lrEngine / lrPlain);
        std::printf("  dock per image (integer pixels):  %8.1f ms  ratio %.2f\n", lrDockPath * 1e3,
                    lrDockPath / lrPlain);
        std::printf("  dock, plain x86-64 row loops:     %8.1f ms  ratio %.2f\n", lrDockPlainLoops * 1e3,
                    lrDockPlainLoops / lrPlain);
        std::printf("  GeneratePlotData arrays:          %8.1f ms  ratio %.1f\n", lrPlots * 1e3,
                    lrPlots / lrPlain);
        std::printf("  of the dock path: ordered sum     %8.1f ms  ratio %.2f\n", lrChain * 1e3,
                    lrChain / lrPlain);
        std::printf("  of the dock path: count pass      %8.1f ms  ratio %.2f\n", lrCount * 1e3,
                    lrCount / lrPlain);
    }
    std::printf("  (row loops in use: %s)\n", tcNoiseStatistics::HasAvx2Loops() ? "AVX2" : "plain x86-64");

    // One row through the FFT, against a DFT whose twiddles are computed once beforehand.
    tmFftBuffer lcRow;
    for (int i = 0; i < kFftPoints; ++i)
        lcRow[size_t(i)] = std::complex<float>(float(lcDoubles.Pixels[i]), 0.0f);
    const double lrFft = Best(kRuns,
                              [&]
                              {
                                  for (int n = 0; n < kFftRuns; ++n)
                                  {
                                      tmFftBuffer lcData = lcRow;
                                      Fft1024(lcData);
                                      gSink = lcData[1].real();
                                  }
                              }) /
                         kFftRuns;
    std::vector<std::complex<float>> lcTwiddles(kFftPoints);
    for (int k = 0; k < kFftPoints; ++k)
        lcTwiddles[size_t(k)] = std::polar(1.0f, float(2.0 * M_PI * k / kFftPoints));
    const double lrDft = Best(kRuns,
                              [&]
                              {
                                  for (int n = 0; n < kDftRuns; ++n)
                                  {
                                      std::vector<std::complex<float>> lcOut(kFftPoints);
                                      for (int k = 0; k < kFftPoints; ++k)
                                      {
                                          std::complex<float> lcSum(0.0f, 0.0f);
                                          for (int j = 0; j < kFftPoints; ++j)
                                              lcSum +=
                                                  lcRow[size_t(j)] * lcTwiddles[size_t((k * j) % kFftPoints)];
                                          lcOut[size_t(k)] = lcSum;
                                      }
                                      gSink = lcOut[1].real();
                                  }
                              }) /
                         kDftRuns;
    std::printf("  FFT of a row:                     %8.2f us\n", lrFft * 1e6);
    std::printf("  plain DFT, twiddle table:         %8.2f us  FFT is %.0f x faster\n", lrDft * 1e6,
                lrDft / lrFft);
#ifdef VX_BENCH_FFTW
    fftwf_complex* lpIn = fftwf_alloc_complex(kFftPoints);
    fftwf_complex* lpOut = fftwf_alloc_complex(kFftPoints);
    fftwf_plan lpPlan = fftwf_plan_dft_1d(kFftPoints, lpIn, lpOut, FFTW_BACKWARD, FFTW_MEASURE);
    for (int i = 0; i < kFftPoints; ++i)
    {
        lpIn[i][0] = lcRow[size_t(i)].real();
        lpIn[i][1] = 0.0f;
    }
    const double lrFftw = Best(kRuns,
                               [&]
                               {
                                   for (int n = 0; n < kFftRuns; ++n)
                                   {
                                       fftwf_execute(lpPlan);
                                       gSink = lpOut[1][0];
                                   }
                               }) /
                          kFftRuns;
    std::printf("  FFTW single precision:            %8.2f us  ours / FFTW %.1f\n", lrFftw * 1e6,
                lrFft / lrFftw);
    fftwf_destroy_plan(lpPlan);
    fftwf_free(lpIn);
    fftwf_free(lpOut);
#else
    std::printf("  FFTW single precision:            not built (pkg-config found no fftw3f)\n");
#endif
    std::printf("%s\n%s\n", lcChain.Summary().c_str(), lcCount.Summary().c_str());
    PrintRatioLine({&lcStats, &lcGenerate});
    return 0;
}
