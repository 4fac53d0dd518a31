// FactoryRig.h - what the factory configuration tests stand on: the fake main window, a simulated
// camera served on loopback and opened through the camera library (SimDockRig.h; without heartbeats,
// changed by a set-up step before it is opened, and by another one after it is opened but before
// the dock reads it), and the dock,
// made with the host as parent as the viewer makes it. Settings, the access codes among them, live
// in the test's own settings file.
#pragma once

#include "AccessCodes.h"
#include "FactoryConfigDockWidget.h"
#include "FactoryDataWidget.h"
#include "FakeHost.h"
#include "HardwareRows.h"
#include "NetworkSettingsWidget.h"
#include "ScriptedPrompt.h"
#include "SimCameraReads.h"
#include "SimDockRig.h"
#include "SimMsgIds.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

constexpr uint16_t kRigSensorRows = 16;
constexpr uint16_t kRigSensorCols = 32;
constexpr int kRigWaitMs = 5000; // upper bound for a request to reach the camera on loopback
constexpr char kAdmin[] = "S3rvice-42";

using tfSimStep = std::function<void(tcSimCamera&)>;

inline void PutSimHardware(tcSimCamera& arCamera, const TVXCameraHardware& arRecord)
{
    arCamera.UpdateState([&](tsSimState& arState)
                         { std::memcpy(arState.Hardware.data(), &arRecord, sizeof arRecord); });
}

// Stores the access codes; a null text removes the code.
inline void SetAccessCodes(const char* acAdmin, const char* acSubstrate)
{
    QSettings lcSettings;
    lcSettings.beginGroup(QLatin1String(kFactoryConfigGroup));
    lcSettings.remove(QString());
    if (acAdmin) lcSettings.setValue(QStringLiteral("AdminCode"), QString::fromUtf8(acAdmin));
    if (acSubstrate) lcSettings.setValue(QStringLiteral("SubstrateCode"), QString::fromUtf8(acSubstrate));
}

// A camera that sends no heartbeats, so only the dock's own requests reach it.
inline void StopSimHeartbeats(tcSimCamera& arCamera)
{
    arCamera.UpdateState([](tsSimState& arState) { arState.HeartbeatPeriodMs = 0; });
}

class tcFactoryRig : public tcSimCameraRig
{
public:
    explicit tcFactoryRig(bool abCamera = true, const tfSimStep& afBeforeOpen = {},
                          const tfSimStep& afBeforeDock = {})
        : tcSimCameraRig(abCamera ? "CCD-SIM" : nullptr, kRigSensorRows, kRigSensorCols,
                         [&afBeforeOpen](tcSimCamera& arCamera)
                         {
                             StopSimHeartbeats(arCamera);
                             if (afBeforeOpen) afBeforeOpen(arCamera);
                         })
    {
        if (mnHandle >= 0) mHost.SetCameraHandle(mnHandle);
        if (abCamera && afBeforeDock) afBeforeDock(Camera());
        mpDock = new tcFactoryConfigDockWidget(&mHost, 0);
    }

    ~tcFactoryRig() { delete mpDock; }
    tcFactoryDataWidget& Hardware() const { return *mpDock->HardwarePage(); }
    QTableWidgetItem* Cell(int anRow) const { return Hardware().Table()->item(anRow, kValueColumn); }
    QVariant Value(int anRow) const { return Hardware().GetValue(anRow, kValueColumn); }
    void SetCell(int anRow, const QVariant& acValue) const
    {
        Hardware().SetValue(anRow, kValueColumn, acValue);
    }

    // A control of the dock; the hardware page's first, since the timing page has the same controls.
    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = Hardware().findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) lpWidget = mpDock->findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no widget %s", acName);
        return lpWidget;
    }
    void Click(const char* acButton) const { Find<QAbstractButton>(acButton)->click(); }
    // Enters the text at the Admin button's code dialog.
    void EnterCode(const QString& acCode)
    {
        mPrompt.AnswerText(acCode);
        Click("pbAdmin");
    }
    // The main window's handle changes (it emits CameraHandleChanged), as after a camera opens or
    // closes.
    void ChangeHandle(int anHandle) { mHost.SetCameraHandle(anHandle); }
    // LoadSettings inside the dock's group, as the host calls it; the group holds what afFill wrote.
    void LoadSettings(const std::function<void(QSettings&)>& afFill = {})
    {
        QSettings lcSettings;
        lcSettings.beginGroup(QLatin1String(kFactoryConfigGroup));
        for (const char* lpKey : {"TimingFilePath", "HardwareParamsPath", "AE"})
            lcSettings.remove(QLatin1String(lpKey));
        if (afFill) afFill(lcSettings);
        mpDock->LoadSettings(lcSettings);
        lcSettings.endGroup();
    }
    // Waits until the camera received anCount requests of the id.
    bool AwaitReceived(uint32_t anId, size_t anCount)
    {
        QElapsedTimer lcTimer;
        lcTimer.start();
        while (Camera().ReceivedCount(anId) < anCount && lcTimer.elapsed() < kRigWaitMs)
            QTest::qWait(5);
        return Camera().ReceivedCount(anId) >= anCount;
    }

    tcScriptedPrompt mPrompt; // answers the dock's boxes; installed before the dock exists
    tcFakeHost mHost;
    tcFactoryConfigDockWidget* mpDock = nullptr;
};
