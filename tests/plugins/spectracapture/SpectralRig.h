// SpectralRig.h - what the spectral dock tests stand on: the capture docks' rig (SimDockRig.h) with
// the spectral dock and a simulated spectral camera without heartbeats, heartbeats of a chosen
// temperature, and the dock's settings group. Settings live in the test's own settings file.
#pragma once

#include "FlatImage.h"
#include "SimDockRig.h"
#include "SpectralSnapshotDock.h"

#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>

#include <functional>

constexpr int kRequestWaitMs = 5000; // upper bound for a request to reach the camera on loopback
constexpr uint16_t kRigSensorRows = 70;
constexpr uint16_t kRigSensorCols = 1024;
constexpr char kRigModel[] = "Orivo8000";
constexpr char kDockGroup[] = "Spectral Snapshot Control";

class tcSpectralRig : public tcSimDockRig<tcSpectralSnapshotDock>
{
public:
    // With a camera: the simulator as a spectral camera of the model, without heartbeats, changed
    // by afSetUp before the camera is opened and made the host's current camera, before the dock is
    // made.
    explicit tcSpectralRig(bool abCamera, const char* acModel = kRigModel,
                           const std::function<void(tcSimCamera&)>& afSetUp = {})
        : tcSimDockRig(abCamera ? acModel : nullptr, kRigSensorRows, kRigSensorCols,
                       [afSetUp](tcSimCamera& arCamera)
                       {
                           arCamera.UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
                           if (afSetUp) afSetUp(arCamera);
                       })
    {
    }

    bool Enabled(const char* acName) const { return Find<QWidget>(acName)->isEnabled(); }
    QString Label() const { return Find<QLabel>("BackgroundValidLabel")->text(); }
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
};
