// viewer_memory: the viewer's resident memory over a long continuous capture. The real main window
// (the viewer harness of the tests, offscreen unless QT_QPA_PLATFORM says otherwise, with fresh
// settings in a folder of its own) connects through the connection dock to a simulator process
// serving a 2048 x 2048 camera with a realistic noisy scene, opens an image display, a plot display
// with a row curve and the statistics dock, and captures continuously for 2000 shown frames (or
// as many as the one argument says). VmRSS of this process is sampled before the capture, at the
// first frame, every 100 frames and at the last; the simulator runs as a process of its own, so
// its memory is not in the figures. Prints a table (frame, RSS MB) and, last, the growth from
// frame 100 to the end with a verdict on the run's last frames. Exits non-zero when the run could
// not be made. With VX_FORMS_PICTURES set, saves the window and the statistics dock there at the
// last frame.
#include "PravixWidget.h"
#include "ViewerHarness.h"

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QMdiArea>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// The camera: 2048 x 2048 16-bit frames of a CCD-like scene (dark 1000, peak 49000 counts, 4 counts
// of read noise, seed 1) as the run command's cameras show, so the statistics see real noise.
constexpr int kCameraRows = 2048;
constexpr int kCameraCols = 2048;
constexpr int kCameraFps = 20;
constexpr char kCameraLevel[] = "level=1000:49000:4:1";
// The harness serves a camera of its own beside the simulator process; it stays idle and small.
constexpr uint16_t kIdleCameraRows = 8;
constexpr uint16_t kIdleCameraCols = 8;
constexpr int kDefaultFrames = 2000;
constexpr int kSampleEveryFrames = 100;
// Growth is counted from here: the first frames fill the allocator's pools, the displays' buffers
// and the statistics' arrays once.
constexpr int kSettledFrame = 100;
// A shorter run (the frames as the one argument) still needs two samples after that for a slope.
constexpr int kLeastFrames = kSettledFrame + kSampleEveryFrames;
// The verdict judges the lowest sample of the run's last frames against frame 100: the allocator
// may hold a spare image record (an int per pixel, 16 MB) at one sample and not at the next, which
// lifts single samples, while a leak lifts them all. Up to one frame's 16-bit pixels above frame
// 100 counts as flat; a steady leak smaller than that shows in the slope line printed beside it.
constexpr int kFloorFrames = 5 * kSampleEveryFrames;
constexpr double kBytesPerMb = 1024.0 * 1024.0;
constexpr double kFlatToleranceMb = kCameraRows * kCameraCols * sizeof(uint16_t) / kBytesPerMb;
constexpr double kBytesPerKb = 1024.0;
// Limits: the simulator's start, each step of the set-up, and the longest wait for the next frame.
constexpr int kSimulatorStartMs = 10000;
constexpr int kStepLimitMs = 10000;
constexpr int kFrameStallMs = 30000;
constexpr int kStallCheckMs = 1000;
constexpr int kStopSettleMs = 500;
constexpr int kWindowWidthPx = 1600;
constexpr int kWindowHeightPx = 1000;
constexpr int kPlottedRow = kCameraRows / 2;

constexpr char kCaptureName[] = "Snapshot Control";
constexpr char kStatsName[] = "Image Statistics";
constexpr char kPlotName[] = "Plot Display 0";
constexpr char kNewImageAction[] = "New Snapshot Display";
constexpr char kNewPlotAction[] = "New Plot Display";

// VmRSS of this process in MB; negative when it cannot be read.
double ResidentMb()
{
    // Files under /proc report no size, so the whole text is read rather than walked to its end.
    QFile lcStatus(QStringLiteral("/proc/self/status"));
    if (!lcStatus.open(QIODevice::ReadOnly | QIODevice::Text)) return -1.0;
    const QRegularExpression lcLine(QStringLiteral("^VmRSS:\\s+(\\d+)\\s+kB"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch lcMatch = lcLine.match(QString::fromLatin1(lcStatus.readAll()));
    if (lcMatch.hasMatch()) return lcMatch.captured(1).toDouble() / kBytesPerKb;
    return -1.0;
}

// Handles events until aDone() holds or anLimitMs passed; whether it holds.
template <typename tDone> bool WaitFor(tDone aDone, int anLimitMs)
{
    QElapsedTimer lcTimer;
    lcTimer.start();
    while (!aDone() && lcTimer.elapsed() < anLimitMs)
        QTest::qWait(10);
    return aDone();
}

QAction* ToolBarAction(tcMainGuiWindow& arWindow, const char* acText)
{
    for (QAction* lpAction : arWindow.MainToolBar()->actions())
        if (lpAction->text() == QLatin1String(acText)) return lpAction;
    return nullptr;
}

QwtPlotCurve* CurveTitled(QwtPlot& arPlot, const QString& acTitle)
{
    for (QwtPlotItem* lpItem : arPlot.itemList(QwtPlotItem::Rtti_PlotCurve))
        if (lpItem->title().text() == acTitle) return static_cast<QwtPlotCurve*>(lpItem);
    return nullptr;
}

// The simulator process serving the camera on acAddress, on a port it chooses and prints.
class tcSimulatorProcess
{
public:
    ~tcSimulatorProcess()
    {
        if (mcProcess.state() == QProcess::NotRunning) return;
        mcProcess.terminate();
        if (!mcProcess.waitForFinished(kSimulatorStartMs)) mcProcess.kill();
        mcProcess.waitForFinished(kSimulatorStartMs);
    }

    // The port the camera listens on; 0 when the simulator did not start.
    int Start(const QString& acAddress)
    {
        const QString lcCamera = QStringLiteral("model=CCD-SIM,rows=%1,cols=%2,address=%3,port=0,fps=%4,hb=0,%5")
                                     .arg(kCameraRows)
                                     .arg(kCameraCols)
                                     .arg(acAddress)
                                     .arg(kCameraFps)
                                     .arg(QLatin1String(kCameraLevel));
        mcProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        mcProcess.start(QStringLiteral(VX_CAMSIM_PATH), {QStringLiteral("--camera"), lcCamera});
        const QRegularExpression lcListening(QStringLiteral("listening on [0-9.]+:(\\d+)"));
        QByteArray lcOutput;
        QElapsedTimer lcTimer;
        lcTimer.start();
        while (lcTimer.elapsed() < kSimulatorStartMs && mcProcess.waitForReadyRead(kSimulatorStartMs))
        {
            lcOutput += mcProcess.readAllStandardOutput();
            const QRegularExpressionMatch lcMatch = lcListening.match(QString::fromLatin1(lcOutput));
            if (lcMatch.hasMatch()) return lcMatch.captured(1).toInt();
        }
        return 0;
    }

private:
    QProcess mcProcess;
};

struct tsSample
{
    int Frame = 0;
    double ResidentMb = 0.0;
};

// The measurement with the window open and the camera connected; prints as it goes. Returns an
// empty text, else what went wrong.
QString Measure(tcViewerHarness& arHarness, int anFrames)
{
    tcMainGuiWindow& lrWindow = arHarness.Window();
    lrWindow.resize(kWindowWidthPx, kWindowHeightPx);

    // The image display and the plot display, side by side in the window's area.
    QAction* lpNewImage = ToolBarAction(lrWindow, kNewImageAction);
    QAction* lpNewPlot = ToolBarAction(lrWindow, kNewPlotAction);
    if (!lpNewImage || !lpNewPlot) return QStringLiteral("the toolbar offers no new image or plot display");
    lpNewImage->trigger();
    lpNewPlot->trigger();
    lrWindow.MdiArea()->tileSubWindows();

    // A curve of the middle row in the plot display, added through its legend as an operator does.
    PravixWidget* lpPlotWindow = arHarness.FindPlugin(QLatin1String(kPlotName));
    QwtPlot* lpPlot = lpPlotWindow ? lpPlotWindow->findChild<QwtPlot*>() : nullptr;
    QwtLegend* lpLegend = lpPlotWindow ? lpPlotWindow->findChild<QwtLegend*>() : nullptr;
    QwtPlotCurve* lpAdd = lpPlot ? CurveTitled(*lpPlot, QStringLiteral("Add Plot...")) : nullptr;
    if (!lpAdd || !lpLegend) return QStringLiteral("the plot display offers no \"Add Plot...\"");
    QTest::mouseClick(lpLegend->legendWidget(lpPlot->itemToInfo(lpAdd)), Qt::LeftButton);
    QDialog* lpChooser = lpPlotWindow->findChild<QDialog*>(QStringLiteral("PlotChooser"));
    QSpinBox* lpRow = lpChooser ? lpChooser->findChild<QSpinBox*>(QStringLiteral("mpSpinBox1")) : nullptr;
    if (!lpRow) return QStringLiteral("the plot display's curve dialog did not open");
    lpRow->setValue(kPlottedRow);
    lpChooser->accept();

    // The statistics dock shown and computing every image.
    PravixWidget* lpStats = arHarness.FindPlugin(QLatin1String(kStatsName));
    QGroupBox* lpEnable = lpStats ? lpStats->findChild<QGroupBox*>(QStringLiteral("mpEnableGroup")) : nullptr;
    if (!lpEnable) return QStringLiteral("no statistics dock");
    // Shown as its toolbar entry shows it: docked among the others or floating beside the window.
    QDockWidget* lpStatsDock = nullptr;
    for (QWidget* lpUp = lpStats; lpUp && !lpStatsDock; lpUp = lpUp->parentWidget())
        lpStatsDock = qobject_cast<QDockWidget*>(lpUp);
    if (!lpStatsDock) return QStringLiteral("the statistics widget is not in a dock");
    lpStatsDock->show();
    lpStatsDock->raise();
    lpEnable->setChecked(true);
    if (!WaitFor([lpStats] { return lpStats->isVisible(); }, kStepLimitMs))
        return QStringLiteral("the statistics dock is not shown");

    PravixWidget* lpCapture = arHarness.FindPlugin(QLatin1String(kCaptureName));
    QCheckBox* lpContinuous = lpCapture ? lpCapture->findChild<QCheckBox*>(QStringLiteral("continuousCheckbox")) : nullptr;
    QAbstractButton* lpCaptureButton =
        lpCapture ? lpCapture->findChild<QAbstractButton*>(QStringLiteral("captureButton")) : nullptr;
    QAbstractButton* lpStop = lpCapture ? lpCapture->findChild<QAbstractButton*>(QStringLiteral("abortButton")) : nullptr;
    if (!lpContinuous || !lpCaptureButton || !lpStop) return QStringLiteral("no capture dock controls");

    std::vector<tsSample> lcSamples;
    const auto Sample = [&lcSamples](int anFrame)
    {
        lcSamples.push_back({anFrame, ResidentMb()});
        std::printf("%6d  %9.1f\n", anFrame, lcSamples.back().ResidentMb);
        std::fflush(stdout);
    };
    std::printf("%d x %d frames at up to %d/s, image display, plot display (row %d), statistics dock\n",
                kCameraCols, kCameraRows, kCameraFps, kPlottedRow);
    std::printf("%6s  %9s\n", "frame", "RSS MB");
    Sample(0);

    int lnShown = 0;
    int lnDropped = 0;
    QElapsedTimer lcSinceFrame;
    QEventLoop lcLoop;
    QObject::connect(&lrWindow, &tcMainGuiWindow::ImagesDropped, &lcLoop, [&lnDropped](int anCount) { lnDropped += anCount; });
    // After the docks' and displays' own connections: the frame has been shown when this runs.
    QObject::connect(&lrWindow, &tcMainGuiWindow::ImageReady, &lcLoop,
                     [&](PravixWidget* apSource, int anIndex)
                     {
                         if (apSource != lpCapture || anIndex != 0 || lnShown >= anFrames) return;
                         ++lnShown;
                         lcSinceFrame.restart();
                         if (lnShown == 1 || lnShown % kSampleEveryFrames == 0 || lnShown == anFrames) Sample(lnShown);
                         if (lnShown == anFrames) lcLoop.quit();
                     });
    QTimer lcStallCheck;
    QObject::connect(&lcStallCheck, &QTimer::timeout, &lcLoop,
                     [&]
                     {
                         if (lcSinceFrame.elapsed() > kFrameStallMs) lcLoop.quit();
                     });
    lcStallCheck.start(kStallCheckMs);

    QElapsedTimer lcRun;
    lcRun.start();
    lcSinceFrame.start();
    lpContinuous->setChecked(true);
    lpCaptureButton->click();
    lcLoop.exec();
    const double lrSeconds = lcRun.elapsed() / 1000.0;
    // The window as the run left it, for a look that the displays and the dock really showed the frames.
    const QString lcPictures = qEnvironmentVariable("VX_FORMS_PICTURES");
    if (!lcPictures.isEmpty())
    {
        lrWindow.grab().save(lcPictures + QStringLiteral("/viewer-memory-run.png"));
        lpStatsDock->grab().save(lcPictures + QStringLiteral("/viewer-memory-statistics.png"));
    }
    lpStop->click();
    QTest::qWait(kStopSettleMs);
    if (lnShown < anFrames)
        return QStringLiteral("the capture stalled after %1 frames (no frame for %2 s)").arg(lnShown).arg(kFrameStallMs / 1000);

    std::printf("%d frames shown in %.1f s (%.1f/s), %d dropped by the bridge while the window was busy\n", lnShown,
                lrSeconds, lnShown / lrSeconds, lnDropped);
    const tsSample* lpSettled = nullptr;
    for (const tsSample& lrSample : lcSamples)
        if (!lpSettled && lrSample.Frame >= kSettledFrame) lpSettled = &lrSample;
    const tsSample& lrLast = lcSamples.back();
    // Least-squares slope over the settled samples: a small steady leak shows here before it shows
    // in the growth (a single lifted sample moves it too).
    double lrSumX = 0.0, lrSumY = 0.0, lrSumXX = 0.0, lrSumXY = 0.0;
    int lnCount = 0;
    for (const tsSample& lrSample : lcSamples)
        if (lrSample.Frame >= kSettledFrame)
        {
            lrSumX += lrSample.Frame;
            lrSumY += lrSample.ResidentMb;
            lrSumXX += double(lrSample.Frame) * lrSample.Frame;
            lrSumXY += lrSample.Frame * lrSample.ResidentMb;
            ++lnCount;
        }
    const double lrSlopeKbPerFrame =
        (lnCount * lrSumXY - lrSumX * lrSumY) / (lnCount * lrSumXX - lrSumX * lrSumX) * kBytesPerKb;
    const double lrGrowthMb = lrLast.ResidentMb - lpSettled->ResidentMb;
    double lrFloorMb = lrLast.ResidentMb;
    for (const tsSample& lrSample : lcSamples)
        if (lrSample.Frame >= kSettledFrame && lrSample.Frame >= lrLast.Frame - kFloorFrames)
            lrFloorMb = std::min(lrFloorMb, lrSample.ResidentMb);
    const double lrFloorGrowthMb = lrFloorMb - lpSettled->ResidentMb;
    std::printf("slope over frames %d to %d: %+.1f kB per frame\n", lpSettled->Frame, lrLast.Frame, lrSlopeKbPerFrame);
    std::printf("growth from frame %d to %d: %+.1f MB (%.1f -> %.1f MB); lowest of the last %d frames %+.1f MB, "
                "tolerance %.0f MB: %s\n",
                lpSettled->Frame, lrLast.Frame, lrGrowthMb, lpSettled->ResidentMb, lrLast.ResidentMb, kFloorFrames,
                lrFloorGrowthMb, kFlatToleranceMb, lrFloorGrowthMb <= kFlatToleranceMb ? "flat" : "GROWS");
    return QString();
}
} // namespace

int main(int argc, char** argv)
{
    // Fresh settings in a folder of this run's own: the harness clears the settings it finds.
    const int lnFrames = argc > 1 ? std::atoi(argv[1]) : kDefaultFrames;
    if (lnFrames < kLeastFrames)
    {
        std::fprintf(stderr, "usage: viewer_memory [frames, at least %d; default %d]\n", kLeastFrames, kDefaultFrames);
        return 1;
    }
    QTemporaryDir lcConfigHome;
    if (!lcConfigHome.isValid() || setenv("XDG_CONFIG_HOME", lcConfigHome.path().toLocal8Bit().constData(), 1) != 0)
    {
        std::fprintf(stderr, "viewer_memory: no folder for fresh settings\n");
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

    tcViewerProgram lcProgram(argc, argv,
                              tsViewerPlugins{{"connectdock", "ccdcapture", "imageview", "spectrumplot", "imagestats"},
                                              {"Connection", "Snapshot Control", "Snapshot Display", "Plot Display",
                                               "ImageStats"}});
    if (!lcProgram.IsReady())
    {
        std::fprintf(stderr, "viewer_memory: %s\n", qPrintable(lcProgram.Error()));
        return 1;
    }
    QApplication lcApp(lcProgram.AppArgc(), lcProgram.AppArgv());
    QString lcFailure;
    {
        tcSimulatorProcess lcSimulator;
        const int lnPort = lcSimulator.Start(lcProgram.CameraAddress());
        tcViewerHarness lcHarness(tsSimCcdCamera{kIdleCameraRows, kIdleCameraCols, 0});
        if (lnPort == 0)
            lcFailure = QStringLiteral("the simulator did not start (%1)").arg(QStringLiteral(VX_CAMSIM_PATH));
        else
        {
            lcHarness.OpenWindow();
            if (!lcHarness.Warnings().isEmpty())
                lcFailure = QStringLiteral("the window warned: %1").arg(lcHarness.Warnings().join(QLatin1String("; ")));
            else if (lcHarness.ConnectThroughDock(lcProgram.CameraAddress(), lnPort) < 0)
                lcFailure = QStringLiteral("not connected: %1").arg(lcHarness.ConnectFailure());
            else
                lcFailure = Measure(lcHarness, lnFrames);
        }
    }
    tcViewerProgram::EndOfTests();
    if (!lcFailure.isEmpty())
    {
        std::fprintf(stderr, "viewer_memory: %s\n", qPrintable(lcFailure));
        return 1;
    }
    return 0;
}
