// CaptureDock.cpp - the capture docks' shared pieces: host lookup, plot ranges and the log relay.
#include "CaptureDock.h"

#include "CheckedConnect.h"
#include "MainAppIface.h"

#include <cstring>

tcCaptureDock::tcCaptureDock(QWidget* apParent)
    : PravixWidget(apParent), mpHost(dynamic_cast<MainAppIface*>(apParent)), mpMainWindow(apParent)
{
    std::memset(&msHardware, 0, sizeof msHardware);
}

tcCaptureDock::~tcCaptureDock() = default;

int tcCaptureDock::PlotRowCount() const
{
    return mcRawImage.ActiveRows != 0 ? mcRawImage.ActiveRows : msHardware.NumRows;
}

int tcCaptureDock::PlotColumnCount() const
{
    return mcRawImage.ActiveCols != 0 ? mcRawImage.ActiveCols : msHardware.NumCols;
}

void tcCaptureDock::onAreaStatusUpdates(QString& arText)
{
    if (mpHost) mpHost->LogMessage(arText);
}

void tcCaptureDock::ConnectToHost()
{
    if (!mpHost) return;
    ConnectChecked(mpMainWindow, SIGNAL(CameraHandleChanged(int)), this, SLOT(onCameraHandleChanged(int)));
    ConnectChecked(this, SIGNAL(ImageReady(PravixWidget*, int)), mpMainWindow,
                   SIGNAL(ImageReady(PravixWidget*, int)));
    ConnectChecked(this, SIGNAL(PlotReady(PravixWidget*, int)), mpMainWindow,
                   SIGNAL(PlotReady(PravixWidget*, int)));
    ConnectChecked(mpMainWindow, SIGNAL(ImageCallbackReceived(const tcIntCamImage&)), this,
                   SLOT(onImageCallbackReceived(const tcIntCamImage&)));
    ConnectChecked(this, SIGNAL(StatusUpdate(const QString&)), mpMainWindow,
                   SLOT(onStatusUpdate(const QString&)));
}
