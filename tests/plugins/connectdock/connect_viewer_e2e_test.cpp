// The connection plugin in the real viewer, offscreen, against the camera simulator on loopback:
// the dock discovers the simulated camera (the library's discovery configured to probe loopback
// addresses only), connects it over TCP, the window stores the handle, the known cameras gain the
// model, heartbeats flow, and Disconnect closes the camera on the close thread. Also: the camera
// opened by its serial number, and reconnected on start-up from the saved settings.
#include "AppGlobal.h"
#include "CallbackHandler.h"
#include "KnownCamera.h"
#include "MainGuiWindow.h"
#include "PluginRecord.h"
#include "SimDiscoveryResponder.h"
#include "SimTcpServer.h"
#include "Startup.h"
#include "vxcamlib3.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// The library probes from this address to the camera's only; neither is used by other tests.
constexpr char kAdapterAddress[] = "127.0.0.76";
constexpr char kCameraAddress[] = "127.0.0.77";
constexpr char kSimModel[] = "DOCK-E2E";
constexpr uint16_t kSimSerial = 4242;
constexpr uint16_t kSimRows = 16;
constexpr uint16_t kSimCols = 24;
constexpr uint32_t kSimHeartbeatPeriodMs = 50;
// Discovery takes a few seconds (three cycles, each listening for replies).
constexpr int kWaitMs = 20000;
constexpr char kDockName[] = "Camera Connection";

class tcQuietWindow : public tcMainGuiWindow
{
public:
    QStringList Warnings;

protected:
    void ShowWarningBox(QWidget*, const QString& acTitle, const QString& acText) override
    {
        Warnings.append(acTitle + QLatin1String(": ") + acText);
    }
};

// The simulated camera: served over TCP and answering discovery probes, both on its address.
struct tsSimulatedCamera
{
    tsSimulatedCamera() : Server(Config(), kCameraAddress), Responder(Server.Camera(), kCameraAddress)
    {
        Server.Camera().UpdateState([](tsSimState& arState)
                                    { arState.HeartbeatPeriodMs = kSimHeartbeatPeriodMs; });
        SetSimNetworkEndpoint(Server.Camera(), kCameraAddress, Server.Port());
    }

    static tsSimCameraConfig Config()
    {
        tsSimCameraConfig lsConfig;
        lsConfig.Model = kSimModel;
        lsConfig.SerialNumber = kSimSerial;
        lsConfig.Rows = kSimRows;
        lsConfig.Cols = kSimCols;
        return lsConfig;
    }

    tcSimTcpServer Server;
    tcSimDiscoveryResponder Responder;
};

struct tsPaths
{
    QTemporaryDir Dir;
    QString PluginFolder;
};

tsPaths& Paths()
{
    static tsPaths sPaths;
    return sPaths;
}

// A plugin folder holding only the connection plugin and a configuration that offers it.
bool PreparePluginFolder()
{
    tsPaths& lrPaths = Paths();
    if (!lrPaths.Dir.isValid()) return false;
    lrPaths.PluginFolder = lrPaths.Dir.filePath(QStringLiteral("plugins"));
    if (!QDir().mkpath(lrPaths.PluginFolder)) return false;
    if (!QFile::link(QStringLiteral(CONNECTDOCK_PLUGIN_PATH),
                     lrPaths.PluginFolder + QStringLiteral("/libconnectdock.so")))
        return false;
    QFile lcIni(lrPaths.PluginFolder + QStringLiteral("/PluginManager.ini"));
    if (!lcIni.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    lcIni.write("[DEFAULT]\nPLUGIN_1=Connection\n");
    lcIni.close();
    // The library's configuration: discovery probes the simulated camera's address only.
    QFile lcConfig(lrPaths.Dir.filePath(QStringLiteral("config.dat")));
    if (!lcConfig.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    lcConfig.write(QByteArray("[DISCOVERY]\nADAPTERS = ") + kAdapterAddress +
                   "\nTARGETS = " + kCameraAddress + "\n");
    lcConfig.close();
    return setenv("CONFIGFILE_PATH", lcConfig.fileName().toLocal8Bit().constData(), 1) == 0;
}

QWidget* Dock(tcMainGuiWindow& arWindow)
{
    return arWindow.findChild<QWidget*>(QLatin1String(kDockName));
}

template <typename T> T* Control(tcMainGuiWindow& arWindow, const char* acName)
{
    QWidget* lpDock = Dock(arWindow);
    return lpDock ? lpDock->findChild<T*>(QLatin1String(acName)) : nullptr;
}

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
    void initTestCase()
    {
        SetApplicationIdentity();
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->clear();
        lpSettings->setValue(QStringLiteral("Log Window/LogPort"), 0);
    }

    void cleanupTestCase() { tcCallbackHandler::DestroyInstance(); }

    void DiscoverConnectAndDisconnect()
    {
        tsSimulatedCamera lsCamera;
        auto lpWindow = std::make_unique<tcQuietWindow>();
        lpWindow->Init();
        lpWindow->show();
        QCOMPARE(lpWindow->Warnings, QStringList());
        QCOMPARE(lpWindow->GetPlugins().size(), 1);
        QVERIFY(Dock(*lpWindow));

        // The scan the dock started when it was created finds the camera; the first camera found
        // fills the Ethernet fields.
        auto* lpFound = Control<QComboBox>(*lpWindow, "etherFoundSerialBox");
        QVERIFY(lpFound);
        QTRY_COMPARE_WITH_TIMEOUT(lpFound->count(), 1, kWaitMs);
        QCOMPARE(lpFound->itemText(0), QStringLiteral("Serial No - %1").arg(kSimSerial));
        Control<QComboBox>(*lpWindow, "connectionBox")->setCurrentIndex(1);
        QCOMPARE(Control<QLineEdit>(*lpWindow, "ipBox")->text(), QString::fromLatin1(kCameraAddress));
        QCOMPARE(Control<QSpinBox>(*lpWindow, "ipPortBox")->value(), int(lsCamera.Server.Port()));

        QSignalSpy lcConnected(lpWindow.get(), SIGNAL(CameraConnected(TVXCameraHardware)));
        QSignalSpy lcHandles(lpWindow.get(), SIGNAL(CameraHandleChanged(int)));
        QSignalSpy lcBeats(lpWindow.get(), SIGNAL(HeartBeatReceived(tsHeartBeatData*)));
        Control<QPushButton>(*lpWindow, "connectButton")->click();
        const int lnHandle = lpWindow->GetCameraHandle();
        QVERIFY(lnHandle >= 0);
        QCOMPARE(lcHandles.size(), 1);
        QCOMPARE(lcConnected.size(), 1);
        QVERIFY(KnowsModel(*lpWindow, QString::fromLatin1(kSimModel)));
        QVERIFY(!Control<QPushButton>(*lpWindow, "connectButton")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(lcBeats.size() >= 2, kWaitMs);

        // Disconnect: the close runs on the dock's close thread, then the window forgets the
        // handle.
        auto* lpCloseThread = Dock(*lpWindow)->findChild<QThread*>(QStringLiteral("Camera Close Thread"));
        QVERIFY(lpCloseThread);
        std::atomic<bool> lbCloseOffGui{false};
        QObject lcWatch;
        connect(
            lpCloseThread, &QThread::started, &lcWatch,
            [&] { lbCloseOffGui = QThread::currentThread() != qApp->thread(); }, Qt::DirectConnection);
        Control<QPushButton>(*lpWindow, "disconnectButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(lpWindow->GetCameraHandle(), -1, kWaitMs);
        QVERIFY(lbCloseOffGui.load());
        QCOMPARE(VXisCameraReady(lnHandle), int(VXRC_BAD_HANDLE));
        QVERIFY(Control<QPushButton>(*lpWindow, "connectButton")->isEnabled());

        // By serial number: the library finds the camera by discovery and opens it over TCP.
        Control<QComboBox>(*lpWindow, "connectionBox")->setCurrentIndex(3);
        Control<QLineEdit>(*lpWindow, "mpSerialNumber")->setText(QString::number(kSimSerial));
        Control<QPushButton>(*lpWindow, "connectButton")->click();
        const int lnSecond = lpWindow->GetCameraHandle();
        QVERIFY(lnSecond >= 0);
        QVERIFY(lnSecond != lnHandle);
        QCOMPARE(lcConnected.size(), 2);

        // Closing the window closes the camera as Disconnect does.
        QVERIFY(lpWindow->close());
        lpWindow.reset();
        QCOMPARE(VXisCameraReady(lnSecond), int(VXRC_BAD_HANDLE));
    }

    void ReconnectOnStartup()
    {
        tsSimulatedCamera lsCamera;
        QSettings* lpSettings = tcAppGlobal::Instance().GetSettings();
        lpSettings->beginGroup(QLatin1String(kDockName));
        lpSettings->setValue(QStringLiteral("AutoConnect"), true);
        lpSettings->setValue(QStringLiteral("ConnectionType"), QStringLiteral("Ethernet"));
        lpSettings->setValue(QStringLiteral("Ethernet/IpAddr"), QString::fromLatin1(kCameraAddress));
        lpSettings->setValue(QStringLiteral("Ethernet/IpPort"), int(lsCamera.Server.Port()));
        lpSettings->endGroup();

        auto lpWindow = std::make_unique<tcQuietWindow>();
        QSignalSpy lcConnected(lpWindow.get(), SIGNAL(CameraConnected(TVXCameraHardware)));
        lpWindow->Init();
        const int lnHandle = lpWindow->GetCameraHandle();
        QVERIFY(lnHandle >= 0);
        QCOMPARE(lcConnected.size(), 1);
        QVERIFY(!Control<QPushButton>(*lpWindow, "connectButton")->isEnabled());
        QVERIFY(lpWindow->close());
        lpWindow.reset();
        QCOMPARE(VXisCameraReady(lnHandle), int(VXRC_BAD_HANDLE));
    }
};

// The plugin folder goes on the application's command line, where the window looks for "-p"; the
// library's configuration is named before the library is first used.
int main(int argc, char** argv)
{
    if (!PreparePluginFolder()) return 1;
    QByteArray lcOption("-p");
    QByteArray lcFolder = Paths().PluginFolder.toLocal8Bit();
    std::vector<char*> lcArgs(argv, argv + argc);
    lcArgs.push_back(lcOption.data());
    lcArgs.push_back(lcFolder.data());
    int lnAppArgc = static_cast<int>(lcArgs.size());
    lcArgs.push_back(nullptr);
    QApplication lcApp(lnAppArgc, lcArgs.data());
    lcApp.setAttribute(Qt::AA_Use96Dpi, true);
    tcConnectViewerTest lcTest;
    return QTest::qExec(&lcTest, argc, argv);
}

#include "connect_viewer_e2e_test.moc"
