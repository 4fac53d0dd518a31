// The connection plugin in the real viewer, offscreen, against the camera simulator on loopback:
// the dock discovers the simulated camera (the library's discovery configured to probe loopback
// addresses only), connects it over TCP, the window stores the handle, the known cameras gain the
// model, heartbeats flow, and Disconnect closes the camera on the close thread. Also: the camera
// opened by its serial number, and reconnected on start-up from the saved settings.
#include "KnownCamera.h"
#include "NamedSimCamera.h"
#include "PluginRecord.h"
#include "ViewerHarness.h"
#include "vxcamlib3.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace
{
constexpr char kSimModel[] = "DOCK-E2E";
constexpr uint16_t kSimSerial = 4242;
constexpr uint16_t kSimRows = 16;
constexpr uint16_t kSimCols = 24;
constexpr uint32_t kSimHeartbeatPeriodMs = 50;
// Discovery takes a few seconds (three cycles, each listening for replies).
constexpr int kDiscoveryWaitMs = 20000;

// The simulated camera with its heartbeats on, and the viewer not yet built.
struct tsHarness
{
    tsHarness()
    {
        Harness.Camera().UpdateState([](tsSimState& arState)
                                     { arState.HeartbeatPeriodMs = kSimHeartbeatPeriodMs; });
    }

    template <typename tWidget> tWidget* Control(const char* acName) const
    {
        return Harness.FindIn<tWidget>(QLatin1String(kConnectionDockName), QLatin1String(acName));
    }

    tcViewerHarness Harness{NamedSimCamera(kSimModel, kSimSerial, kSimRows, kSimCols)};
};

bool KnowsModel(const tcMainGuiWindow& arWindow, const QString& acModel)
{
    for (const tcKnownCamera* lpCamera : arWindow.GetKnownCameras())
        if (lpCamera->model == acModel) return true;
    return false;
}
} // namespace

class tcConnectViewerTest : public QObject
{
    Q_OBJECT

private slots:
    void DiscoverConnectAndDisconnect()
    {
        tsHarness lsRig;
        tcViewerHarness& lrHarness = lsRig.Harness;
        tcMainGuiWindow& lrWindow = lrHarness.OpenWindow();
        QCOMPARE(lrHarness.Warnings(), QStringList());
        QCOMPARE(lrWindow.GetPlugins().size(), 1);
        QVERIFY(lrHarness.Find(QLatin1String(kConnectionDockName)));

        // The scan the dock started when it was created finds the camera; the first camera found
        // fills the Ethernet fields.
        auto* lpFound = lsRig.Control<QComboBox>("etherFoundSerialBox");
        QVERIFY(lpFound);
        QTRY_COMPARE_WITH_TIMEOUT(lpFound->count(), 1, kDiscoveryWaitMs);
        QCOMPARE(lpFound->itemText(0), QStringLiteral("Serial No - %1").arg(kSimSerial));
        lsRig.Control<QComboBox>("connectionBox")->setCurrentIndex(1);
        QCOMPARE(lsRig.Control<QLineEdit>("ipBox")->text(), lrHarness.CameraAddress());
        QCOMPARE(lsRig.Control<QSpinBox>("ipPortBox")->value(), int(lrHarness.Server().Port()));

        QSignalSpy lcConnected(&lrWindow, SIGNAL(CameraConnected(TVXCameraHardware)));
        QSignalSpy lcHandles(&lrWindow, SIGNAL(CameraHandleChanged(int)));
        QSignalSpy lcBeats(&lrWindow, SIGNAL(HeartBeatReceived(tsHeartBeatData*)));
        lsRig.Control<QPushButton>("connectButton")->click();
        const int lnHandle = lrWindow.GetCameraHandle();
        QVERIFY(lnHandle >= 0);
        QCOMPARE(lcHandles.size(), 1);
        QCOMPARE(lcConnected.size(), 1);
        QVERIFY(KnowsModel(lrWindow, QString::fromLatin1(kSimModel)));
        QVERIFY(!lsRig.Control<QPushButton>("connectButton")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(lcBeats.size() >= 2, kDiscoveryWaitMs);

        // Disconnect: the close runs on the dock's close thread, then the window forgets the
        // handle.
        auto* lpCloseThread = lsRig.Control<QThread>("Camera Close Thread");
        QVERIFY(lpCloseThread);
        std::atomic<bool> lbCloseOffGui{false};
        QObject lcWatch;
        connect(
            lpCloseThread, &QThread::started, &lcWatch,
            [&] { lbCloseOffGui = QThread::currentThread() != qApp->thread(); }, Qt::DirectConnection);
        lsRig.Control<QPushButton>("disconnectButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(lrWindow.GetCameraHandle(), -1, kDiscoveryWaitMs);
        QVERIFY(lbCloseOffGui.load());
        QCOMPARE(VXisCameraReady(lnHandle), int(VXRC_BAD_HANDLE));
        QVERIFY(lsRig.Control<QPushButton>("connectButton")->isEnabled());

        // By serial number: the library finds the camera by discovery and opens it over TCP.
        lsRig.Control<QComboBox>("connectionBox")->setCurrentIndex(3);
        lsRig.Control<QLineEdit>("mpSerialNumber")->setText(QString::number(kSimSerial));
        lsRig.Control<QPushButton>("connectButton")->click();
        const int lnSecond = lrWindow.GetCameraHandle();
        QVERIFY(lnSecond >= 0);
        QVERIFY(lnSecond != lnHandle);
        QCOMPARE(lcConnected.size(), 2);

        // Closing the window closes the camera as Disconnect does.
        QVERIFY(lrHarness.CloseWindow());
        QCOMPARE(VXisCameraReady(lnSecond), int(VXRC_BAD_HANDLE));
    }

    void ReconnectOnStartup()
    {
        tsHarness lsRig;
        tcViewerHarness& lrHarness = lsRig.Harness;
        QSettings& lrSettings = lrHarness.Settings();
        lrSettings.beginGroup(QLatin1String(kConnectionDockName));
        lrSettings.setValue(QStringLiteral("AutoConnect"), true);
        lrSettings.setValue(QStringLiteral("ConnectionType"), QStringLiteral("Ethernet"));
        lrSettings.setValue(QStringLiteral("Ethernet/IpAddr"), lrHarness.CameraAddress());
        lrSettings.setValue(QStringLiteral("Ethernet/IpPort"), int(lrHarness.Server().Port()));
        lrSettings.endGroup();

        QSignalSpy lcConnected(&lrHarness.CreateWindow(), SIGNAL(CameraConnected(TVXCameraHardware)));
        tcMainGuiWindow& lrWindow = lrHarness.OpenWindow();
        const int lnHandle = lrWindow.GetCameraHandle();
        QVERIFY(lnHandle >= 0);
        QCOMPARE(lcConnected.size(), 1);
        QVERIFY(!lsRig.Control<QPushButton>("connectButton")->isEnabled());
        QVERIFY(lrHarness.CloseWindow());
        QCOMPARE(VXisCameraReady(lnHandle), int(VXRC_BAD_HANDLE));
    }
};

VX_VIEWER_TEST_MAIN(tcConnectViewerTest, {"connectdock"}, {"Connection"})

#include "connect_viewer_e2e_test.moc"
