// CaptureDock.h - the base of the capture docks: the host it reached through its parent, the
// camera's handle and hardware record and the latest raw image, the plot ranges that the docks' plot
// choosers read from those two, the relay of the readout pages' log lines to the host's log, the
// log and status lines, stopping a read with the background measurement it carries, and the image
// information window.
#pragma once

#include "BackgroundMeasurement.h"
#include "IntCamImage.h"
#include "PravixWidget.h"
#include "vxtypes.h"

#include <QString>

class MainAppIface;
class QSettings;
class tcImageInfo;

class tcCaptureDock : public PravixWidget
{
    Q_OBJECT

public:
    // apParent is the main window; the host is null when the parent does not implement it.
    // acSubtractName names the dock's subtraction in the background measurement's warnings.
    explicit tcCaptureDock(QWidget* apParent = nullptr,
                           const char* acSubtractName = "tcSnapshotDock::SubtractImages");
    ~tcCaptureDock() override;

    int CameraHandle() const { return mnCameraHandle; }
    const tcBackgroundMeasurement& Measurement() const { return mcMeasurement; }

    // Rows (columns) a plot of the dock can index: the last raw image's ActiveRows (ActiveCols)
    // when not 0, else NumRows (NumCols) of the hardware record; 0 before either exists. A dock
    // whose plots index another count of rows overrides the row count.
    virtual int PlotRowCount() const;
    int PlotColumnCount() const;

signals:
    void StatusUpdate(const QString& message);

public slots:
    // A readout page's log line, passed to the host's log; nothing without a host. GUI thread,
    // from the pages' LogInfo.
    void onAreaStatusUpdates(QString& arText);
    // GUI thread, from the dock's Info button (and the settings): shows the image information window.
    void onInfoButtonPressed();

protected:
    // With a host: the main window's CameraHandleChanged(int) and ImageCallbackReceived to the
    // dock's slots of those names, the dock's ImageReady and PlotReady relayed by the main window,
    // and the dock's StatusUpdate to its status bar. Called by a dock's constructor, once its slots
    // and signals exist.
    void ConnectToHost();

    // A line in the host's log; nothing without a host.
    void Log(const QString& acText);
    // A line on the main window's status bar.
    void Status(const QString& acText);

    // The background label after the measurement ended or the images changed.
    virtual void ShowBackgroundState() = 0;
    // Keeps a new camera handle: a measurement of the camera before ends (another camera's frames,
    // or none, must not complete its background), and the hardware record of an open camera is
    // read. False when that read failed, which the status bar reports.
    bool TakeCameraHandle(int anHandle);
    // Stops the camera's read, logged as "Calling VXAbortRead() : <result>" and reported on the
    // status bar; a background measurement ends with it. Nothing without a camera.
    void AbortRead();

    // "ShowInfo" and "InfoGeometry": whether the image information window is open, and where.
    void SaveInfoWindow(QSettings& arSettings) const;
    void LoadInfoWindow(QSettings& arSettings);

    MainAppIface* mpHost = nullptr;
    QWidget* mpMainWindow = nullptr; // the other end of the connections to the host
    TVXCameraHardware msHardware;    // all zero until the first successful read
    tcIntCamImage mcRawImage;        // the latest image received
    int mnCameraHandle = -1;
    tcBackgroundMeasurement mcMeasurement;
    tcImageInfo* mpImageInfo = nullptr; // built by the dock with its form
};
