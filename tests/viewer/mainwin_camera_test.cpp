// The viewer's main window with a real plugin and a camera: the test plugin is loaded from its
// build folder (given with "-p", as a developer starts the viewer), the simulated camera is opened
// through the camera library and handed to the window with MainAppIface::SetCameraHandle, and its
// images and heartbeats arrive as the main window's signals on the GUI thread, and at the plugin.
#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "EventWait.h"
#include "MainGuiWindow.h"
#include "PluginRecord.h"
#include "ScriptedPrompt.h"
#include "SimCameraPacing.h"
#include "SimPixelPattern.h"
#include "SimTcpServer.h"
#include "Startup.h"
#include "TestPluginProgram.h"
#include "vxcamlib3.h"

#include <QtTest>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace
{
// The simulated camera's identity and image size; each received image and the plugin's
// "connected:" event are checked against these values.
constexpr char kE2eSimModel[] = "E2E-SIM";
constexpr uint16_t kE2eSimSerial = 42;
constexpr uint16_t kE2eSimRows = 20;
constexpr uint16_t kE2eSimCols = 36;

// Reads the widget's "events" property as a string list; a widget without that property gives an
// empty list, because an invalid QVariant converts to an empty QStringList.
QStringList EventsOf(const QObject* apWidget)
{
    return apWidget->property("events").toStringList();
}

// Counts the events that begin with the prefix. For example, three "image:…" entries and one
// "heartbeat:…" entry give 3 for "image:".
int CountStartingWith(const QStringList& acEvents, const QString& acPrefix)
{
    int lnCount = 0;
    for (const QString& lrEvent : acEvents)
        lnCount += lrEvent.startsWith(acPrefix) ? 1 : 0;
    return lnCount;
}
} // namespace

class tcMainWinCameraTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the test. PrepareTestPluginRun returns an empty string when the plugin run
    // can go ahead, or else the reason it cannot, which fails the whole test case with that text.
    void initTestCase()
    {
        QVERIFY(mTemp.isValid());
        mcPluginFile = mTemp.filePath(QStringLiteral("PluginManager.ini"));
        const QString lcNotReady = PrepareTestPluginRun(mcPluginFile);
        QVERIFY2(lcNotReady.isEmpty(), qPrintable(lcNotReady));
    }

    // Destroys the callback handler's single instance once all tests have run.
    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    void CameraImagesAndHeartbeatsReachTheWindowAndThePlugin()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = kE2eSimModel;
        lsConfig.SerialNumber = kE2eSimSerial;
        lsConfig.Rows = kE2eSimRows;
        lsConfig.Cols = kE2eSimCols;
        tcSimTcpServer lcServer(lsConfig);
        // The frame and heartbeat periods are set after the server is made, from the shared pacing
        // constants, so the waits below are measured against those periods.
        lcServer.Camera().UpdateState(
            [](tsSimState& arState)
            {
                arState.FramePeriodMs = kSimFramePeriodMs;
                arState.HeartbeatPeriodMs = kSimHeartbeatPeriodMs;
            });

        // The scripted prompt records what the window would show the user; Init must leave no
        // warning in it.
        tcScriptedPrompt lcPrompt;
        auto lpWindow = std::make_unique<tcMainGuiWindow>();
        // The plugin list file is given as a property before Init, so the plugin load inside Init
        // finds the test plugin in its build folder.
        lpWindow->setProperty(kPluginFileProperty, mcPluginFile);
        lpWindow->Init();
        lpWindow->show();
        QCOMPARE(lcPrompt.Lines(tcScriptedPrompt::eWarning), QStringList());
        QCOMPARE(lpWindow->PluginsFolder().absolutePath(), TestPluginFolder());
        QCOMPARE(lpWindow->GetPlugins().size(), 1);

        // A widget of the plugin, as the operator makes one from the "&New" menu.
        QAction* lpNew = nullptr;
        // If more than one action has this text, the last one found is kept.
        for (QAction* lpAction : lpWindow->NewMenu()->actions())
            if (lpAction->text() == QLatin1String("Test Widget")) lpNew = lpAction;
        QVERIFY(lpNew);
        lpNew->trigger();
        QCOMPARE(lpWindow->GetPlugins().at(0)->Widgets.size(), 1);
        QWidget* lpWidget = lpWindow->GetPlugins().at(0)->Widgets.at(0);
        QCOMPARE(lpWidget->property("failedConnections").toStringList(), QStringList());
        QCOMPARE(lpWindow->MdiArea()->subWindowList().size(), 1);

        // What reaches the window's signals, and on which thread.
        bool lbOffGuiThread = false;
        QList<tcIntCamImage> lcImages;
        QList<tsHeartBeatData> lcBeats;
        QObject lcWatch; // ends the connections with this function
        // The lambdas capture locals by reference, so lcWatch, as the receiver context,
        // disconnects them before those locals go out of scope.
        connect(lpWindow.get(), &tcMainGuiWindow::ImageCallbackReceived, &lcWatch,
                [&](const tcIntCamImage& acImage)
                {
                    // The flag is only ever ORed in, so a single call off the GUI thread is enough
                    // to fail the thread check after the waits.
                    lbOffGuiThread |= QThread::currentThread() != qApp->thread();
                    lcImages.append(acImage);
                });
        connect(lpWindow.get(), &tcMainGuiWindow::HeartBeatReceived, &lcWatch,
                [&](tsHeartBeatData* apData)
                {
                    lbOffGuiThread |= QThread::currentThread() != qApp->thread();
                    // The heartbeat arrives by pointer, so its data is copied into the list here.
                    lcBeats.append(*apData);
                });
        // These string-based spies match only the exact signatures written here.
        QSignalSpy lcConnected(lpWindow.get(), SIGNAL(CameraConnected(TVXCameraHardware)));
        QSignalSpy lcDropped(lpWindow.get(), SIGNAL(ImagesDropped(int)));

        // A negative handle means the camera library could not open the simulated camera.
        const int lnHandle = VXOpenENetCamera(lcServer.Address().c_str(), lcServer.Port());
        QVERIFY(lnHandle >= 0);
        lpWindow->SetCameraHandle(lnHandle);
        // The spy is checked at once, without waiting, so CameraConnected must be emitted inside
        // SetCameraHandle.
        QCOMPARE(lcConnected.size(), 1);
        QCOMPARE(QByteArray(lcConnected.at(0).at(0).value<TVXCameraHardware>().ModelNumber),
                 QByteArray(kE2eSimModel));
        QCOMPARE(lpWindow->GetCameraHandle(), lnHandle);

        // Requests kImagesToRead area images with no buffer. The images are counted only through
        // the window's image signal, which QTRY polls while processing events for up to kWaitMs.
        QCOMPARE(VXReadCCDArea(lnHandle, nullptr, kImagesToRead, 0), int(VXRC_OK));
        QTRY_COMPARE_WITH_TIMEOUT(lcImages.size(), int(kImagesToRead), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!lcBeats.isEmpty(), kWaitMs);
        QVERIFY(!lbOffGuiThread);
        QCOMPARE(lcDropped.size(), 0);

        // Frames are numbered from 1 with no gaps. Pixel (r, c) sits at index r*36+c. So index 38
        // is row 1, column 2, and the last pixel (719 of 720) is row 19, column 35.
        for (int lnIndex = 0; lnIndex < lcImages.size(); ++lnIndex)
        {
            const tcIntCamImage& lrImage = lcImages.at(lnIndex);
            QCOMPARE(lrImage.FrameSeqNo, lnIndex + 1);
            QCOMPARE(lrImage.Rows, int(kE2eSimRows));
            QCOMPARE(lrImage.Cols, int(kE2eSimCols));
            QCOMPARE(lrImage.Pixels.size(), kE2eSimRows * kE2eSimCols);
            QCOMPARE(lrImage.Pixels.at(kE2eSimCols + 2), int(SimPixel16(lrImage.FrameSeqNo, 1, 2)));
            QCOMPARE(lrImage.Pixels.last(), int(SimPixel16(lrImage.FrameSeqNo, kE2eSimRows - 1, kE2eSimCols - 1)));
        }
        // The first heartbeat carries the simulated camera's CCD temperature in tenths, unchanged.
        QCOMPARE(lcBeats.front().CCDTemp, lcServer.Camera().State().Heartbeat.CcdTempTenths);

        // The plugin saw the camera through the window's signals.
        const QStringList lcEvents = EventsOf(lpWidget);
        QVERIFY2(lcEvents.contains(QStringLiteral("connected:%1").arg(kE2eSimSerial)),
                 qPrintable(lcEvents.join('|')));
        QVERIFY(lcEvents.contains(QStringLiteral("handle:%1").arg(lnHandle)));
        QCOMPARE(CountStartingWith(lcEvents, QStringLiteral("image:")), int(kImagesToRead));
        QVERIFY(CountStartingWith(lcEvents, QStringLiteral("heartbeat:")) >= 1);
        // The camera was announced before the handle changed.
        QVERIFY(lcEvents.indexOf(QStringLiteral("connected:%1").arg(kE2eSimSerial)) <
                lcEvents.indexOf(QStringLiteral("handle:%1").arg(lnHandle)));

        // The window drops the handle before the camera library closes it.
        lpWindow->SetCameraHandle(-1);
        VXCloseCamera(lnHandle);
        QSignalSpy lcGoingAway(lpWindow.get(), SIGNAL(GoingAway()));
        // close() returns true only when the window accepts the close; GoingAway must then have
        // been emitted exactly once.
        QVERIFY(lpWindow->close());
        QCOMPARE(lcGoingAway.size(), 1);
        // The plugin is not shown by default, so its open widget is listed for the next start.
        QCOMPARE(
            tcAppGlobal::Instance().GetSettings()->value(QStringLiteral("Startup/loaded")).toStringList(),
            QStringList{QStringLiteral("Test<.Widget<.0")});
        // The model that connected is kept in the settings under "last_connected_model".
        QCOMPARE(
            tcAppGlobal::Instance().GetSettings()->value(QStringLiteral("last_connected_model")).toString(),
            QString::fromLatin1(kE2eSimModel));
    }

private:
    // Holds the plugin list file for the whole test case; the folder is removed when the test
    // object is destroyed.
    QTemporaryDir mTemp;
    QString mcPluginFile;
};

VX_TEST_PLUGIN_MAIN(tcMainWinCameraTest)

#include "mainwin_camera_test.moc"
