// SimDockRig.h - what a capture dock's tests and its pages' tests stand on: optionally a simulated
// camera served on loopback and opened through the camera library (its images and heartbeats go
// nowhere, since no callbacks are registered, so a test hands the dock what it wants through the
// host's signals); for a dock also the fake main window and the dock itself, made with the host as
// parent as the viewer makes it.
#pragma once

#include "FakeHost.h"
#include "IntCamImage.h"
#include "ScriptedPrompt.h"
#include "SimRequestLines.h"
#include "SimTcpServer.h"
#include "vxcamlib3.h"

#include <QAbstractButton>
#include <QtTest>

#include <cstdint>
#include <functional>
#include <memory>

// The camera alone, for a page made without its dock.
class tcSimCameraRig
{
public:
    // With a model (acModel not null): the simulator as a camera of that model and sensor size,
    // changed by afSetUp, then opened (mnHandle stays -1 when the library refuses it).
    tcSimCameraRig(const char* acModel, uint16_t anRows, uint16_t anCols,
                   const std::function<void(tcSimCamera&)>& afSetUp = {})
    {
        if (!acModel) return;
        tsSimCameraConfig lsConfig;
        lsConfig.Model = acModel;
        lsConfig.Rows = anRows;
        lsConfig.Cols = anCols;
        mpServer = std::make_unique<tcSimTcpServer>(lsConfig);
        if (afSetUp) afSetUp(mpServer->Camera());
        mnHandle = VXOpenENetCamera(mpServer->Address().c_str(), mpServer->Port());
    }

    ~tcSimCameraRig()
    {
        if (mnHandle >= 0) VXCloseCamera(mnHandle);
    }

    tcSimCameraRig(const tcSimCameraRig&) = delete;
    tcSimCameraRig& operator=(const tcSimCameraRig&) = delete;

    tcSimCamera& Camera() const { return mpServer->Camera(); }
    // Closes the camera before the rig ends: the library's answer.
    int Close()
    {
        const int lnResult = VXCloseCamera(mnHandle);
        mnHandle = -1;
        return lnResult;
    }

    // Requests reach the camera in the order they were made, so once the camera has answered an
    // exposure read (a request the pages and docks never make unasked), every earlier one arrived.
    void Sync() const
    {
        int lnExposure = 0;
        QCOMPARE(VXGetExposureTime(mnHandle, &lnExposure), int(VXRC_OK));
    }
    // Forgets what the camera received so far.
    void ClearReceived() const
    {
        Sync();
        Camera().ClearReceived();
    }
    // The requests of those kinds received since the last clear, as SimRequestLines writes them.
    QStringList RequestLines(const QList<uint32_t>& acKinds) const
    {
        Sync();
        return SimRequestLines(Camera().ReceivedFrames(), acKinds);
    }
    // How many requests of that kind the camera received.
    int Requests(uint32_t anMsgId) const
    {
        int lnCount = 0;
        for (const tsSimReceivedFrame& lrFrame : mpServer->Camera().ReceivedFrames())
            lnCount += lrFrame.MsgId == anMsgId;
        return lnCount;
    }

    std::unique_ptr<tcSimTcpServer> mpServer;
    int mnHandle = -1;
};

// The camera (made the host's current camera when opened) before the dock is made.
template <typename tDock> class tcSimDockRig : public tcSimCameraRig
{
public:
    tcSimDockRig(const char* acModel, uint16_t anRows, uint16_t anCols,
                 const std::function<void(tcSimCamera&)>& afSetUp = {})
        : tcSimCameraRig(acModel, anRows, anCols, afSetUp)
    {
        if (mnHandle >= 0) mHost.SetCameraHandle(mnHandle);
        mpDock = new tDock(&mHost, 0);
    }

    ~tcSimDockRig() { delete mpDock; }

    // The dock's child of that name; a name the dock does not hold ends the test program.
    template <typename tWidget> tWidget* Find(const char* acName) const
    {
        tWidget* lpWidget = mpDock->template findChild<tWidget*>(QLatin1String(acName));
        if (!lpWidget) qFatal("no widget %s", acName);
        return lpWidget;
    }
    void Click(const char* acButton) const { Find<QAbstractButton>(acButton)->click(); }
    void Deliver(const tcIntCamImage& acImage) { emit mHost.ImageCallbackReceived(acImage); }

    tcScriptedPrompt mPrompt; // answers the dock's dialogs; installed before the dock exists
    tcFakeHost mHost;
    tDock* mpDock = nullptr;
};
