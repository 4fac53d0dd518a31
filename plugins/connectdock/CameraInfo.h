// CameraInfo.h - the connection dock's small tool window for the latest heartbeat of the connected
// camera: eight read-only rows and a counter of the heartbeats shown. The dock shows it with its
// Info button, feeds it while it is visible, and keeps its visibility and geometry in its settings.
#pragma once

#include "vxtypes.h"

#include <QWidget>

#include <memory>

namespace Ui
{
class CameraInfo;
}

// The rows of the window, top to bottom.
enum teCameraInfoRow
{
    keInfoStatus = 0,
    keInfoFlags,
    keInfoBoardTemp,
    keInfoCcdTemp,
    keInfoOffset,
    keInfoSubstrate,
    keInfoMean,
    keInfoCooling,
    keInfoRowCount
};

class tcCameraInfo : public QWidget
{
    Q_OBJECT

public:
    tcCameraInfo(QWidget* apParent, Qt::WindowFlags aeFlags);
    ~tcCameraInfo() override;

    // The heartbeats shown since construction (0 after a clear).
    int Count() const { return mnCount; }

public slots:
    // Hides the window. GUI thread, from the Close button.
    void onCloseButtonPressed();
    // The latest heartbeat (valid only during the call); null clears the window. GUI thread, from
    // the dock.
    void handleCameraStatusData(tsHeartBeatData* apData);

private:
    std::unique_ptr<Ui::CameraInfo> mpUi;
    int mnCount = 0;
};
