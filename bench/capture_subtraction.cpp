// capture_subtraction: the CCD capture dock's display path for continuous 1024 x 256 frames with
// background subtraction on (the background step, then the image window drawing the corrected
// image) against the same path with it off (the image window drawing the raw image), over the same
// frames. Each frame goes in as the main window hands it over and is drawn before the next one.
// Prints both times of each round, and their ratio with its target on the last line.
#include "BenchRounds.h"
#include "SimDockRig.h"
#include "SnapshotDock.h"
#include "SnapshotWidget.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace
{
// The run command's CCD camera.
constexpr uint16_t kRows = 256;
constexpr uint16_t kCols = 1024;
constexpr int kFramesPerRound = 120;
constexpr size_t kFramesPerBlock = 10;
// A scene as the run's camera shows: a dark level, a ramp down the rows and read noise.
constexpr int kDarkCounts = 1000;
constexpr int kRampCountsPerRow = 150;
constexpr uint32_t kNoiseCounts = 8;
// The subtracted path may cost at most this much more than the plain one.
constexpr double kTargetRatio = 1.25;
// The window's size, as an operator's tiled image window.
constexpr int kWindowWidthPx = 900;
constexpr int kWindowHeightPx = 600;
// The image window's source indexes: the dock's raw and corrected area image.
constexpr int kRawSource = 0;
constexpr int kCorrectedAreaSource = 3;

// Frame anNumber of the scene, its noise drawn from a small generator seeded by the number.
tcIntCamImage Frame(uint32_t anNumber)
{
    tcIntCamImage lcImage;
    lcImage.ImageType = VX_IMAGE_TYPE_AREA;
    lcImage.Rows = lcImage.ActiveRows = kRows;
    lcImage.Cols = lcImage.ActiveCols = kCols;
    lcImage.ImageNo = anNumber;
    lcImage.FrameSeqNo = anNumber;
    lcImage.Pixels.resize(kRows * kCols);
    uint32_t lnState = anNumber * 2654435761u + 1u;
    int lnMin = INT32_MAX;
    int lnMax = INT32_MIN;
    for (int i = 0; i < lcImage.Pixels.size(); ++i)
    {
        lnState = lnState * 1664525u + 1013904223u;
        const int lnValue = kDarkCounts + (i / kCols) * kRampCountsPerRow + int((lnState >> 16) % kNoiseCounts);
        lcImage.Pixels[i] = lnValue;
        lnMin = std::min(lnMin, lnValue);
        lnMax = std::max(lnMax, lnValue);
    }
    lcImage.MinPixel = lnMin;
    lcImage.MaxPixel = lnMax;
    return lcImage;
}

// Points the window at one of the dock's sources, as its settings do.
void ShowSource(tcSnapshotWidget& arWindow, const QString& acSettingsFile, int anSource)
{
    QSettings lcSettings(acSettingsFile, QSettings::IniFormat);
    lcSettings.setValue(QStringLiteral("source"), QStringLiteral("Snapshot Control"));
    lcSettings.setValue(QStringLiteral("sourcekey"), anSource);
    arWindow.LoadSettings(lcSettings);
}

// Seconds for frames anFirst up to anEnd through the dock and the window, each drawn before the next.
double RunFrames(tcSimDockRig<tcSnapshotDock>& arRig, const std::vector<tcIntCamImage>& acFrames, size_t anFirst,
                 size_t anEnd)
{
    const tmBenchClock::time_point lcStart = tmBenchClock::now();
    for (size_t i = anFirst; i < anEnd; ++i)
    {
        arRig.Deliver(acFrames[i]);
        QApplication::processEvents();
    }
    return Seconds(tmBenchClock::now() - lcStart);
}
} // namespace

int main(int argc, char** argv)
{
    // Drawing needs no screen: without a platform chosen, the bench draws offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication lcApp(argc, argv);
    QTemporaryDir lcDir;
    const QString lcSettingsFile = lcDir.filePath(QStringLiteral("window.ini"));

    // The camera is needed only for the background read that Measure starts; the frames of the
    // bench are handed to the dock as the main window hands over the camera's.
    tcSimDockRig<tcSnapshotDock> lcRig("CCD-SIM", kRows, kCols);
    if (lcRig.mnHandle < 0)
    {
        std::fprintf(stderr, "the simulated camera did not open\n");
        return 1;
    }
    tcSnapshotWidget lcWindow(&lcRig.mHost, 0, 0);
    lcWindow.onNewPlugin(lcRig.mpDock);
    // The window is the main window's child, as the host makes it; it draws once that is shown.
    lcRig.mHost.setCentralWidget(&lcWindow);
    lcRig.mHost.resize(kWindowWidthPx, kWindowHeightPx);
    lcRig.mHost.show();
    if (!QTest::qWaitForWindowExposed(&lcRig.mHost) || !lcWindow.isVisible())
    {
        std::fprintf(stderr, "the image window was not shown\n");
        return 1;
    }

    std::vector<tcIntCamImage> lcFrames;
    for (int i = 0; i < kFramesPerRound; ++i)
        lcFrames.push_back(Frame(static_cast<uint32_t>(i + 1)));

    // A one-frame background, measured as an operator measures it.
    auto* lpGroup = lcRig.Find<QGroupBox>("DarkCurrentGB");
    lpGroup->setChecked(true);
    lcRig.Find<QSpinBox>("DarkFrames")->setValue(1);
    lcRig.Click("MeasureDarkCurrent");
    lcRig.Deliver(Frame(0));
    if (lcRig.Find<QLabel>("BackgroundValidLabel")->text() != QStringLiteral("Background Valid"))
    {
        std::fprintf(stderr, "the background was not measured\n");
        return 1;
    }

    std::printf("capture_subtraction: %d frames of %d x %d through the dock and the image window, %d rounds\n",
                kFramesPerRound, kCols, kRows, kBenchRounds);
    tcRatioRounds lcRatio("ratio subtracted / plain", kTargetRatio);
    for (int lnRound = 1; lnRound <= kBenchRounds; ++lnRound)
    {
        // The paths take turns block by block, so a busy moment of the machine falls on both.
        double lrPlain = 0.0;
        double lrSubtracted = 0.0;
        for (size_t lnFirst = 0; lnFirst < lcFrames.size(); lnFirst += kFramesPerBlock)
        {
            const size_t lnEnd = std::min(lcFrames.size(), lnFirst + kFramesPerBlock);
            lpGroup->setChecked(false);
            ShowSource(lcWindow, lcSettingsFile, kRawSource);
            lrPlain += RunFrames(lcRig, lcFrames, lnFirst, lnEnd);

            lpGroup->setChecked(true);
            ShowSource(lcWindow, lcSettingsFile, kCorrectedAreaSource);
            lrSubtracted += RunFrames(lcRig, lcFrames, lnFirst, lnEnd);
        }

        lcRatio.Add(lrSubtracted / lrPlain);
        std::printf("round %d: subtracted %8.3f s (%.1f frames/s), plain %8.3f s (%.1f frames/s)\n", lnRound,
                    lrSubtracted, kFramesPerRound / lrSubtracted, lrPlain, kFramesPerRound / lrPlain);
    }
    PrintRatioLine({&lcRatio});
    return 0;
}
