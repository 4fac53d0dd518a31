// SimDockRig.h - what a capture dock's tests stand on: the fake main window, optionally a simulated
// camera served on loopback and opened through the camera library (its images and heartbeats go
// nowhere, since no callbacks are registered, so a test hands the dock what it wants through the
// host's signals), and the dock itself, made with the host as parent as the viewer makes it.
#pragma once

#include "FakeHost.h"
#include "IntCamImage.h"
#include "ScriptedPrompt.h"
#include "SimTcpServer.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QtTest>

#include <cstdint>
#include <functional>
#include <memory>

template <typename tDock> class tcSimDockRig
{
public:
    // With a model (acModel not null): the simulator as a camera of that model and sensor size,
    // changed by afSetUp, then opened and made the host's current camera, before the dock is made.
    tcSimDockRig(const char* acModel, uint16_t anRows, uint16_t anCols,
                 const std::function<void(tcSimCamera&)>& afSetUp = {})
    {
        if (acModel)
        {
            tsSimCameraConfig lsConfig;
            lsConfig.Model = acModel;
            lsConfig.Rows = anRows;
            lsConfig.Cols = anCols;
            mpServer = std::make_unique<tcSimTcpServer>(lsConfig);
            if (afSetUp) afSetUp(mpServer->Camera());
            mnHandle = VXOpenENetCamera(mpServer->Address().c_str(), mpServer->Port());
            if (mnHandle >= 0) mHost.SetCameraHandle(mnHandle);
        }
        mpDock = new tDock(&mHost, 0);
    }

    ~tcSimDockRig()
    {
        delete mpDock;
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
    }

    tcSimDockRig(const tcSimDockRig&) = delete;
    tcSimDockRig& operator=(const tcSimDockRig&) = delete;

    tcSimCamera& Camera() const { return mpServer->Camera(); }

    // The dock's child of that name; a name the dock does not hold ends the test program.
    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = mpDock->template findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no widget %s", acName);
        return lpWidget;
    }
    void Click(const char* acButton) const { Find<QAbstractButton>(acButton)->click(); }
    void Deliver(const tcIntCamImage& acImage) { emit mHost.ImageCallbackReceived(acImage); }
    // How many requests of that kind the camera received.
    int Requests(uint32_t anMsgId) const
    {
        int lnCount = 0;
        for (const tsSimReceivedFrame& lrFrame : mpServer->Camera().ReceivedFrames())
            lnCount += lrFrame.MsgId == anMsgId;
        return lnCount;
    }

    tcScriptedPrompt mPrompt; // answers the dock's dialogs; installed before the dock exists
    tcFakeHost mHost;
    std::unique_ptr<tcSimTcpServer> mpServer;
    int mnHandle = -1;
    tDock* mpDock = nullptr;
};
