// CaptureDock.h - the base of the capture docks: the host it reached through its parent, the
// camera's hardware record and the latest raw image, the plot ranges that the docks' plot choosers
// read from those two, and the relay of the readout pages' log lines to the host's log.
#pragma once

#include "IntCamImage.h"
#include "PravixWidget.h"
#include "vxtypes.h"

#include <QString>

class MainAppIface;

class tcCaptureDock : public PravixWidget
{
    Q_OBJECT

public:
    // apParent is the main window; the host is null when the parent does not implement it.
    explicit tcCaptureDock(QWidget* apParent = nullptr);
    ~tcCaptureDock() override;

    // Rows (columns) a plot of the dock can index: the last raw image's ActiveRows (ActiveCols)
    // when not 0, else NumRows (NumCols) of the hardware record; 0 before either exists. A dock
    // whose plots index another count of rows overrides the row count.
    virtual int PlotRowCount() const;
    int PlotColumnCount() const;

public slots:
    // A readout page's log line, passed to the host's log; nothing without a host. GUI thread,
    // from the pages' LogInfo.
    void onAreaStatusUpdates(QString& arText);

protected:
    // With a host: the main window's CameraHandleChanged(int) and ImageCallbackReceived to the
    // dock's slots of those names, the dock's ImageReady and PlotReady relayed by the main window,
    // and the dock's StatusUpdate to its status bar. Called by a dock's constructor, once its slots
    // and signals exist.
    void ConnectToHost();

    MainAppIface* mpHost = nullptr;
    QWidget* mpMainWindow = nullptr; // the other end of the connections to the host
    TVXCameraHardware msHardware;    // all zero until the first successful read
    tcIntCamImage mcRawImage;        // the latest image received
};
