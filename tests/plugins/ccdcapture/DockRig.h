// DockRig.h - what the dock tests stand on: the fake main window, optionally a simulated camera
// served on loopback and opened through the camera library (its images go nowhere, since no image
// callback is registered, so a test hands the dock the images it wants through the host's
// ImageCallbackReceived), and the dock itself, made with the host as parent as the viewer makes it.
#pragma once

#include "FakeHost.h"
#include "FlatImage.h"
#include "ScriptedPrompt.h"
#include "SimTcpServer.h"
#include "SnapshotDock.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include <memory>

constexpr uint16_t kRigSensorRows = 24;
constexpr uint16_t kRigSensorCols = 40;

class tcDockRig
{
public:
    // With a camera: the simulator with a frame period of anFramePeriodMs, opened and made the
    // host's current camera before the dock is made.
    explicit tcDockRig(bool abCamera, uint32_t anFramePeriodMs = 0)
    {
        if (abCamera)
        {
            tsSimCameraConfig lsConfig;
            lsConfig.Model = "DOCK-SIM";
            lsConfig.Rows = kRigSensorRows;
            lsConfig.Cols = kRigSensorCols;
            mpServer = std::make_unique<tcSimTcpServer>(lsConfig);
            mpServer->Camera().UpdateState([&](tsSimState& arState)
                                           { arState.FramePeriodMs = anFramePeriodMs; });
            mnHandle = VXOpenENetCamera(mpServer->Address().c_str(), mpServer->Port());
            if (mnHandle >= 0) mHost.SetCameraHandle(mnHandle);
        }
        mpDock = new tcSnapshotDock(&mHost, 0);
    }

    ~tcDockRig()
    {
        delete mpDock;
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
    }

    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        return mpDock->findChild<tWidget*>(QLatin1String(acName));
    }
    void Click(const char* acButton) const { Find<QAbstractButton>(acButton)->click(); }
    void SetValue(const char* acSpinBox, int anValue) const { Find<QSpinBox>(acSpinBox)->setValue(anValue); }
    // A checkable group box as a click on its check box leaves it: checked as given, clicked(bool).
    void ClickGroup(const char* acGroup, bool abChecked) const
    {
        QGroupBox* lpGroup = Find<QGroupBox>(acGroup);
        lpGroup->setChecked(abChecked);
        QMetaObject::invokeMethod(lpGroup, "clicked", Q_ARG(bool, abChecked));
    }
    void SetBackgroundSubtraction(bool abOn) const { Find<QGroupBox>("DarkCurrentGB")->setChecked(abOn); }
    QString Label() const { return Find<QLabel>("BackgroundValidLabel")->text(); }
    void Deliver(const tcIntCamImage& acImage) { emit mHost.ImageCallbackReceived(acImage); }

    tcScriptedPrompt mPrompt; // answers the dock's dialogs; installed before the dock exists
    tcFakeHost mHost;
    std::unique_ptr<tcSimTcpServer> mpServer;
    int mnHandle = -1;
    tcSnapshotDock* mpDock = nullptr;
};
