// ViewerHarness.cpp - the simulated camera, the quiet main window, the connection through the dock
// and the wait for awaited requests.
#include "ViewerHarness.h"

#include "AppGlobal.h"
#include "PravixWidget.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

namespace
{
// The log window listens for the library's log datagrams; on port 0 it takes an ephemeral port, so
// test programs running side by side do not compete for the default one.
constexpr char kLogPortKey[] = "Log Window/LogPort";
constexpr int kEphemeralPort = 0;
// The connection dock's Ethernet controls and the entry that chooses them.
constexpr char kConnectionTypeBox[] = "connectionBox";
constexpr char kEthernetEntry[] = "Ethernet";
constexpr char kAddressBox[] = "ipBox";
constexpr char kPortBox[] = "ipPortBox";
constexpr char kConnectButton[] = "connectButton";
constexpr char kCcdModel[] = "CCD-SIM";
// How often AwaitRequests looks at the camera's received frames; events are handled in between.
constexpr int kAwaitPollMs = 10;
} // namespace

tcViewerHarness::tcViewerHarness(const tsSimCameraConfig& arCamera)
{
    QSettings& lrSettings = Settings();
    lrSettings.clear();
    lrSettings.setValue(QLatin1String(kLogPortKey), kEphemeralPort);

    const std::string lcAddress = CameraAddress().toStdString();
    mpServer = std::make_unique<tcSimTcpServer>(arCamera, lcAddress);
    mpResponder = std::make_unique<tcSimDiscoveryResponder>(mpServer->Camera(), lcAddress);
    // Discovery replies name where the camera is served.
    SetSimNetworkEndpoint(mpServer->Camera(), lcAddress, mpServer->Port());
}

tcViewerHarness::tcViewerHarness(const tsSimCcdCamera& arCamera)
    : tcViewerHarness(
          [&]
          {
              tsSimCameraConfig lsConfig;
              lsConfig.Model = kCcdModel;
              lsConfig.Rows = arCamera.Rows;
              lsConfig.Cols = arCamera.Cols;
              return lsConfig;
          }())
{
    Camera().UpdateState(
        [&](tsSimState& arState)
        {
            arState.FramePeriodMs = arCamera.FramePeriodMs;
            arState.HeartbeatPeriodMs = 0;
        });
}

tcViewerHarness::~tcViewerHarness()
{
    CloseWindow();
    // The window's connection dock closes the camera it connected; one a failed test left open
    // would otherwise outlive the simulator it talks to.
    if (mnConnectedHandle >= 0 && VXisCameraReady(mnConnectedHandle) != VXRC_BAD_HANDLE)
        VXCloseCamera(mnConnectedHandle);
}

QSettings& tcViewerHarness::Settings() const
{
    return *tcAppGlobal::Instance().GetSettings();
}

tcMainGuiWindow& tcViewerHarness::CreateWindow()
{
    if (mpWindow) qFatal("tcViewerHarness: the window exists already");
    mpWindow = std::make_unique<tcMainGuiWindow>();
    // The program's main window, as start-up makes it (the plugin dialog reads the plugins there).
    tcAppGlobal::Instance().mpMainWindow = mpWindow.get();
    return *mpWindow;
}

tcMainGuiWindow& tcViewerHarness::OpenWindow()
{
    if (!mpWindow) CreateWindow();
    mpWindow->Init();
    mpWindow->show();
    return *mpWindow;
}

tcMainGuiWindow& tcViewerHarness::Window() const
{
    if (!mpWindow) qFatal("tcViewerHarness: no window");
    return *mpWindow;
}

bool tcViewerHarness::CloseWindow()
{
    if (!mpWindow) return true;
    // Whichever way the camera was connected, the destructor checks that the window closed it.
    if (mpWindow->GetCameraHandle() >= 0) mnConnectedHandle = mpWindow->GetCameraHandle();
    const bool lbClosed = mpWindow->close();
    if (tcAppGlobal::Instance().mpMainWindow == mpWindow.get()) tcAppGlobal::Instance().mpMainWindow = nullptr;
    mpWindow.reset();
    return lbClosed;
}

QWidget* tcViewerHarness::Find(const QString& acObjectName) const
{
    if (mpWindow)
        if (QWidget* lpWidget = mpWindow->findChild<QWidget*>(acObjectName)) return lpWidget;
    for (QWidget* lpWidget : QApplication::topLevelWidgets())
        if (lpWidget->objectName() == acObjectName) return lpWidget;
    return nullptr;
}

PravixWidget* tcViewerHarness::FindPlugin(const QString& acObjectName) const
{
    return qobject_cast<PravixWidget*>(Find(acObjectName));
}

QString tcViewerHarness::OpenAndConnect()
{
    OpenWindow();
    if (!Warnings().isEmpty())
        return QStringLiteral("the window warned: %1").arg(Warnings().join(QLatin1String("; ")));
    return ConnectThroughDock() >= 0 ? QString() : mcConnectFailure;
}

int tcViewerHarness::ConnectThroughDock()
{
    return ConnectThroughDock(CameraAddress(), Server().Port());
}

int tcViewerHarness::ConnectThroughDock(const QString& acAddress, int anPort)
{
    mcConnectFailure.clear();
    const QString lcDock = QLatin1String(kConnectionDockName);
    auto* lpType = FindIn<QComboBox>(lcDock, QLatin1String(kConnectionTypeBox));
    auto* lpAddress = FindIn<QLineEdit>(lcDock, QLatin1String(kAddressBox));
    auto* lpPort = FindIn<QSpinBox>(lcDock, QLatin1String(kPortBox));
    auto* lpConnect = FindIn<QAbstractButton>(lcDock, QLatin1String(kConnectButton));
    if (!lpType || !lpAddress || !lpPort || !lpConnect)
    {
        mcConnectFailure = QStringLiteral("the window has no connection dock with its Ethernet controls");
        return -1;
    }
    const int lnEthernet = lpType->findText(QLatin1String(kEthernetEntry));
    if (lnEthernet < 0)
    {
        mcConnectFailure = QStringLiteral("the connection dock offers no Ethernet connection");
        return -1;
    }
    lpType->setCurrentIndex(lnEthernet);
    lpAddress->setText(acAddress);
    lpPort->setValue(anPort);
    if (lpAddress->text() != acAddress || lpPort->value() != anPort)
    {
        mcConnectFailure = QStringLiteral("the dock took %1:%2 for %3:%4")
                               .arg(lpAddress->text())
                               .arg(lpPort->value())
                               .arg(acAddress)
                               .arg(anPort);
        return -1;
    }
    if (!lpConnect->isEnabled())
    {
        mcConnectFailure = QStringLiteral("Connect is disabled: a camera is connected already");
        return -1;
    }
    lpConnect->click();
    const int lnHandle = Window().GetCameraHandle();
    if (lnHandle < 0)
        mcConnectFailure = QStringLiteral("no camera handle after Connect to %1:%2")
                               .arg(acAddress)
                               .arg(anPort);
    else
        mnConnectedHandle = lnHandle;
    return lnHandle;
}

QString tcViewerHarness::AwaitRequests(const QList<tsAwaitedRequest>& acAwaited, int anLimitMs)
{
    tcAwaitedRequests lcAwaited(acAwaited);
    QElapsedTimer lcTimer;
    lcTimer.start();
    while (lcAwaited.Compare(Camera().ReceivedFrames()) == tcAwaitedRequests::ePending &&
           !lcTimer.hasExpired(anLimitMs))
        QTest::qWait(kAwaitPollMs);
    return lcAwaited.Failure(anLimitMs);
}
