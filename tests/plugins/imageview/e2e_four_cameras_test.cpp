// The image window follows the camera in the real viewer: the run command's four cameras (CCD,
// spectral, CMV, CIS, with their plugin groups) are connected in turn through the connection dock,
// each one captures an image, and the one image window shows it: its source is the new camera's
// capture dock, the axes frame the image's window (a whole 1024 x 1024 frame, a binned spectrum of
// one row, a CMV window in the middle of its sensor), the canvas shows more than one colour, and
// the pixel readout in the window reads the image's own pixels. The plot display drops the axis
// titles the spectral dock gave once the next camera's dock is its source.
#include "IntCamImage.h"
#include "PravixWidget.h"
#include "RunCameras.h"
#include "ViewerHarness.h"
#include "ViewerViews.h"

#include <qwt_plot.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_text.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSet>
#include <QToolBar>
#include <QtTest>

#include <memory>
#include <vector>

namespace
{
constexpr int kWaitMs = 30000; // upper bound for events on loopback, generous for a loaded machine
constexpr int kScreenWidthPx = 1600;
constexpr int kScreenHeightPx = 1000;
// As the run command serves them: a realistic scene with read noise, within 12 bits for the CMV
// camera.
constexpr tsSimImageLevel kRunLevel{1000, 49000, 4.0, 1};
constexpr tsSimImageLevel kRunCmvLevel{100, 3800, 2.0, 2};
// A frame shows more than one colour when it shows an image at all.
constexpr int kFewestColours = 3;

// The run command's cameras, in the order they are connected.
const tsRunCamera kCameras[] = {
    {"SIM-1024", 1024, 1024, false, "Snapshot Control", "captureButton"},
    {"Orivo8000", 70, 1024, true, "Spectral Snapshot Control", "AcquireSingleButton"},
    {"CMV8000", 2496, 3360, false, "CMV Snapshot Control", "captureButton"},
    {"Rook7340", 1024, 1024, false, "CIS Snapshot Control", "captureButton"},
};

// The groups of the viewer's own plugin configuration, cut to the plugins this program loads.
const char kPluginGroups[] = "[CMV*]\nPLUGIN_01=Connection\nPLUGIN_02=CMV Snapshot Control\n"
                             "PLUGIN_03=Snapshot Display\nPLUGIN_04=Plot Display\n"
                             "[DEFAULT]\nPLUGIN_01=Connection\nPLUGIN_02=Snapshot Control\n"
                             "PLUGIN_03=Snapshot Display\nPLUGIN_04=Plot Display\n"
                             "[Orivo*]\nPLUGIN_01=Connection\nPLUGIN_02=Spectral Snapshot Control\n"
                             "PLUGIN_03=Snapshot Display\nPLUGIN_04=Plot Display\n"
                             "[Rook*]\nPLUGIN_01=Connection\nPLUGIN_02=CIS Snapshot Control\n"
                             "PLUGIN_03=Snapshot Display\nPLUGIN_04=Plot Display\n";

const tsSimImageLevel& LevelOf(const tsRunCamera& arCamera)
{
    return std::string(arCamera.Model).rfind("CMV", 0) == 0 ? kRunCmvLevel : kRunLevel;
}
} // namespace

class tcFourCamerasTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        const qint64 lnWritten = WriteRunPluginGroups(kPluginGroups);
        QVERIFY(lnWritten >= 0); // the file opened
        QCOMPARE(lnWritten, qint64(sizeof(kPluginGroups) - 1));
    }

    void EachCameraShowsItsImage()
    {
        tcViewerHarness lcHarness(RunCameraConfig(kCameras[0]));
        SetUpRunCamera(lcHarness.Camera(), kCameras[0], LevelOf(kCameras[0]));
        // The others on the same address, each on a port of its own.
        std::vector<std::unique_ptr<tcSimTcpServer>> lcOthers;
        for (size_t i = 1; i < std::size(kCameras); ++i)
        {
            lcOthers.push_back(std::make_unique<tcSimTcpServer>(RunCameraConfig(kCameras[i]),
                                                                lcHarness.CameraAddress().toStdString()));
            SetUpRunCamera(lcOthers.back()->Camera(), kCameras[i], LevelOf(kCameras[i]));
        }

        tcMainGuiWindow& lrWindow = lcHarness.OpenWindow();
        QCOMPARE(lcHarness.Warnings(), QStringList());
        lrWindow.resize(kScreenWidthPx, kScreenHeightPx);

        PravixWidget* lpImage = nullptr;
        PravixWidget* lpPlot = nullptr;
        for (size_t i = 0; i < std::size(kCameras); ++i)
        {
            const tsRunCamera& lrCase = kCameras[i];
            const QString lcDock = QLatin1String(lrCase.Dock);
            const QByteArray lcWhat = QByteArray("camera ") + lrCase.Model;
            const int lnHandle = i == 0 ? lcHarness.ConnectThroughDock()
                                        : lcHarness.ConnectThroughDock(lcHarness.CameraAddress(),
                                                                       lcOthers[i - 1]->Port());
            QVERIFY2(lnHandle >= 0, qPrintable(lcHarness.ConnectFailure()));
            QTRY_VERIFY2_WITH_TIMEOUT(lcHarness.FindPlugin(lcDock), lcWhat, kWaitMs);
            PravixWidget* lpDock = lcHarness.FindPlugin(lcDock);

            if (i == 0)
            {
                // The windows an operator opens with the first camera and keeps.
                QVERIFY(
                    TriggerAction(lrWindow.MainToolBar()->actions(), QStringLiteral("New Snapshot Display")));
                QVERIFY(TriggerAction(lrWindow.MainToolBar()->actions(), QStringLiteral("New Plot Display")));
                lpImage = WindowOfClass(lrWindow, "tcSnapshotWidget");
                lpPlot = WindowOfClass(lrWindow, "tcSpectrumWidget");
                QVERIFY(lpImage && lpPlot);
                lpImage->GetSubWindow()->showMaximized();
                QVERIFY(QTest::qWaitForWindowExposed(&lrWindow));
            }

            // The window takes the new camera's dock as its source once the old dock is gone.
            QTRY_COMPARE_WITH_TIMEOUT(lpImage->windowTitle(),
                                      QStringLiteral("Snapshot: %1 - Raw Image").arg(lcDock), kWaitMs);
            // The plot display follows the spectral dock, which names its x axis with its first
            // image; once that dock has gone, no title of it stays.
            QwtPlot* lpCurves = lpPlot->findChild<QwtPlot*>();
            if (lrCase.Spectral)
            {
                auto* lpSources = lpPlot->findChild<QComboBox*>(QStringLiteral("sourceCombo"));
                QVERIFY(lpSources);
                lpSources->setCurrentText(lcDock);
                QCOMPARE(lpPlot->windowTitle(), QStringLiteral("Plot: %1").arg(lcDock));
            }
            else if (i > 0 && kCameras[i - 1].Spectral)
            {
                QTRY_VERIFY_WITH_TIMEOUT(lpPlot->windowTitle() != QStringLiteral("Plot: Spectral Snapshot Control"),
                                         kWaitMs);
                QVERIFY2(lpCurves->axisTitle(QwtPlot::xBottom).text().isEmpty(),
                         qPrintable(lpCurves->axisTitle(QwtPlot::xBottom).text()));
            }

            QAbstractButton* lpCapture = lpDock->findChild<QAbstractButton*>(QLatin1String(lrCase.CaptureButton));
            QVERIFY2(lpCapture, lcWhat);
            QTRY_VERIFY_WITH_TIMEOUT(lpCapture->isEnabled(), kWaitMs);
            lpCapture->click();
            QTRY_VERIFY2_WITH_TIMEOUT(lpDock->GetImage(0).Rows > 0, lcWhat, kWaitMs);
            const tcIntCamImage lcShown = lpDock->GetImage(0);
            QLabel* lpInfo = lpImage->findChild<QLabel*>(QStringLiteral("infoLabel"));
            QTRY_VERIFY2_WITH_TIMEOUT(lpInfo->text().contains(QStringLiteral("Min/Max Vals [%1,%2]")
                                                                  .arg(lcShown.MinPixel)
                                                                  .arg(lcShown.MaxPixel)),
                                      qPrintable(lpInfo->text()), kWaitMs);
            if (lrCase.Spectral)
                QTRY_COMPARE_WITH_TIMEOUT(lpCurves->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Column"),
                                          kWaitMs);

            const QString lcPictures = qEnvironmentVariable("VX_FORMS_PICTURES");
            if (!lcPictures.isEmpty())
                lrWindow.grab().save(lcPictures + QStringLiteral("/four-cameras-%1.png").arg(lrCase.Model));

            // The axes frame the image's window: no sliver, no empty field.
            QwtPlot* lpPlotWidget = lpImage->findChild<QwtPlot*>();
            QCoreApplication::processEvents();
            lpPlotWidget->replot();
            const QwtScaleDiv& lrX = lpPlotWidget->axisScaleDiv(QwtPlot::xBottom);
            const QwtScaleDiv& lrY = lpPlotWidget->axisScaleDiv(QwtPlot::yLeft);
            QCOMPARE(lrX.lowerBound(), double(lcShown.StartCol));
            QCOMPARE(lrX.upperBound(), double(lcShown.StartCol + lcShown.Cols));
            QCOMPARE(lrY.lowerBound(), double(lcShown.StartRow));
            QCOMPARE(lrY.upperBound(), double(lcShown.StartRow + lcShown.Rows));

            // The image in colour, not one flat field.
            const QImage lcCanvas = lpPlotWidget->canvas()->grab().toImage();
            QVERIFY2(DistinctColours(lcCanvas) >= kFewestColours,
                     qPrintable(QStringLiteral("%1: %2 colours").arg(lcWhat.constData()).arg(DistinctColours(lcCanvas))));

            // The readout in the middle of the window reads the image's pixel there.
            const int lnCol = lcShown.StartCol + lcShown.Cols / 2;
            const int lnRow = lcShown.StartRow + lcShown.Rows / 2;
            QWidget* lpCanvas = lpPlotWidget->canvas();
            const QPoint lcAt(qRound(lpPlotWidget->canvasMap(QwtPlot::xBottom).transform(lnCol + 0.5)),
                              qRound(lpPlotWidget->canvasMap(QwtPlot::yLeft).transform(lnRow + 0.5)));
            QMouseEvent lcMove(QEvent::MouseMove, lcAt, lpCanvas->mapToGlobal(lcAt), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
            QApplication::sendEvent(lpCanvas, &lcMove);
            QLabel* lpTracker = lpImage->findChild<QLabel*>(QStringLiteral("trackerLabel"));
            const int lnValue = lcShown.Pixels.at(lnRow * lcShown.ActiveCols + lnCol);
            QTRY_COMPARE_WITH_TIMEOUT(lpTracker->text(),
                                      QStringLiteral("(%1, %2, Val=%3)").arg(lnCol).arg(lnRow).arg(lnValue), kWaitMs);

            lcHarness.FindIn<QAbstractButton>(QLatin1String(kConnectionDockName), QStringLiteral("disconnectButton"))
                ->click();
            QTRY_COMPARE_WITH_TIMEOUT(lrWindow.GetCameraHandle(), -1, kWaitMs);
        }
    }
};

VX_VIEWER_TEST_MAIN(tcFourCamerasTest,
                    {"connectdock", "ccdcapture", "spectracapture", "cmvcapture", "ciscapture", "imageview",
                     "spectrumplot"},
                    {"Connection", "Snapshot Control", "Snapshot Display", "Plot Display"})

#include "e2e_four_cameras_test.moc"
