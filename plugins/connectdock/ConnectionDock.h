// ConnectionDock.h - the dock in which the operator finds and opens a camera. It discovers cameras
// on high-speed USB and Ethernet on a thread of its own, opens a camera by USB device, Ethernet
// address and port, COM port or serial number, hands the handle to the host (it is the only widget
// that sets it), closes the camera off the GUI thread and resets it after asking. It also receives
// the connected camera's heartbeats and owns the camera information window.
#pragma once

#include "HistoryEntry.h"
#include "PravixWidget.h"
#include "vxtypes.h"

#include <QPointer>
#include <QString>
#include <QTime>

#include <memory>

class MainAppIface;
class QCloseEvent;
class QSettings;
class tcCameraInfo;
class tcCloseThread;
class tcPollThread;

namespace Ui
{
class ConnectWidget;
}

// The connection methods: indexes of the method box and of the pages.
enum teConnectMethod
{
    CONNECT_USB = 0,
    CONNECT_ETHERNET = 1,
    CONNECT_COM_PORT = 2,
    CONNECT_SERIAL_NUMBER = 3
};

// Heartbeat log files are rotated beyond this size.
constexpr qint64 kHBLogSizeLimitBytes = 10485760;
// How long destruction gives a close before it insists on its end.
constexpr unsigned long kCloseWaitMs = 200;

class tcConnectionDock : public PravixWidget
{
    Q_OBJECT

public:
    explicit tcConnectionDock(QWidget* apParent);
    // Stops a running scan and closes an open camera without telling the host; waits for both.
    ~tcConnectionDock() override;

    void SaveSettings(QSettings& arSettings) override;
    void LoadSettings(QSettings& arSettings) override;

    // The heartbeats kept, oldest first.
    const tmHistory& History() const { return mcHistory; }

signals:
    void StatusUpdate(const QString& message);

public slots:
    // GUI thread, from the dock's controls.
    void onConnectionBoxChanged(int anIndex);
    void onConnectButtonPressed();
    void onDisconnectButtonPressed();
    // GUI thread, queued from the close thread's finished().
    void onCameraClosed();
    // GUI thread, from the dock's buttons.
    void onResetButtonPressed();
    void onScanButtonPressed();
    void onInfoButtonPressed();
    // GUI thread; nothing connects it yet.
    void ChooseHBFile();

private slots:
    // GUI thread, through a blocking queued connection from the discovery thread, which waits
    // until the records are taken before it reuses its buffers.
    void onNewUSBCams(tsUSBData* apList, int anCount);
    void onNewEthernetCams(tsEnetData* apList, int anCount);
    // GUI thread, from the found-camera box and the address box.
    void onEtherFoundChanged(int anIndex);
    void onIpBoxSelChanged();
    // GUI thread, from the main window's relay HeartBeatReceived (its callback bridge moves the
    // heartbeat off the camera's receive thread); the record is valid only during the call.
    void handleCameraStatusData(tsHeartBeatData* apData);
    // GUI thread, queued from the discovery thread's finished().
    void onPollThreadFinished();
    // GUI thread, from the main window's CameraConnected.
    void CameraConnected(TVXCameraHardware acHardware);

protected:
    // Closes the camera as Disconnect does and stops a running scan without waiting for it.
    void closeEvent(QCloseEvent* apEvent) override;

private:
    void WireHost(QWidget* apParent);
    void StartScan();
    // Gives the close thread the host's current handle and starts it, unless a close runs.
    void StartClose();
    // Stops the discovery thread, releases a hand-over it may be waiting in, and waits for its end.
    void StopScanAndWait();
    // The four ways to open; each emits its status text, calls the library and completes.
    void OpenByUsb();
    void OpenByEthernet();
    void OpenByComPort();
    void OpenBySerialNumber();
    // After an open attempt: the history is emptied; a handle of 0 or more connects.
    void CompleteOpen(int anHandle);
    // The buttons of the two states.
    void ShowConnected(bool abConnected);

    std::unique_ptr<Ui::ConnectWidget> mpUi;
    MainAppIface* mpHost = nullptr;
    // The host as an object: destruction casts it again, since the host may already be part way
    // through its own destruction by then.
    QPointer<QWidget> mpHostWidget;
    tcCloseThread* mpCloseThread = nullptr;
    // The handle of the last close started, until its end reaches the dock; -1 otherwise.
    int mnClosingHandle = -1;
    tmHistory mcHistory;
    int mnHistoryCap = kHistoryCap;
    tcPollThread* mpPollThread = nullptr;
    tcCameraInfo* mpCameraInfo = nullptr;
    QString mcLogPath;
    qint64 mnLogSizeLimit = kHBLogSizeLimitBytes;
    QTime mcLastLogTime;
};
