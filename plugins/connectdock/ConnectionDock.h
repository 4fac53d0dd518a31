// ConnectionDock.h - the dock in which the operator finds and opens a camera. It discovers cameras
// on high-speed USB and Ethernet on a thread of its own, opens a camera by USB device, Ethernet
// address and port, COM port or serial number, hands the handle to the host (it is the only widget
// that sets it), closes the camera off the GUI thread and resets it after asking. It also receives
// the connected camera's heartbeats: it keeps their history as a plot source of three status plots,
// writes them to a log file per camera, and owns the camera information window.
#pragma once

#include "HBLogFile.h"
#include "HistoryEntry.h"
#include "PravixWidget.h"
#include "vxtypes.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class MainAppIface;
class QCloseEvent;
class QSettings;
class tcCameraInfo;
class tcCloseThread;
class tcPollThread;
class tcStatusPlotChooser;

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

    // Plot source: the three status plots over the most recent heartbeats (index: the number of
    // points).
    bool HasPlots() const override;
    PlotChooserWidget* CreatePlotChooser(int anPlotId) override;
    bool GetPlotData(int anPlotId, QVarLengthArray<double, 256>& arX, QVarLengthArray<double, 256>& arY) override;
    // {kind, index}: -1 for another number of parameters or an index outside 0..kMaxPlotIndex.
    int EncodePlotId(QVector<int> acParams, tmStringMap& arMeta) override;
    QStringList DecodePlotId(int anPlotId) const override;
    // True while the host has a camera handle.
    bool IsConnected() const;
    // The larger of the history cap and the history's size.
    int GetHistoryMax() const;

    // Heartbeat logs. Creates the file with its two header lines.
    void WriteHBHeader(const QString& acPath, const TVXCameraHardware& arHardware);
    // Rotates when needed, then appends the heartbeat's line; nothing without a record.
    void AppendHBLog(const QString& acPath, const tsHeartBeatData* apData);
    // Moves the log beyond the size limit to its rotated path and starts it again with its header.
    void RotateHBLog();
    // Replaces the history by a log file's lines behind a progress window; false when the file
    // cannot be read or is no heartbeat log (the history is then unchanged, and a warning says why).
    bool LoadHBData(const QString& acPath);
    // The file heartbeats are logged to; empty until a camera has connected.
    const QString& LogPath() const { return mcLogPath; }
    // The clock (milliseconds, monotonic) the log period is measured on; tests set their own.
    void SetLogClock(std::function<qint64()> afClock) { mfLogClock = std::move(afClock); }
    // The size beyond which the log is rotated; tests lower it to rotate whatever stands at the path.
    void SetLogSizeLimit(qint64 anBytes) { mnLogSizeLimit = anBytes; }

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
    // GUI thread, from a status plot chooser's "Load File..." button: loads a log file the operator
    // picks into the history.
    void ChooseHBFile();

private slots:
    // GUI thread, through a blocking queued connection from the discovery thread, which waits
    // until the records are taken before it reuses its buffers.
    void onNewUSBCams(tsUSBData* apList, int anCount);
    void onNewEthernetCams(tsEnetData* apList, int anCount);
    // GUI thread, from the found-camera box and the address box.
    void onEtherFoundChanged(int anIndex);
    void onIpBoxSelChanged();
    // GUI thread, when the operator picks a USB device: the device the dock offers from then on.
    void onUsbDeviceChosen(int anIndex);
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
    // Warns the operator why a log was not loaded.
    void RefuseHBLog(const QString& acReason);
    void WireHost(QWidget* apParent);
    void StartScan();
    // After a discovery pass or a restore: the found list shows the camera the fields name, or no
    // entry when it was not found; another camera is never offered in its place.
    void OfferChosenEthernetCamera();
    void OfferChosenUsbCamera();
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
    // Writes the heartbeat when the log period has passed since the last line.
    void LogStep(const tsHeartBeatData& arData);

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
    // The USB device picked, restored or last connected; empty until one is.
    QString mcUsbChoice;
    tcCameraInfo* mpCameraInfo = nullptr;
    QString mcLogPath;
    qint64 mnLogSizeLimit = kHBLogSizeLimitBytes;
    // The period is measured on a monotonic clock, so logging goes on across midnight and clock
    // changes. No line is logged before the first camera connects.
    QElapsedTimer mcLogTimer;
    std::function<qint64()> mfLogClock;
    bool mbLogTimeSet = false;
    qint64 mnLastLogMs = 0;
    // The chooser whose button asked for the file being loaded; it may close during the load.
    QPointer<tcStatusPlotChooser> mpAskingChooser;
};
