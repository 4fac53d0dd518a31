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
    // when not 0, else NumRows (NumCols) of the hardware record; 0 before either exists.
    int PlotRowCount() const;
    int PlotColumnCount() const;

public slots:
    // A readout page's log line, passed to the host's log; nothing without a host. GUI thread,
    // from the pages' LogInfo.
    void onAreaStatusUpdates(QString& arText);

protected:
    MainAppIface* mpHost = nullptr;
    QWidget* mpMainWindow = nullptr; // the other end of the connections to the host
    TVXCameraHardware msHardware;    // all zero until the first successful read
    tcIntCamImage mcRawImage;        // the latest image received
};
