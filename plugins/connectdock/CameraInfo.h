// CameraInfo.h - the connection dock's small tool window for the latest heartbeat of the connected
// camera. The dock shows it with its Info button and keeps its visibility and geometry in its
// settings.
#pragma once

#include "vxtypes.h"

#include <QWidget>

class tcCameraInfo : public QWidget
{
    Q_OBJECT

public:
    tcCameraInfo(QWidget* apParent, Qt::WindowFlags aeFlags);

public slots:
    // Hides the window. GUI thread, from the Close button.
    void onCloseButtonPressed();
    // The latest heartbeat (valid only during the call); null clears the window. GUI thread, from
    // the dock.
    void handleCameraStatusData(tsHeartBeatData* apData);
};
