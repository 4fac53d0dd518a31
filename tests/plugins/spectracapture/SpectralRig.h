// SpectralRig.h - what the spectral dock tests stand on: the fake main window, optionally a
// simulated spectral camera served on loopback and opened through the camera library (its images
// and heartbeats go nowhere, since no callbacks are registered, so a test hands the dock the
// images and heartbeats it wants through the host's signals), and the dock itself, made with the
// host as parent as the viewer makes it. Settings live in the test's own settings file.
#pragma once

#include "FakeHost.h"
#include "FlatImage.h"
#include "ScriptedPrompt.h"
#include "SimTcpServer.h"
#include "SpectralSnapshotDock.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

#include <functional>
#include <memory>

constexpr uint16_t kRigSensorRows = 70;
constexpr uint16_t kRigSensorCols = 1024;
constexpr char kRigModel[] = "Orivo8000";
constexpr char kDockGroup[] = "Spectral Snapshot Control";

class tcSpectralRig
{
public:
    // With a camera: the simulator as a spectral camera of the model, changed by afSetUp before the
    // camera is opened and made the host's current camera, before the dock is made.
    explicit tcSpectralRig(bool abCamera, const char* acModel = kRigModel,
                           const std::function<void(tcSimCamera&)>& afSetUp = {})
    {
        if (abCamera)
        {
            tsSimCameraConfig lsConfig;
            lsConfig.Model = acModel;
            lsConfig.Rows = kRigSensorRows;
            lsConfig.Cols = kRigSensorCols;
            mpServer = std::make_unique<tcSimTcpServer>(lsConfig);
            mpServer->Camera().UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
            if (afSetUp) afSetUp(mpServer->Camera());
            mnHandle = VXOpenENetCamera(mpServer->Address().c_str(), mpServer->Port());
            if (mnHandle >= 0) mHost.SetCameraHandle(mnHandle);
        }
        mpDock = new tcSpectralSnapshotDock(&mHost, 0);
    }

    ~tcSpectralRig()
    {
        delete mpDock;
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
    }

    tcSimCamera& Camera() { return mpServer->Camera(); }

    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = mpDock->findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no widget %s", acName);
        return lpWidget;
    }
    void Click(const char* acButton) const { Find<QAbstractButton>(acButton)->click(); }
    bool Enabled(const char* acName) const { return Find<QWidget>(acName)->isEnabled(); }
    QString Label() const { return Find<QLabel>("BackgroundValidLabel")->text(); }
    void Deliver(const tcIntCamImage& acImage) { emit mHost.ImageCallbackReceived(acImage); }
    // A heartbeat with the sensor temperature in tenths of a degree.
    void Beat(int16_t anTenths)
    {
        tsHeartBeatData lsBeat{};
        lsBeat.CCDTemp = anTenths;
        emit mHost.HeartBeatReceived(&lsBeat);
    }
    // LoadSettings inside the dock's group, as the host calls it; the group holds what afFill wrote.
    void LoadSettings(const std::function<void(QSettings&)>& afFill = {})
    {
        QSettings lcSettings;
        lcSettings.beginGroup(QLatin1String(kDockGroup));
        lcSettings.remove(QString());
        if (afFill) afFill(lcSettings);
        mpDock->LoadSettings(lcSettings);
        lcSettings.endGroup();
    }

    tcScriptedPrompt mPrompt; // answers the dock's boxes; installed before the dock exists
    tcFakeHost mHost;
    std::unique_ptr<tcSimTcpServer> mpServer;
    int mnHandle = -1;
    tcSpectralSnapshotDock* mpDock = nullptr;
};
