// image_display: a 4096 x 4096 16-bit frame drawn by the image window's spectrogram item through a
// colour map into a 4096 x 4096 picture, against a plain pass of the same pixels through a
// 65536-entry colour table into a picture of the same size. Prints both times, and their ratio with
// its target on the last line.
#include "BenchRounds.h"
#include "ClippedColorMap.h"
#include "ColorMapList.h"
#include "DoubleCamImage.h"
#include "ImageData.h"
#include "ImagePlot.h"
#include "IntCamImage.h"

#include <qwt_color_map.h>
#include <qwt_scale_map.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kSide = 4096;
constexpr int kGreyLevels = 65536;
constexpr int kJetMap = 8;
// The item may take at most twice the plain table pass.
constexpr double kTargetRatio = 2.0;

// A frame whose values cover the 16-bit range.
tcIntCamImage Frame()
{
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_AREA;
    lcImage.Rows = lcImage.ActiveRows = kSide;
    lcImage.Cols = lcImage.ActiveCols = kSide;
    lcImage.Pixels.resize(kSide * kSide);
    for (int i = 0; i < lcImage.Pixels.size(); ++i)
        lcImage.Pixels[i] = (i * 7 + (i / kSide) * 31) & (kGreyLevels - 1);
    lcImage.MinPixel = *std::min_element(lcImage.Pixels.cbegin(), lcImage.Pixels.cend());
    lcImage.MaxPixel = *std::max_element(lcImage.Pixels.cbegin(), lcImage.Pixels.cend());
    return lcImage;
}
} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen: without a platform chosen, the bench draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication lcApp(argc, argv);
    const tcIntCamImage lcFrame = Frame();
    const tcColorMapList lcMaps;
    const QwtInterval lcData(lcFrame.MinPixel, lcFrame.MaxPixel);

    // The window's road: the raster and the item with the clipped map over the data.
    tcImageData lcRaster;
    lcRaster.SetImage(tcDoubleCamImage(lcFrame));
    tcImagePlot lcItem;
    lcItem.setData(lcRaster.Clone());
    lcItem.setColorMap(BuildClippedColorMap(lcData, lcData, lcMaps.Map(kJetMap), QColor(), QColor()));
    QwtScaleMap lcX;
    lcX.setScaleInterval(0, kSide);
    lcX.setPaintInterval(0, kSide);
    QwtScaleMap lcY;
    lcY.setScaleInterval(0, kSide);
    lcY.setPaintInterval(kSide, 0);

    // The baseline: one table lookup per pixel.
    std::vector<QRgb> lcLookup(kGreyLevels);
    for (int i = 0; i < kGreyLevels; ++i)
        lcLookup[i] = lcMaps.Map(kJetMap).rgb(QwtInterval(0, kGreyLevels - 1), i);

    std::printf("image_display: %d x %d 16-bit frame, %d rounds\n", kSide, kSide, kBenchRounds);
    tcRatioRounds lcRatio("ratio item / plain", kTargetRatio);
    for (int lnRound = 1; lnRound <= kBenchRounds; ++lnRound)
    {
        const tmBenchClock::time_point lcStart = tmBenchClock::now();
        const QImage lcPicture =
            lcItem.renderImage(lcX, lcY, QRectF(0, 0, kSide, kSide), QSize(kSide, kSide));
        const double lrItem = Seconds(tmBenchClock::now() - lcStart);
        if (lcPicture.size() != QSize(kSide, kSide))
        {
            std::fprintf(stderr, "the item drew a %dx%d picture\n", lcPicture.width(), lcPicture.height());
            return 1;
        }

        const tmBenchClock::time_point lcPlainStart = tmBenchClock::now();
        QImage lcPlain(kSide, kSide, QImage::Format_ARGB32);
        const int* lpPixels = lcFrame.Pixels.constData();
        for (int y = 0; y < kSide; ++y)
        {
            // Row 0 at the bottom, as the window draws it.
            auto* lpLine = reinterpret_cast<QRgb*>(lcPlain.scanLine(kSide - 1 - y));
            const int* lpRow = lpPixels + int64_t(y) * kSide;
            for (int x = 0; x < kSide; ++x)
                lpLine[x] = lcLookup[lpRow[x] & (kGreyLevels - 1)];
        }
        const double lrPlain = Seconds(tmBenchClock::now() - lcPlainStart);
        lcRatio.Add(lrItem / lrPlain);
        std::printf(
            "round %d: spectrogram item through the colour map %8.3f s, plain 65536-entry colour table "
            "pass %8.3f s\n",
            lnRound, lrItem, lrPlain);
    }
    PrintRatioLine({&lcRatio});
    return 0;
}
