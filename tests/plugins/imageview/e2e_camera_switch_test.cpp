// Every view follows the camera in the real viewer: with a CCD camera connected and captured, an
// image window, the statistics dock (opened from the Plugins menu) and a plot display on the
// capture dock; then the spectral camera connects through the connection dock. Before its first
// image each view names the spectral camera's capture dock and shows nothing of the CCD's (no
// picture, no min/max, no figures or averages, no scale); after it each shows the spectral
// image's own. The same again on the way back, so the order of the switch does not matter.
#include "IntCamImage.h"
#include "PravixWidget.h"
#include "RunCameras.h"
#include "ViewerHarness.h"
#include "ViewerViews.h"

#include <qwt_plot.h>
#include <qwt_scale_div.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <QtTest>

#include <memory>

// Named: the image window's tests are compiled together.
namespace cameraswitch
{
constexpr int kWaitMs = 30000; // upper bound for events on loopback, generous for a loaded machine
constexpr int kScreenWidthPx = 1600;
constexpr int kScreenHeightPx = 1000;
constexpr tsSimImageLevel kCcdLevel{1000, 49000, 4.0, 1};
// The plot's scale before a source's first curve (the window's own start).
constexpr double kPlotStartXMax = 1024.0;
constexpr double kPlotStartYMax = 1000.0;
// Wider than the plot canvas's frame, so what lies inside it is the field alone.
constexpr int kCanvasFramePx = 4;

const tsRunCamera kCcd{"SIM-1024", 128, 256, false, "Snapshot Control", "captureButton"};
const tsRunCamera kSpectral{"Orivo8000", 70, 1024, true, "Spectral Snapshot Control", "AcquireSingleButton"};

const char kPluginGroups[] = "[DEFAULT]\nPLUGIN_01=Connection\nPLUGIN_02=Snapshot Control\n"
                             "PLUGIN_03=Snapshot Display\nPLUGIN_04=Plot Display\nPLUGIN_05=ImageStats\n"
                             "[Orivo*]\nPLUGIN_01=Connection\nPLUGIN_02=Spectral Snapshot Control\n"
                             "PLUGIN_03=Snapshot Display\nPLUGIN_04=Plot Display\nPLUGIN_05=ImageStats\n";

template <typename tWidget> tWidget* Child(QWidget* apOwner, const char* acName)
{
    return apOwner->findChild<tWidget*>(QLatin1String(acName));
}
class tcCameraSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const qint64 lnWritten = WriteRunPluginGroups(kPluginGroups);
        QVERIFY(lnWritten >= 0); // the file opened
        QCOMPARE(lnWritten, qint64(sizeof(kPluginGroups) - 1));
    }

    void ViewsFollowTheCameraBothWays()
    {
        tcViewerHarness lcHarness(RunCameraConfig(kCcd));
        SetUpRunCamera(lcHarness.Camera(), kCcd, kCcdLevel);
        tcSimTcpServer lcSpectralServer(RunCameraConfig(kSpectral), lcHarness.CameraAddress().toStdString());
        SetUpRunCamera(lcSpectralServer.Camera(), kSpectral, kCcdLevel);

        tcMainGuiWindow& lrWindow = lcHarness.OpenWindow();
        QCOMPARE(lcHarness.Warnings(), QStringList());
        lrWindow.resize(kScreenWidthPx, kScreenHeightPx);
        QVERIFY2(lcHarness.ConnectThroughDock() >= 0, qPrintable(lcHarness.ConnectFailure()));
        QTRY_VERIFY_WITH_TIMEOUT(lcHarness.FindPlugin(QLatin1String(kCcd.Dock)), kWaitMs);

        // The views an operator opens with the first camera and keeps.
        QVERIFY(TriggerAction(lrWindow.MainToolBar()->actions(), QStringLiteral("New Snapshot Display")));
        QVERIFY(TriggerAction(lrWindow.MainToolBar()->actions(), QStringLiteral("New Plot Display")));
        QVERIFY(TriggerAction(lrWindow.PluginsMenu()->actions(), QStringLiteral("ImageStats")));
        mpImage = WindowOfClass(lrWindow, "tcSnapshotWidget");
        mpPlot = WindowOfClass(lrWindow, "tcSpectrumWidget");
        mpStats = lcHarness.FindPlugin(QStringLiteral("Image Statistics"));
        QVERIFY(mpImage && mpPlot && mpStats);
        mpImage->GetSubWindow()->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&lrWindow));
        Child<QGroupBox>(mpStats, "mpEnableGroup")->setChecked(true);
        Child<QComboBox>(mpPlot, "sourceCombo")->setCurrentText(QLatin1String(kCcd.Dock));

        Capture(lcHarness, kCcd);
        // A scale of the CCD's own on the plot, so that its reset can be seen.
        QwtPlot* lpCurves = mpPlot->findChild<QwtPlot*>();
        lpCurves->setAxisScale(QwtPlot::yLeft, 0.0, 37883.0);
        lpCurves->setAxisScale(QwtPlot::xBottom, 100.0, 200.0);

        Switch(lcHarness, kCcd, kSpectral, lcHarness.CameraAddress(), lcSpectralServer.Port());
        Capture(lcHarness, kSpectral);
        Switch(lcHarness, kSpectral, kCcd, lcHarness.CameraAddress(), lcHarness.Server().Port());
        Capture(lcHarness, kCcd);
    }

private:
    // Captures one image on the camera's dock; every view then shows that image's own figures.
    void Capture(tcViewerHarness& arHarness, const tsRunCamera& arCamera)
    {
        const QByteArray lcWhat = QByteArray("capture on ") + arCamera.Model;
        PravixWidget* lpDock = arHarness.FindPlugin(QLatin1String(arCamera.Dock));
        QVERIFY2(lpDock, lcWhat);
        auto* lpButton = Child<QAbstractButton>(lpDock, arCamera.CaptureButton);
        QVERIFY2(lpButton, lcWhat);
        QTRY_VERIFY2_WITH_TIMEOUT(lpButton->isEnabled(), lcWhat, kWaitMs);
        lpButton->click();
        QTRY_VERIFY2_WITH_TIMEOUT(lpDock->GetImage(0).Rows > 0, lcWhat, kWaitMs);
        const tcIntCamImage lcShown = lpDock->GetImage(0);

        auto* lpInfo = Child<QLabel>(mpImage, "infoLabel");
        QTRY_VERIFY2_WITH_TIMEOUT(
            lpInfo->text().contains(
                QStringLiteral("Min/Max Vals [%1,%2]").arg(lcShown.MinPixel).arg(lcShown.MaxPixel)),
            qPrintable(lpInfo->text()), kWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(
            DistinctColours(mpImage->findChild<QwtPlot*>()->canvas()->grab().toImage()) > 1, lcWhat, kWaitMs);
        // The statistics of this camera's first image alone.
        QTRY_COMPARE_WITH_TIMEOUT(Child<QLabel>(mpStats, "mpImageLabel")->text(), lcShown.Description(),
                                  kWaitMs);
        QCOMPARE(Child<QLabel>(mpStats, "mpNumberOfAves")->text(), QStringLiteral("Ave of 1 images"));
    }

    // Connects the next camera through the connection dock: the old dock goes, and before the new
    // camera's first image every view names the new dock and shows nothing of the old camera.
    void Switch(tcViewerHarness& arHarness, const tsRunCamera& arFrom, const tsRunCamera& arTo,
                const QString& acAddress, int anPort)
    {
        const QByteArray lcWhat = QByteArray(arFrom.Model) + " to " + arTo.Model;
        arHarness
            .FindIn<QAbstractButton>(QLatin1String(kConnectionDockName), QStringLiteral("disconnectButton"))
            ->click();
        QTRY_COMPARE_WITH_TIMEOUT(arHarness.Window().GetCameraHandle(), -1, kWaitMs);
        QVERIFY2(arHarness.ConnectThroughDock(acAddress, anPort) >= 0,
                 qPrintable(arHarness.ConnectFailure()));
        QTRY_VERIFY2_WITH_TIMEOUT(arHarness.FindPlugin(QLatin1String(arTo.Dock)), lcWhat, kWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(!arHarness.FindPlugin(QLatin1String(arFrom.Dock)), lcWhat, kWaitMs);
        const QString lcTo = QLatin1String(arTo.Dock);

        QTRY_COMPARE_WITH_TIMEOUT(mpImage->windowTitle(),
                                  QStringLiteral("Snapshot: %1 - Raw Image").arg(lcTo), kWaitMs);
        QCOMPARE(Child<QAbstractButton>(mpImage, "sourceButton")->text(),
                 QStringLiteral("Source: %1 - Raw Image").arg(lcTo));
        QCOMPARE(Child<QLabel>(mpImage, "infoLabel")->text(), QStringLiteral("Image 1/1"));
        QwtPlot* lpPicture = mpImage->findChild<QwtPlot*>();
        lpPicture->replot();
        // One colour inside the canvas's frame: the background alone.
        const QImage lcCanvas = lpPicture->canvas()->grab().toImage();
        QVERIFY2(DistinctColours(lcCanvas.copy(lcCanvas.rect().adjusted(
                     kCanvasFramePx, kCanvasFramePx, -kCanvasFramePx, -kCanvasFramePx))) == 1,
                 lcWhat);

        QCOMPARE(mpStats->windowTitle(), QStringLiteral("Snapshot: %1 - Raw Image").arg(lcTo));
        QCOMPARE(Child<QAbstractButton>(mpStats, "mpImageSourceButton")->text(),
                 QStringLiteral("Source: %1 - Raw Image").arg(lcTo));
        for (const char* lcField : {"mpMean", "mpNoise", "mpAveMean", "mpAveNoise", "mp3Sigma", "mpGt1Sigma"})
            QVERIFY2(Child<QLineEdit>(mpStats, lcField)->text().isEmpty(), lcField);
        QCOMPARE(Child<QLabel>(mpStats, "mpNumberOfAves")->text(), QString());
        QCOMPARE(Child<QLabel>(mpStats, "mpImageLabel")->text(), QStringLiteral("Image Information"));

        QCOMPARE(mpPlot->windowTitle(), QStringLiteral("Plot: %1").arg(lcTo));
        QCOMPARE(Child<QComboBox>(mpPlot, "sourceCombo")->currentText(), lcTo);
        QwtPlot* lpCurves = mpPlot->findChild<QwtPlot*>();
        lpCurves->replot();
        QCOMPARE(lpCurves->axisScaleDiv(QwtPlot::xBottom).interval(), QwtInterval(0.0, kPlotStartXMax));
        QCOMPARE(lpCurves->axisScaleDiv(QwtPlot::yLeft).interval(), QwtInterval(0.0, kPlotStartYMax));
    }

    PravixWidget* mpImage = nullptr;
    PravixWidget* mpPlot = nullptr;
    PravixWidget* mpStats = nullptr;
};
} // namespace cameraswitch

VX_VIEWER_TEST_MAIN(cameraswitch::tcCameraSwitchTest,
                    {"connectdock", "ccdcapture", "spectracapture", "imageview", "spectrumplot",
                     "imagestats"},
                    {"Connection", "Snapshot Control", "Snapshot Display", "Plot Display", "ImageStats"})

#include "e2e_camera_switch_test.moc"
