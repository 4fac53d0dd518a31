// CameraInfo.cpp - the window itself; its rows of heartbeat values are still to come.
#include "CameraInfo.h"

#include "FormSizing.h"

tcCameraInfo::tcCameraInfo(QWidget* apParent, Qt::WindowFlags aeFlags) : QWidget(apParent, aeFlags)
{
    setWindowTitle(tr("Camera Info"));
    KeepTitleVisible(*this);
    handleCameraStatusData(nullptr);
}

void tcCameraInfo::onCloseButtonPressed()
{
    hide();
}

void tcCameraInfo::handleCameraStatusData(tsHeartBeatData* /*apData*/) {}
