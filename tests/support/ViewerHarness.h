// ViewerHarness.h - one end-to-end run of the real viewer in a test: fresh settings, a simulated
// camera served over TCP on the program's own loopback address (and answering discovery there),
// the viewer's main window with the program's plugin modules, kept quiet (its log listener on an
// ephemeral port, every prompt answered by a scripted prompt and recorded), the camera connected
// through the connection dock as an operator connects it, docks and windows found by object name,
// and a wait for an awaited sequence of requests at the camera. The program's main() comes from
// VX_VIEWER_TEST_MAIN (ViewerProgram.h).
#pragma once

#include "AwaitedRequests.h"
#include "MainGuiWindow.h"
#include "ScriptedPrompt.h"
#include "SimDiscoveryResponder.h"
#include "SimMsgIds.h"
#include "SimTcpServer.h"
#include "ViewerProgram.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class PravixWidget;

// The connection dock's object name.
inline constexpr char kConnectionDockName[] = "Camera Connection";

// The camera capture and display tests run against: a CCD camera of Rows x Cols pixels that sends
// an image of a read every FramePeriodMs while no exposure is set, and no heartbeats.
struct tsSimCcdCamera
{
    uint16_t Rows = 0;
    uint16_t Cols = 0;
    uint32_t FramePeriodMs = 0;
};

class tcViewerHarness
{
public:
    // Clears the settings (the log window then listens on an ephemeral port), installs the
    // scripted prompt and starts the simulated camera.
    explicit tcViewerHarness(const tsSimCameraConfig& arCamera);
    // The same with the CCD camera above, model "CCD-SIM".
    explicit tcViewerHarness(const tsSimCcdCamera& arCamera);
    // Closes the window (which closes its camera), closes a camera left open, stops the camera.
    ~tcViewerHarness();
    tcViewerHarness(const tcViewerHarness&) = delete;
    tcViewerHarness& operator=(const tcViewerHarness&) = delete;

    QSettings& Settings() const;
    tcScriptedPrompt& Prompt() { return mcPrompt; }
    tcSimTcpServer& Server() { return *mpServer; }
    tcSimCamera& Camera() { return mpServer->Camera(); }
    QString CameraAddress() const { return tcViewerProgram::Current().CameraAddress(); }

    // Constructs the main window only, so a test can watch its start-up; OpenWindow finishes it. It
    // is the program's main window (tcAppGlobal) until CloseWindow, as start-up makes it.
    tcMainGuiWindow& CreateWindow();
    // Builds the main window as the program does (constructed unless CreateWindow did, Init, then
    // shown) with the settings as they are now. Warnings() then holds the warnings it gave.
    tcMainGuiWindow& OpenWindow();
    // The window OpenWindow built; a fatal error when there is none.
    tcMainGuiWindow& Window() const;
    bool HasWindow() const { return mpWindow != nullptr; }
    // Closes and deletes the window; false when it refused to close (it is deleted all the same).
    bool CloseWindow();
    // "title|text" of every warning box so far.
    QStringList Warnings() const { return mcPrompt.Lines(tcScriptedPrompt::eWarning); }

    // A plugin widget (in a dock or an MDI window) or any other window, by object name; null when
    // there is none.
    QWidget* Find(const QString& acObjectName) const;
    // A plugin widget by object name; null when there is none.
    PravixWidget* FindPlugin(const QString& acObjectName) const;
    // A child widget of the widget named acOwner, by object name; null when either is missing.
    template <typename tWidget> tWidget* FindIn(const QString& acOwner, const QString& acChild) const
    {
        QWidget* lpOwner = Find(acOwner);
        return lpOwner ? lpOwner->findChild<tWidget*>(acChild) : nullptr;
    }

    // Connects the simulated camera through the connection dock as an operator does: Ethernet,
    // the camera's address and port, Connect. Returns the window's camera handle afterwards (-1:
    // not connected; ConnectFailure() says why).
    int ConnectThroughDock();
    // The same with another camera the test serves itself, at acAddress:anPort.
    int ConnectThroughDock(const QString& acAddress, int anPort);
    const QString& ConnectFailure() const { return mcConnectFailure; }
    // The usual start of a test: OpenWindow, no warning on the way, ConnectThroughDock. Returns
    // an empty text, else what went wrong.
    QString OpenAndConnect();

    // Waits up to anLimitMs for the camera to have received exactly the awaited requests, in
    // order, among the requests of the awaited kinds (others are ignored; requests received before
    // Camera().ClearReceived() count unless cleared). Returns an empty text when they came, else
    // a message naming the request that is missing, out of place or one too many.
    QString AwaitRequests(const QList<tsAwaitedRequest>& acAwaited, int anLimitMs);

private:
    tcScriptedPrompt mcPrompt; // first: it outlives the window, which may prompt while closing
    std::unique_ptr<tcSimTcpServer> mpServer;
    std::unique_ptr<tcSimDiscoveryResponder> mpResponder;
    std::unique_ptr<tcMainGuiWindow> mpWindow; // last: it goes before the camera it talks to
    int mnConnectedHandle = -1;
    QString mcConnectFailure;
};

// Fails the running test with the harness's message unless the awaited requests (the arguments
// after the limit, each a SIM_REQUEST) come in time.
#define VX_AWAIT_REQUESTS(arHarness, anLimitMs, ...)                                                         \
    do                                                                                                       \
    {                                                                                                        \
        const QString lcAwaitFailure = (arHarness).AwaitRequests({__VA_ARGS__}, anLimitMs);                  \
        QVERIFY2(lcAwaitFailure.isEmpty(), qPrintable(lcAwaitFailure));                                      \
    } while (false)
